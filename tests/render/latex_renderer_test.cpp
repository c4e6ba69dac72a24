// The LaTeX form: names escaped so that they print as they read, and a whole explanation that
// pdflatex from texlive-latex-base compiles without an error and within the text width.
#include <gtest/gtest.h>

#include "cli/explain_file.hpp"
#include "render/latex_text.hpp"
#include "render/latex_compile.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string latex;
  bool marked = false;  // through latexMarkedText
  bool cell = false;    // through latexCellText
};

void PrintTo(const EscapeCase& test, std::ostream* os) { *os << test.name; }

const EscapeCase kEscapes[] = {
    {"specials", "a_b % & # $ { } ~ ^ \\",
     "a\\_b \\% \\& \\# \\$ \\{ \\} \\textasciitilde{} \\textasciicircum{} \\textbackslash{}"},
    {"ligatures_broken", "x--y <<q>> ,,a'' ``b", "x-{}-y <{}<q>{}> ,{},a'{}' `{}`b"},
    {"arrow_kept", "A->B", "A-{}>B"},
    {"hungarian", "N\xC3\xA9v F\xC5\x91v\xC3\xA1ros \xC5\xB1r",
     "N\xC3\xA9v F\xC5\x91v\xC3\xA1ros \xC5\xB1r"},
    {"not_in_t1", "\xCE\xB1 \xC4\xA6 \xF0\x9F\x98\x80",
     "\\textbackslash{}u03B1 \\textbackslash{}u0126 \\textbackslash{}u01F600"},
    {"symbols_as_math", "R1 \xE2\x88\xA9 R2 \xE2\x88\x92 \xE2\x88\x85 \xE2\x86\x92",
     "R1 $\\cap$ R2 $-$ $\\emptyset$ $\\rightarrow$"},
    {"subscripts",
     "b\x02"
     "1,13\x03",
     "b\\textsubscript{1,13}", true},
    // The marks of a symbol are bytes like any other outside a step's sentences: a file name
    // holding them cannot open a subscript.
    {"marks_in_plain_text", "x\x02{y}\x03", "x\\textbackslash{}x02\\{y\\}\\textbackslash{}x03"},
    // A long name may break every 12 letters, the source line ending with a comment; the
    // words of a sentence are left whole.
    {"long_word_breaks", std::string(30, 'N') + " decomposition",
     std::string(12, 'N') + "\\allowbreak{}%\n" + std::string(12, 'N') + "\\allowbreak{}%\n" +
         std::string(6, 'N') + " decomposition"},
    {"spaces_kept", "A  B", "A \\ B"},
    // In a table's cell a list of names breaks after its commas, and a long word every 6
    // characters, discouraged; a short word is whole.
    {"cell_list_breaks", "ABCDE,FGHIJK superkey",
     "ABCDE,\\allowbreak{}FGHIJK superkey", false, true},
    {"cell_long_word_breaks", std::string(14, 'W') + " ok",
     std::string(6, 'W') + "\\penalty100{}%\n" + std::string(6, 'W') + "\\penalty100{}%\nWW ok", false,
     true},
    {"controls_visible", std::string("A\x01") + "B\xFF",
     "A\\textbackslash{}x01B\\textbackslash{}xFF"},
};

class LatexEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LatexEscapeTest, PrintsAsItReads) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(c.marked ? latexMarkedText(c.text) : c.cell ? latexCellText(c.text) : latexText(c.text),
            c.latex);
}

INSTANTIATE_TEST_SUITE_P(Texts, LatexEscapeTest, ::testing::ValuesIn(kEscapes), test::ByName());

// A tableau's heading in lines: broken at spaces, a long word cut by characters (not bytes),
// each line escaped.
struct LinesCase {
  const char* name;
  std::string text;
  std::size_t width;
  std::string latex;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

const LinesCase kLines[] = {
    {"short_kept", "Neptun k\xC3\xB3" "d", 12, "Neptun k\xC3\xB3" "d"},
    {"words_filled", "Hallgat\xC3\xB3 neve \xC3\xA9s c\xC3\xADme", 12,
     "\\begin{tabular}[b]{@{}l@{}}Hallgat\xC3\xB3\\\\neve \xC3\xA9s c\xC3\xADme\\end{tabular}"},
    {"long_word_cut", "\xC5\x90\xC5\x90\xC5\x90\xC5\x90\xC5\x90 ab", 2,
     "\\begin{tabular}[b]{@{}l@{}}\xC5\x90\xC5\x90\\\\\xC5\x90\xC5\x90\\\\\xC5\x90\\\\ab"
     "\\end{tabular}"},
    {"escaped", "a_b c%d", 4, "\\begin{tabular}[b]{@{}l@{}}a\\_b\\\\c\\%d\\end{tabular}"},
};

class LatexLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LatexLinesTest, BreaksAtSpacesThenByCharacters) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(latexLines(c.text, c.width), c.latex);
}

