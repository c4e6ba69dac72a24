// The LaTeX form: names escaped so that they print as they read, and a whole explanation that
// pdflatex from texlive-latex-base compiles without an error.
#include <gtest/gtest.h>

#include "cli/explain_file.hpp"
#include "render/latex_text.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string latex;
  bool marked = false;  // through latexMarkedText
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
    {"controls_visible", std::string("A\x01") + "B\xFF",
     "A\\textbackslash{}x01B\\textbackslash{}xFF"},
};

class LatexEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LatexEscapeTest, PrintsAsItReads) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(c.marked ? latexMarkedText(c.text) : latexText(c.text), c.latex);
}

INSTANTIATE_TEST_SUITE_P(Texts, LatexEscapeTest, ::testing::ValuesIn(kEscapes), test::ByName());

struct CompileCase {
  const char* name;
  std::string input;
  std::string fileName;
  NormalizationTarget normalize = NormalizationTarget::None;
};
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

const std::string kLongName(1500, 'L');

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
  test::TempDir dir;
  std::filesystem::path source = dir.path() / "explanation.tex";
  test::writeFile(source, document);
  test::RunResult result =
      test::runProgram(pdflatex, {"-interaction=nonstopmode", "-halt-on-error",
                                  "-output-directory=" + dir.path().string(), source.string()});
  std::string log = test::readFile(dir.path() / "explanation.log");
  EXPECT_EQ(result.status, 0) << log;
  EXPECT_EQ(log.find("\n! "), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "explanation.pdf"));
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
        // A file name with a brace, a control byte and the bytes that mark a subscript.
        CompileCase{"FileNameWithControls", "A,B\nB,C\n\nB->C\n", "we\x02ird{x}\x03\x01.txt"}),
    test::ByName());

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
