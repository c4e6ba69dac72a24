// lossless-explain --data as a user meets it: the table's errors and the names that do not match,
// each with its message and status 1; the data and the join on the rows in JSON and the summary;
// --fds-out read back by lossless and by --fds; the options that need --data.
#include "cli/data_input.hpp"

#include <nlohmann/json.hpp>

#include "cli/explain_file.hpp"
#include "cli/program_run.hpp"

namespace lossless::testing {
namespace {

// Runs lossless-explain on small tables in a scratch folder. Tests name those files as "@/NAME",
// which explain() turns into real paths, while path() gives the same path for the expected text.
class DataRunTest : public ScratchTest {
 protected:
  void SetUp() override {
    // B -> C is typed in the input, and the rows break it (lines 2 and 3).
    writeFile(scratch_ / "rows.csv", "A;B;C\r\n1;x;p\r\n2;x;q\r\n1;x;p\r\n");
    writeFile(scratch_ / "in.txt", "A,B\nB,C\n\nB->C\n");
    writeFile(scratch_ / "lossless.txt", "A,B\nA,C\n");
    // The names fail to match in both directions: other.txt asks for a column D that rows.csv
    // lacks, and short.txt leaves its column C out.
    writeFile(scratch_ / "other.txt", "A,B\nB,D\n");
    writeFile(scratch_ / "short.txt", "A,B\n");
    writeFile(scratch_ / "bad.csv", "A,B\n1,2\n\"3,4\n");
    writeFile(scratch_ / "twice.csv", "A,B,A\n1,2,3\n");
    writeFile(scratch_ / "comma.csv", "\"A,B\";C\n1;2\n");
  }

  // Takes the arguments by value because it rewrites them. An argument that merely holds "@/"
  // further in is passed on as it is.
  RunResult explain(std::vector<std::string> arguments) {
    for (std::string& argument : arguments) {
      if (argument.starts_with("@/")) argument = test::utf8String(scratch_ / argument.substr(2));
    }
    return run(LOSSLESS_EXPLAIN_EXE, arguments);
  }

  std::string path(const std::string& name) { return test::utf8String(scratch_ / name); }
};

TEST_F(DataRunTest, RefusesWhatItCannotUseWithItsReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;  // "@" stands for the scratch folder
    int status;
  };
  // Status 1 goes with a file that cannot be used, status 2 with a wrong command line.
  const std::vector<Case> cases = {
      {{"--data", "@/bad.csv"},
       "lossless-explain: @/bad.csv, line 3 (--data): a quote opened here is never closed\n",
       1},
      {{"--data", "@/twice.csv"},
       "lossless-explain: @/twice.csv, line 1 (--data): the column name \"A\" stands twice: "
       "columns 1 and 3\n",
       1},
      {{"--data", "@/comma.csv"},
       "lossless-explain: @/comma.csv (--data): the name of column 1 \"A,B\" holds \",\", which a "
       "name of the input cannot (--no-header names the columns c1, c2, ...)\n",
       1},
      {{"--data", "@/missing.csv"}, "", 1},
      {{"--data", "@/rows.csv", "@/other.txt"},
       "lossless-explain: @/other.txt: not a column of @/rows.csv: \"D\" (its columns: A, B, C; "
       "names must match exactly)\n",
       1},
      {{"--data", "@/rows.csv", "@/short.txt"},
       "lossless-explain: @/short.txt: a column of @/rows.csv that no schema holds: \"C\" (the "
       "columns are R)\n",
       1},
      {{"--null-equal", "no", "@/in.txt"},
       "lossless-explain: --null-equal needs --data FILE\nTry 'lossless-explain --help'.\n",
       2},
      {{"--data", "@/rows.csv", "--null-equal", "maybe"},
       "lossless-explain: invalid value 'maybe' for --null-equal (choose yes or no)\nTry "
       "'lossless-explain --help'.\n",
       2},
  };
  for (const Case& c : cases) {
    RunResult result = explain(c.arguments);
    // "@/NAME" stands for the file's path, as the arguments give it.
    std::string err = c.err;
    for (std::size_t at = err.find("@/"); at != std::string::npos; at = err.find("@/", at)) {
      std::size_t end = err.find_first_of(" ,:", at);
      std::string file = path(err.substr(at + 2, end - at - 2));
      err.replace(at, end - at, file);
      at += file.size();
    }
    EXPECT_EQ(result.status, c.status) << c.arguments[1];
    EXPECT_EQ(result.out, "") << c.arguments[1];
    // An empty err leaves the message unchecked, as for missing.csv; the status and the empty
    // output are still compared.
    if (!err.empty()) {
      EXPECT_EQ(result.err, err);
    }
  }
}

TEST_F(DataRunTest, TellsTheDataAndTheJoinOnTheRows) {
  RunResult lossy = explain({"--data", "@/rows.csv", "@/in.txt", "--format", "json"});
  ASSERT_EQ(lossy.status, 0) << lossy.err;
  nlohmann::json json = nlohmann::json::parse(lossy.out);
  nlohmann::json data = nlohmann::json::parse(R"({"rows": 3, "distinctRows": 2,
      "columns": ["A", "B", "C"], "null": "", "nullEqual": true, "dependenciesFound": 3,
      "complete": true, "completeUpTo": 3})");
  // The path depends on the scratch folder, so it cannot stand in the literal above.
  data["file"] = path("rows.csv");
  EXPECT_EQ(json["data"], data);
  // The found dependencies follow the input's own.
  EXPECT_EQ(json["dependencies"].size(), 4u);
  EXPECT_EQ(json["verdict"], "lossless");
  // The rows project to (1,x), (2,x) on A,B and to (x,p), (x,q) on B,C. All share x, so the join
  // has 2 x 2 = 4 rows, 2 more than the distinct ones. The verdict above is still lossless, since
  // it follows from the dependencies and not from the rows.
  EXPECT_EQ(json["joinOnRows"], nlohmann::json::parse(R"({"decided": true, "joinRows": 4,
      "spuriousRows": 2, "examples": [
        {"row": {"A": "1", "B": "x", "C": "q"}, "lines": [2, 3]},
        {"row": {"A": "2", "B": "x", "C": "p"}, "lines": [3, 2]}],
      "brokenDependencies": [{"dependency": "B->C", "lines": [2, 3]}]})"));

