// End-to-end runs of the built tool: each tests/cases/NAME.in must give
// exactly NAME.expected, and each example its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace lossless {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(LOSSLESS_CASES_DIR)) {
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class CaseTest : public testing::TestWithParam<std::string> {};

TEST_P(CaseTest, WritesExpectedReportSilently) {
  fs::path cases = LOSSLESS_CASES_DIR;
  test::TempDir dir;
  test::RunResult run = test::runTool({(cases / (GetParam() + ".in")).string(), dir.file("out")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::readFile(dir.file("out")), test::readFile(cases / (GetParam() + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTest, testing::ValuesIn(caseNames()),
                         [](const auto& run) { return run.param; });

struct ExampleCase {
  const char* file;
  bool lossless;
};

// The examples end in their dependency lines, so the report is the example
// with CR LF line ends, an empty line and the verdict.
TEST(ExampleTest, ExamplesGiveTheirVerdicts) {
  const ExampleCase examples[] = {
      {"decomposition.txt", true},
      {"later_group.txt", true},
      {"lossy.txt", false},
  };
  for (const ExampleCase& example : examples) {
    SCOPED_TRACE(example.file);
    fs::path path = fs::path(LOSSLESS_EXAMPLES_DIR) / example.file;
    test::TempDir dir;
    test::RunResult run = test::runTool({path.string(), dir.file("out")});
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (char c : test::readFile(path)) expected += c == '\n' ? "\r\n" : std::string(1, c);
    expected += example.lossless ? "\r\nvesztes\xE9gmentes" : "\r\nnem vesztes\xE9gmentes";
    EXPECT_EQ(test::readFile(dir.file("out")), expected);
  }
}

}  // namespace
}  // namespace lossless
