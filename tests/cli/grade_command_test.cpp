// lossless-explain --grade as a teacher runs it on a folder: the grades as text, JSON Lines and
// a summary, a missing file in its own row, and the exit statuses.
#include "cli/grade_command.hpp"

#include <nlohmann/json.hpp>

#include "cli/program_run.hpp"

namespace lossless::testing {
namespace {

// The summary's header without a scheme: a column per item.
const std::string kHeader =
    "file\tlossless\tpreserving\tkeys\tforms\tcover\t3nf\tbcnf\t4nf\tcorrect\ttotal\tpoints\n";

class GradeRunTest : public ScratchTest {
 protected:
  void SetUp() override {
    // Two schemas, a blank line, then the dependencies. C->B makes the join on C lossless and
    // gives R the keys A,B and A,C, while A,B->C spans both schemas and is lost; the answers below
    // are right or wrong against these facts.
    writeFile(problem_, "A,C\nB,C\n\nA,B->C\nC->B\n");
    writeFile(right_, "# all right\nlossless: yes\nkeys: A,C; A,B\nbcnf: B,C; A,C\n");
    // Both items are wrong: A,B->C is lost, and A,C->B holds already from C->B without A. The
    // lines end in CRLF, and the expected output shows no trace of it.
    writeFile(wrong_, "preserving: yes\r\ncover: A,B->C; C->B; A,C->B\r\n");
  }
  // --grade and the problem go first; what a test passes, options and answer files alike, follows
  // in its own order.
  RunResult grade(std::vector<std::string> options) {
    std::vector<std::string> arguments{"--grade", problem_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return run(LOSSLESS_EXPLAIN_EXE, arguments);
  }

  std::string problem_ = (scratch_ / "problem.txt").string();
  std::string right_ = (scratch_ / "right.txt").string();
  std::string wrong_ = (scratch_ / "wrong.txt").string();
  // SetUp does not write this one, so opening it fails.
  std::string missing_ = (scratch_ / "missing.txt").string();
};

TEST_F(GradeRunTest, TextForEachAnswer) {
  RunResult result = grade({right_, wrong_});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, right_ + ", graded against " + problem_ +
                            "\n"
                            "  \u2713 lossless: the decomposition is lossless\n"
                            "  \u2713 keys: exactly the keys of R\n"
                            "  \u2713 bcnf: a decomposition of R: lossless, every schema in BCNF\n"
                            "  3 of 3 right\n"
                            "\n" +
                            wrong_ + ", graded against " + problem_ +
                            "\n"
                            "  \u2717 preserving: not dependency preserving: A,B->C is lost\n"
                            "  \u2717 cover: in A,C->B, A is extraneous; A,C->B is implied by "
                            "the others; judged as a minimal cover, one right-hand name each\n"
                            "  0 of 2 right\n");
}

// In Hungarian: the reasons and the count; item names stay as the answer reader knows them.
TEST_F(GradeRunTest, HungarianReasons) {
  RunResult result = grade({"--lang", "hu", wrong_});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, wrong_ + ", \xC3\xA9rt\xC3\xA9kelve ehhez: " + problem_ +
                            "\n"
                            "  \u2717 preserving: nem f\xC3\xBCgg\xC5\x91s\xC3\xA9g\xC5\x91rz\xC5\x91: "
                            "A,B->C elveszett\n"
                            "  \u2717 cover: A,C->B f\xC3\xBCgg\xC5\x91s\xC3\xA9gben A "
                            "f\xC3\xB6l\xC3\xB6sleges; A,C->B k\xC3\xB6vetkezik a "
                            "t\xC3\xB6" "bbib\xC5\x91l; minim\xC3\xA1lis fed\xC3\xA9sk\xC3\xA9nt "
                            "\xC3\xA9rt\xC3\xA9kelve, mindegyiknek egy jobb oldali neve\n"
                            "  0/2 j\xC3\xB3\n");
}

TEST_F(GradeRunTest, JsonLinePerAnswer) {
  RunResult result = grade({"--format=json", wrong_});
  EXPECT_EQ(result.status, 0);
  // The paths are set as values: a Windows path's backslashes would not survive inside JSON text.
  nlohmann::json expected = nlohmann::json::parse(R"({"grade":{"items":[
      {"item":"preserving","correct":false,"reason":"not dependency preserving: A,B->C is lost"},
      {"item":"cover","correct":false,
       "reason":"in A,C->B, A is extraneous; A,C->B is implied by the others; judged as a )"
      R"(minimal cover, one right-hand name each"}],
      "correct":0,"total":2}})");
  expected["file"] = wrong_;
  expected["problem"] = problem_;
  EXPECT_EQ(nlohmann::json::parse(result.out), expected);
}

TEST_F(GradeRunTest, SummaryKeepsARowPerFile) {
  RunResult result = grade({"--summary", right_, missing_, wrong_});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kHeader + right_ + "\t1\t\t1\t\t\t\t1\t\t3\t3\t3\n" + missing_ +
                            "\terror\tNo such file or directory\n" + wrong_ +
                            "\t\t0\t\t\t0\t\t\t\t0\t2\t0\n");
  EXPECT_EQ(result.err,
            "lossless-explain: cannot open '" + missing_ + "': No such file or directory\n");
}

