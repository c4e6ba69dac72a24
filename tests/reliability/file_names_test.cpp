// File names beyond ASCII reach both tools intact: the file named is the file read or written,
// never a look-alike beside it that a narrower code page would fold the name into.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "test_support.hpp"

namespace lossless {
namespace {

constexpr std::string_view kLossless = "A,B\nB,C\n\nB->C\n";
constexpr std::string_view kLossy = "A,B\nB,C\n\nA->C\n";
constexpr std::string_view kOldReport = "decoy report\r\n";
constexpr std::string_view kReport = "A,B\r\nB,C\r\n\r\nB->C\r\n\r\nvesztes\xE9gmentes";

struct NameCase {
  const char* name;
  const char* input;   // UTF-8
  const char* output;  // UTF-8
  const char* decoy;   // what the input name folds to, or a neighbour
  const char* decoyOutput;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

// Every occurrence of what replaced by with.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
  return text;
}

class FileNames : public testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    test::writeFile(dir.file(GetParam().input), kLossless);
    test::writeFile(dir.file(GetParam().decoy), kLossy);
    test::writeFile(dir.file(GetParam().decoyOutput), kOldReport);
  }

  // The names in the folder, as UTF-8.
  std::set<std::string> folder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(test::utf8String(entry.path().filename()));
    }
    return names;
  }

  test::TempDir dir;
};

TEST_P(FileNames, LosslessReadsAndWritesTheNamedFiles) {
  const NameCase& c = GetParam();
  test::RunResult run = test::runTool({dir.file(c.input), dir.file(c.output)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::readFile(dir.file(c.output)), kReport);
  EXPECT_EQ(test::readFile(dir.file(c.decoy)), kLossy);
  EXPECT_EQ(test::readFile(dir.file(c.decoyOutput)), kOldReport);
  EXPECT_EQ(folder(), (std::set<std::string>{c.input, c.output, c.decoy, c.decoyOutput}));
}

TEST_P(FileNames, LosslessRefusesTheInputAsOutput) {
  const NameCase& c = GetParam();
  test::RunResult run = test::runTool({dir.file(c.input), dir.file(c.input)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Kimeneti fajl hiba!\n");
  EXPECT_EQ(test::readFile(dir.file(c.input)), kLossless);
}

// The explanation of the named file is that of an ASCII-named copy, the name aside, and
// not that of the decoy.
TEST_P(FileNames, ExplainReadsTheNamedFile) {
  const NameCase& c = GetParam();
  test::writeFile(dir.file("copy.txt"), kLossless);
  test::writeFile(dir.file("decoy-copy.txt"), kLossy);
  test::RunResult run = test::runProgram(LOSSLESS_EXPLAIN_EXE, {dir.file(c.input)});
  test::RunResult copy = test::runProgram(LOSSLESS_EXPLAIN_EXE, {dir.file("copy.txt")});
  test::RunResult decoy = test::runProgram(LOSSLESS_EXPLAIN_EXE, {dir.file("decoy-copy.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(copy.status, 0);
  EXPECT_NE(run.out.find(c.input), std::string::npos) << run.out;
  EXPECT_EQ(replaced(run.out, c.input, "copy.txt"), copy.out);
  EXPECT_NE(replaced(run.out, c.input, "decoy-copy.txt"), decoy.out);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNames,
    testing::Values(NameCase{"Ascii", "in-o.txt", "out-o.txt", "in-0.txt", "out-0.txt"},
                    NameCase{"Latin2", "in-\xC5\x91.txt", "out-\xC5\x91.txt", "in-o.txt",
                             "out-o.txt"},
                    NameCase{"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xE5\x87\xBA.txt", "__.txt",
                             "_.txt"},
                    NameCase{"Emoji", "in-\xF0\x9F\x98\x80.txt", "out-\xF0\x9F\x98\x80.txt",
                             "in-_.txt", "out-_.txt"}),
    test::ByName());

}  // namespace
}  // namespace lossless