INSTANTIATE_TEST_SUITE_P(Headings, LatexLinesTest, ::testing::ValuesIn(kLines), test::ByName());

struct CompileCase {
  const char* name;
  std::string input;
  std::string fileName;
  NormalizationTarget normalize = NormalizationTarget::None;
};
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

const std::string kLongName(1500, 'L');

// A problem of count names of the widest letter, "WWWWWWWW1", "WWWWWWWW2", ..., two schemas and
// a chain of dependencies between them.
std::string wideColumns(std::size_t count) {
  auto name = [](std::size_t i) { return std::string(8, 'W') + std::to_string(i); };
  std::string first, second, dependencies;
  for (std::size_t i = 0; i < count; ++i) {
    std::string& schema = i <= count / 2 ? first : second;
    schema.append(schema.empty() ? "" : ",").append(name(i));
    if (i > 0) dependencies.append(name(i - 1) + "->" + name(i) + "\n");
  }
  return first + "\n" + name(count / 2) + "," + second + "\n\n" + dependencies;
}

// Every pair of count names N0, N1, ... as a schema, and a chain of dependencies.
std::string everyPair(std::size_t count) {
  std::string schemas, dependencies;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      schemas.append("N" + std::to_string(i) + ",N" + std::to_string(j) + "\n");
    }
    if (i > 0) dependencies.append("N" + std::to_string(i - 1) + "->N" + std::to_string(i) + "\n");
  }
  return schemas + "\n" + dependencies;
}

class LatexCompileTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(LatexCompileTest, PdflatexCompilesAnExplanation) {
  const std::string pdflatex = LOSSLESS_PDFLATEX;
  if (pdflatex.empty()) GTEST_SKIP() << "pdflatex is missing (apt-get install texlive-latex-base)";
  const CompileCase& c = GetParam();
  ExplainOptions options;
  options.format = ExplainFormat::kLatex;
  options.normalize = c.normalize;
  std::string document = explainInput(c.input, c.fileName, options).output;
  ASSERT_TRUE(document.starts_with("\\documentclass[a4paper]{article}\n"));
  EXPECT_NE(document.find("\\usepackage[utf8]{inputenc}\n\\usepackage[T1]{fontenc}\n"),
            std::string::npos);
  EXPECT_NE(document.find("\\fbox{"), std::string::npos) << "no changed cell marked";
  test::LatexRun run = test::compileLatex(pdflatex, document);
  EXPECT_TRUE(run.compiled) << run.log;
  EXPECT_LE(test::widestOverfullBox(run.log), test::kOverfullAllowed) << run.log;
  EXPECT_EQ(run.log.find("Overfull \\vbox"), std::string::npos) << "taller than a page";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LatexCompileTest,
    ::testing::Values(
        // Names with every special character, Hungarian letters and a letter T1 lacks, a lossy
        // decomposition (the counterexample and its projections) and every design check.
        CompileCase{"SpecialNames",
                    "N\xC3\xA9v,F\xC5\x91v\xC3\xA1ros,a_b%\n"
                    "F\xC5\x91v\xC3\xA1ros,C&D,x--y,{#$~^\\}\n"
                    "a_b%,C&D\n\n"
                    "F\xC5\x91v\xC3\xA1ros->C&D\n"
                    "N\xC3\xA9v->x--y\n"
                    "\xCE\xB1->N\xC3\xA9v\n",
                    "h\xC3\xA1zi_1.txt"},
        // A name of 1,500 letters in every table (it was "Dimension too large"), lossy, designed.
        CompileCase{"LongName", kLongName + ",B\nB,C\n\n" + kLongName + "->C\nB->C\n", "long.txt",
                    NormalizationTarget::BoyceCodd},
        // Eight names with spaces and Hungarian letters: the tableau's headings in lines, within
        // the text width; lossy and designed, so every table shows them.
        CompileCase{"HungarianNamesWithSpaces",
                    "Neptun k\xC3\xB3" "d,Hallgat\xC3\xB3 neve,T\xC3\xA1rgy k\xC3\xB3" "dja,"
                    "\xC3\x89rdemjegy bet\xC5\xB1vel\n"
                    "T\xC3\xA1rgy k\xC3\xB3" "dja,T\xC3\xA1rgy c\xC3\xADme,El\xC5\x91" "ad\xC3\xB3 neve,"
                    "Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja\n\n"
                    "Neptun k\xC3\xB3" "d->Hallgat\xC3\xB3 neve\n"
                    "T\xC3\xA1rgy k\xC3\xB3" "dja->T\xC3\xA1rgy c\xC3\xADme,El\xC5\x91" "ad\xC3\xB3 neve\n"
                    "Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja->T\xC3\xA1rgy k\xC3\xB3" "dja\n",
                    "register.txt", NormalizationTarget::BoyceCodd},
        // Thirty columns of wide letters: the tableau in parts, the design tables' lists of
        // names wrapped, each within the text width.
        CompileCase{"ThirtyWideColumns", wideColumns(30), "wide.txt"},
        // 45 schemas, every pair of 10 names: the tableaux in parts of rows, each within a page.
        CompileCase{"FortyFiveRows", everyPair(10), "pairs.txt"},
        // A file name with a brace, a control byte and the bytes that mark a subscript.
        CompileCase{"FileNameWithControls", "A,B\nB,C\n\nB->C\n", "we\x02ird{x}\x03\x01.txt"}),
    test::ByName());