TEST_F(GradeRunTest, StatusIsTheGrade) {
  struct StatusCase {
    std::vector<std::string> arguments;
    int status;
  };
  writeFile(scratch_ / "empty.txt", "# nothing answered\n");
  // With --status, 1 means an answer not fully right and 2 a file that could not be opened;
  // without it the missing file gives 1. An answer file with no items counts as not right.
  const StatusCase cases[] = {
      {{"--status", right_}, 0},
      {{"--status", right_, wrong_}, 1},
      {{"--status", (scratch_ / "empty.txt").string()}, 1},
      {{"--status", right_, missing_}, 2},
      {{right_, missing_}, 1},
  };
  for (const auto& [arguments, status] : cases) {
    EXPECT_EQ(grade(arguments).status, status) << ::testing::PrintToString(arguments);
  }
  RunResult noProblem = run(LOSSLESS_EXPLAIN_EXE, {"--grade", missing_, "--status", right_});
  EXPECT_EQ(noProblem.status, 2);
  EXPECT_EQ(noProblem.out, "");
  EXPECT_EQ(noProblem.err,
            "lossless-explain: cannot open '" + missing_ + "': No such file or directory\n");
}

// A published 4NF decomposition: its multivalued dependency is read as the explanation reads
// it, and the decomposition is lossless and in 4NF.
TEST_F(GradeRunTest, MultivaluedProblem) {
  writeFile(problem_, "A,B\nA,C\n\nA ->> B\n");
  writeFile(right_, "lossless: yes\n4nf: A,B; A,C\nforms: 4NF, 4NF\n");
  EXPECT_EQ(grade({"--summary", right_}).out,
            kHeader + right_ + "\t1\t\t\t1\t\t\t\t1\t3\t3\t3\n");
}

// A teacher's scheme: every answer has the same items, so the same total; a missing item is
// wrong, one not asked is shown but not counted, and points weigh the items.
TEST_F(GradeRunTest, SchemeOfItemsAndPoints) {
  const std::string empty = (scratch_ / "empty.txt").string();
  writeFile(empty, "# nothing answered\n");
  RunResult summary = grade({"--summary", "--items", "keys,cover", "--points", "cover=3", empty,
                             right_, wrong_});
  EXPECT_EQ(summary.out, "file\tkeys\tcover\tcorrect\ttotal\tpoints\n" + empty +
                             "\t0\t0\t0\t2\t0\n" + right_ + "\t1\t0\t1\t2\t1\n" + wrong_ +
                             "\t0\t0\t0\t2\t0\n");
  RunResult text = grade({"--items=keys,cover", "--points=keys=2,cover=3", right_});
  EXPECT_EQ(text.out, right_ + ", graded against " + problem_ +
                          "\n"
                          "  - lossless: not asked, not counted\n"
                          "  \u2713 keys: exactly the keys of R\n"
                          "  - bcnf: not asked, not counted\n"
                          "  \u2717 cover: not answered\n"
                          "  1 of 2 right, 2 of 5 points\n");
  nlohmann::json json = nlohmann::json::parse(grade({"--format=json", "--points", "keys=2",
                                                     right_}).out);
  EXPECT_EQ(json["grade"]["points"], 4);
  EXPECT_EQ(json["grade"]["maxPoints"], 4);
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Refused refused[] = {
      {{"--items", "keys,key", right_},
       "invalid item 'key' for --items (choose among lossless, preserving, keys, forms, cover, "
       "3nf, bcnf, 4nf)"},
      {{"--points", "keys", right_},
       "invalid points 'keys' for --points (write ITEM=N, N from 0 to 1000)"},
      {{"--points", "keys=1001", right_},
       "invalid points 'keys=1001' for --points (write ITEM=N, N from 0 to 1000)"},
  };
  for (const Refused& test : refused) {
    RunResult result = grade(test.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
  EXPECT_EQ(run(LOSSLESS_EXPLAIN_EXE, {"--items", "keys", right_}).status, 2);
}

// A problem that was not read as meant is graded as read, with its warnings on standard error.
TEST_F(GradeRunTest, WarnsAboutTheProblem) {
  writeFile(problem_,
            "A,C\nB,C\n\nA,B\xE2\x86\x92"
            "C\nC->B\n");
  RunResult result = grade({"--strict", "--summary", right_});
  EXPECT_EQ(result.out, kHeader + right_ + "\t1\t\t0\t\t\t\t1\t\t2\t3\t2\n");
  EXPECT_NE(result.err.find("lossless-explain: warning: '" + problem_ + "': Line 4 (arrow): "),
            std::string::npos)
      << result.err;
  const std::string allRight = kHeader + right_ + "\t1\t\t1\t\t\t\t1\t\t3\t3\t3\n";
  EXPECT_EQ(grade({"--summary", "--lenient", right_}).out, allRight);
  // Read as meant, the default, as --lenient reads it.
  EXPECT_EQ(grade({"--summary", right_}).out, allRight);
}

}  // namespace
}  // namespace lossless::testing
