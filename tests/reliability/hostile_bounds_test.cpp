// lossless-explain on huge generated inputs: one name of 800,000 bytes, a schema of 200,000
// names, a left side of 100,000 names, a long chain's design. Each gets its answer (the child
// is killed only far beyond what any of them takes: a hang fails one case, not the suite) and
// an output of bounded size.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

std::string names(const char* prefix, int count, const char* separator = ",") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += prefix + std::to_string(i);
  }
  return text;
}

const std::string kLongName(800000, 'N');

std::string chain(int length) {
  std::string text = names("N", length + 1) + "\n\n";
  for (int i = 0; i < length; ++i) {
    text += "N" + std::to_string(i) + "->N" + std::to_string(i + 1) + "\n";
  }
  return text;
}

struct Bound {
  const char* name;
  std::function<std::string()> input;
  std::vector<std::string> options;
  std::function<std::string()> fds;  // the --fds file, when there is one
  std::size_t maxOutput;             // bytes
};
void PrintTo(const Bound& c, std::ostream* out) { *out << c.name; }

class HostileBounds : public testing::TestWithParam<Bound> {};

TEST_P(HostileBounds, AnsweredWithABoundedOutput) {
  const Bound& c = GetParam();
  test::TempDir dir;
  test::writeFile(dir.file("in.txt"), c.input());
  std::vector<std::string> arguments = c.options;
  if (c.fds) {
    test::writeFile(dir.file("fds.txt"), c.fds());
    arguments.insert(arguments.end(), {"--fds", dir.file("fds.txt")});
  }
  arguments.push_back(dir.file("in.txt"));
  reliability::ChildOptions options;
  options.program = LOSSLESS_EXPLAIN_EXE;
  options.timeoutSeconds = 120;
  reliability::ChildResult run = reliability::runLossless(arguments, options);
  ASSERT_FALSE(run.timedOut);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LE(run.out.size(), c.maxOutput);
  EXPECT_NE(run.out.find("lossless"), std::string::npos);
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(
    Huge, HostileBounds,
    testing::Values(
        // Text wraps a long word in one pass: it was measured again after every cut.
        Bound{"LongNameText", [] { return kLongName + ",B\nB,C\n\n" + kLongName + "->B\n"; },
              {}, nullptr, 64 * kMiB},
        Bound{"LongNameLatex",
              [] { return kLongName + ",B\nB,C\n\n" + kLongName + "->B\n"; },
              {"--format", "latex"}, nullptr, 64 * kMiB},
        Bound{"LongNameInFds", [] { return kLongName + ",B\nB,C\n"; }, {},
              [] { return kLongName + "->B\n"; }, 64 * kMiB},
        Bound{"WideSchemaText", [] { return names("N", 200000) + "\nN0,Q\n\nN0->Q\n"; }, {},
              nullptr, 64 * kMiB},
        Bound{"SpacedSchemaLenient", [] { return names("N", 200000, " ") + "\n\nN0 -> N1\n"; },
              {"--lenient"}, nullptr, 64 * kMiB},
        // The design checks of so long a left side are the design's own bound; here the reading
        // and the narration.
        Bound{"LongLeftSide",
              [] { return names("N", 100000) + ",Z\nZ,Q\n\n" + names("N", 100000) + "->Z\n"; },
              {"--checks", "join"}, nullptr, 64 * kMiB},
        Bound{"LongLeftSideInFds", [] { return names("N", 100000) + ",Z\nZ,Q\n"; },
              {"--checks", "join"}, [] { return names("N", 100000) + "->Z\n"; }, 64 * kMiB},
        // The JSON of a design lists --max-steps steps: each split repeats its schema whole.
        Bound{"ChainDesignJson", [] { return chain(1500); },
              {"--checks", "join", "--normalize", "bcnf", "--format", "json", "--max-steps", "10"},
              nullptr, 2 * kMiB}),
    test::ByName());

}  // namespace
}  // namespace lossless