// A design section's table of any shape keeps within the text width and each part of it within
// a page: many columns, rows of long cells, lists of names of the widest letter.
struct TableCase {
  const char* name;
  std::size_t columns;
  std::size_t rows;
  std::string cell;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(std::string_view text, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out.append(text);
  return out;
}

const TableCase kTables[] = {
    {"FourteenColumns", 14, 3, "N\xC3\xA9v \xC3\xA9s c\xC3\xADm"},
    {"TallRows", 4, 30, repeated("F\xC5\x91v\xC3\xA1ros neve, ", 20)},
    {"WideLetterLists", 6, 12, repeated("WWWWWWWW,", 12)},
    {"OneLongWord", 3, 4, std::string(400, 'W')},
};

class LatexTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(LatexTableTest, KeepsToTheTextWidthAndThePage) {
  const std::string pdflatex = LOSSLESS_PDFLATEX;
  if (pdflatex.empty()) GTEST_SKIP() << "pdflatex is missing (apt-get install texlive-latex-base)";
  const TableCase& c = GetParam();
  DocTable table;
  for (std::size_t j = 0; j < c.columns; ++j) table.headings.push_back("Column " + std::to_string(j));
  table.rows.assign(c.rows, std::vector<std::string>(c.columns, c.cell));
  std::string document =
      "\\documentclass[a4paper]{article}\n\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[T1]{fontenc}\n\\usepackage[margin=2cm]{geometry}\n"
      "\\usepackage{graphicx}\n\\usepackage{array}\n";
  document.append(kFitWidthDefinition).append("\\begin{document}\n");
  appendSectionLatex(document, {"Table", {DocBlock::tabular(table)}});
  document.append("\\end{document}\n");
  test::LatexRun run = test::compileLatex(pdflatex, document);
  EXPECT_TRUE(run.compiled) << run.log;
  EXPECT_LE(test::widestOverfullBox(run.log), test::kOverfullAllowed) << run.log;
  EXPECT_EQ(run.log.find("Overfull \\vbox"), std::string::npos) << "taller than a page";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LatexTableTest, ::testing::ValuesIn(kTables), test::ByName());

// With multivalued dependencies read leniently, a step adds a row: it is told as the rows that
// agreed, and its tableau has the row, named as the text names it; no functional dependency is
// looked up for it (there is none here).
TEST(LatexRowsTest, AddedRowsAreToldAndShown) {
  ExplainOptions options;
  options.format = ExplainFormat::kLatex;
  options.lenient = true;
  options.checks = kCheckJoin;
  std::string document =
      explainInput("Course,Teacher,Book\nCourse,Room\n\nCourse->>Teacher\n", "cr.txt", options)
          .output;
  EXPECT_NE(document.find("\\item R1 and R2 agree on Course: row 3 added"), std::string::npos)
      << document;
  EXPECT_NE(document.find("\nrow 3 & "), std::string::npos) << document;
  EXPECT_EQ(document.find("\nR3 & "), std::string::npos) << document;
}

}  // namespace
}  // namespace lossless
