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
     "b\\textsubscript{1,13}"},
    {"spaces_kept", "A  B", "A \\ B"},
    {"controls_visible", std::string("A\x01") + "B\xFF",
     "A\\textbackslash{}x01B\\textbackslash{}xFF"},
};

class LatexEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LatexEscapeTest, PrintsAsItReads) {
  EXPECT_EQ(latexText(GetParam().text), GetParam().latex);
}

INSTANTIATE_TEST_SUITE_P(Texts, LatexEscapeTest, ::testing::ValuesIn(kEscapes), test::ByName());

// Names with every special character, Hungarian letters and a letter T1 lacks, a lossy
// decomposition (the counterexample and its projections) and every design check.
TEST(LatexCompileTest, PdflatexCompilesAnExplanation) {
  const std::string pdflatex = LOSSLESS_PDFLATEX;
  if (pdflatex.empty()) GTEST_SKIP() << "pdflatex is missing (apt-get install texlive-latex-base)";
  ExplainOptions options;
  options.format = ExplainFormat::kLatex;
  const std::string input =
      "N\xC3\xA9v,F\xC5\x91v\xC3\xA1ros,a_b%\n"
      "F\xC5\x91v\xC3\xA1ros,C&D,x--y,{#$~^\\}\n"
      "a_b%,C&D\n\n"
      "F\xC5\x91v\xC3\xA1ros->C&D\n"
      "N\xC3\xA9v->x--y\n"
      "\xCE\xB1->N\xC3\xA9v\n";
  std::string document = explainInput(input, "h\xC3\xA1zi_1.txt", options).output;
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
