// The handouts with long names: a problem of eight Hungarian names with spaces, its problem
// sheet, a booklet of it and an answer key of its answer, each compiled by pdflatex within the
// text width.
#include <gtest/gtest.h>

#include "input/answer_reader.hpp"
#include "input/input_reader.hpp"
#include "render/handout_latex.hpp"
#include "render/latex_compile.hpp"

namespace lossless {
namespace {

// Two schemas sharing one name, a blank line, then five dependencies over the eight names. The
// literals are split after some escapes because a hex escape takes in every hex digit that
// follows: "\xB3d" would be read as one escape, so the "d" has to start a new literal. Keep these
// splits when editing the names.
const char kRegister[] =
    "Neptun k\xC3\xB3" "d,Hallgat\xC3\xB3 neve,T\xC3\xA1rgy k\xC3\xB3" "dja,"
    "\xC3\x89rdemjegy bet\xC5\xB1vel\n"
    "T\xC3\xA1rgy k\xC3\xB3" "dja,T\xC3\xA1rgy c\xC3\xADme,El\xC5\x91" "ad\xC3\xB3 neve,"
    "Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja\n\n"
    "Neptun k\xC3\xB3" "d->Hallgat\xC3\xB3 neve\n"
    "T\xC3\xA1rgy k\xC3\xB3" "dja->T\xC3\xA1rgy c\xC3\xADme,El\xC5\x91" "ad\xC3\xB3 neve\n"
    "El\xC5\x91" "ad\xC3\xB3 neve,\xC3\x93ra id\xC5\x91pontja->Terem sz\xC3\xA1ma\n"
    "Neptun k\xC3\xB3" "d,T\xC3\xA1rgy k\xC3\xB3" "dja->\xC3\x89rdemjegy bet\xC5\xB1vel\n"
    "Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja->T\xC3\xA1rgy k\xC3\xB3" "dja\n";

// Its answer: every item, each a long line of names.
const char kRegisterAnswer[] =
    "lossless: no\n"
    "preserving: yes\n"
    "keys: Neptun k\xC3\xB3" "d,T\xC3\xA1rgy k\xC3\xB3" "dja,\xC3\x93ra id\xC5\x91pontja; "
    "Neptun k\xC3\xB3" "d,El\xC5\x91" "ad\xC3\xB3 neve,\xC3\x93ra id\xC5\x91pontja; "
    "Neptun k\xC3\xB3" "d,Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja\n"
    "forms: 1NF; 3NF\n"
    "cover: Neptun k\xC3\xB3" "d->Hallgat\xC3\xB3 neve; T\xC3\xA1rgy k\xC3\xB3" "dja->T\xC3\xA1rgy "
    "c\xC3\xADme; T\xC3\xA1rgy k\xC3\xB3" "dja->El\xC5\x91" "ad\xC3\xB3 neve; El\xC5\x91" "ad\xC3\xB3 "
    "neve,\xC3\x93ra id\xC5\x91pontja->Terem sz\xC3\xA1ma; Neptun k\xC3\xB3" "d,T\xC3\xA1rgy "
    "k\xC3\xB3" "dja->\xC3\x89rdemjegy bet\xC5\xB1vel; Terem sz\xC3\xA1ma,\xC3\x93ra "
    "id\xC5\x91pontja->T\xC3\xA1rgy k\xC3\xB3" "dja\n"
    "3nf: Neptun k\xC3\xB3" "d,Hallgat\xC3\xB3 neve; T\xC3\xA1rgy k\xC3\xB3" "dja,T\xC3\xA1rgy "
    "c\xC3\xADme,El\xC5\x91" "ad\xC3\xB3 neve; El\xC5\x91" "ad\xC3\xB3 neve,\xC3\x93ra "
    "id\xC5\x91pontja,Terem sz\xC3\xA1ma; Neptun k\xC3\xB3" "d,T\xC3\xA1rgy k\xC3\xB3" "dja,"
    "\xC3\x89rdemjegy bet\xC5\xB1vel; Terem sz\xC3\xA1ma,\xC3\x93ra id\xC5\x91pontja,T\xC3\xA1rgy "
    "k\xC3\xB3" "dja; Neptun k\xC3\xB3" "d,T\xC3\xA1rgy k\xC3\xB3" "dja,\xC3\x93ra id\xC5\x91pontja\n";

struct HandoutCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing; everything they
  // need comes in as the two arguments.
  std::string (*write)(const InputModel&, const AnswerSheet&);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandoutCase; failures then show the name instead of the raw bytes of the struct.
void PrintTo(const HandoutCase& c, std::ostream* os) { *os << c.name; }

// One signature covers the three writers, and the problem sheet simply ignores the answer.
const HandoutCase kHandouts[] = {
    {"ProblemSheet",
     [](const InputModel& problem, const AnswerSheet&) {
       return problemSheetLatex(problem, "register.txt");
     }},
    {"Booklet",
     [](const InputModel& problem, const AnswerSheet& answer) {
       // The entry holds pointers to the caller's problem and answer, which are locals of the test
       // body and so outlive this call.
       return exerciseBookletLatex({{"Exercise 1", &problem, &answer}}, "Exercises");
     }},
    {"AnswerKey",
     [](const InputModel& problem, const AnswerSheet& answer) {
       return answerKeyLatex({{"Exercise 1", &problem, &answer}}, "Answers");
     }},
};

class HandoutWidthTest : public ::testing::TestWithParam<HandoutCase> {};

TEST_P(HandoutWidthTest, LongNamesKeepToTheTextWidth) {
  const std::string pdflatex = LOSSLESS_PDFLATEX;
  // An empty path skips the test instead of failing it, so a machine without LaTeX can still run
  // the suite.
  if (pdflatex.empty()) GTEST_SKIP() << "pdflatex is missing (apt-get install texlive-latex-base)";
  InputModel problem = readInput(kRegister);
  AnswerSheet answer = readAnswer(kRegisterAnswer);
  test::LatexRun run = test::compileLatex(pdflatex, GetParam().write(problem, answer));
  EXPECT_TRUE(run.compiled) << run.log;
  // Checked apart from compiling because an overfull box is only a warning to pdflatex: a document
  // can compile and still run into the margin. A log without such a warning gives 0, and up to 10
  // points pass.
  EXPECT_LE(test::widestOverfullBox(run.log), test::kOverfullAllowed) << run.log;
}

// The body runs once per entry of kHandouts, so a further handout needs only a new entry there.
INSTANTIATE_TEST_SUITE_P(Register, HandoutWidthTest, ::testing::ValuesIn(kHandouts),
                         test::ByName());

}  // namespace
}  // namespace lossless