  RunResult text = explain({"--data", "@/rows.csv", "@/in.txt", "--checks", "join"});
  EXPECT_NE(text.out.find("\nThe join on the rows\n"), std::string::npos);
  EXPECT_NE(text.out.find("  - B->C: the rows of lines 2 and 3 agree on its left side and not on "
                          "its right side\n"),
            std::string::npos);

  // The last field counts the spurious rows: 2 for in.txt as above, 0 for lossless.txt, where A
  // tells the two distinct rows apart and the join gives back just those.
  RunResult summary = explain(
      {"--data", "@/rows.csv", "--null-equal", "no", "--summary", "@/in.txt", "@/lossless.txt"});
  EXPECT_EQ(summary.out, std::string(summaryHeader(false, true)) + path("in.txt") +
                             "\tlossless\tlossless\t0\tyes\tBCNF\t2\n" + path("lossless.txt") +
                             "\tlossless\tlossless\t0\tyes\t1NF\t0\n");
}

TEST_F(DataRunTest, WritesWhatItFoundForLosslessAndForFds) {
  RunResult alone =
      explain({"--data", "@/rows.csv", "--fds-out", "@/found.txt", "--format", "json"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  // Without an input file there is no decomposition to join.
  EXPECT_FALSE(nlohmann::json::parse(alone.out).contains("joinOnRows"));
  const std::string found = readFile(scratch_ / "found.txt");
  // B is x in every row, so it depends on the empty left side. A and C pair off as 1 with p and 2
  // with q, so each determines the other.
  EXPECT_EQ(found, "A,B,C\n\n->B\nA->C\nC->A\n");
  RunResult read = run(LOSSLESS_EXE, {path("found.txt"), path("report.txt")}, "", "");
  EXPECT_EQ(read.status, 0);
  // lossless.txt has no dependencies of its own; the 3 counted here are the lines written above.
  RunResult fds = explain({"--fds", "@/found.txt", "@/lossless.txt", "--format", "json"});
  ASSERT_EQ(fds.status, 0) << fds.err;
  EXPECT_EQ(nlohmann::json::parse(fds.out)["fds"]["dependencies"], 3);
}

}  // namespace
}  // namespace lossless::testing
