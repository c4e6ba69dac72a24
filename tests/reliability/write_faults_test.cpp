// lossless-explain's written files under faults: two files of one name, an input where an
// output would go, a link in the output folder, a write that fails or is killed midway. Each
// keeps every file that was there before: the old output whole, the input, the link's target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProblem = "A,B\nB,C\n\nB->C\n";
constexpr std::string_view kOld = "the earlier output, kept whole\n";
constexpr int kChain = 10000;

// The folders of one run: inputs in "in", outputs in "out" (holding an earlier x.txt), and a
// file outside both that nothing may touch.
struct Scene {
  test::TempDir root;
  std::string in(std::string_view name) const { return root.file("in/" + std::string(name)); }
  std::string out() const { return root.file("out"); }
  std::string outFile(std::string_view name) const {
    return root.file("out/" + std::string(name));
  }
  std::string outside() const { return root.file("outside.txt"); }
  // False when the system grants no symbolic links (Windows, to most users).
  bool link(const std::string& target, const std::string& at) const {
    std::error_code error;
    if (fs::is_directory(test::utf8Path(target))) {
      fs::create_directory_symlink(test::utf8Path(target), test::utf8Path(at), error);
    } else {
      fs::create_symlink(test::utf8Path(target), test::utf8Path(at), error);
    }
    return !error;
  }
};

enum class Platforms { kAll, kPosix, kWindows };

struct WriteFault {
  const char* name;
  Platforms platforms;
  // Makes the fault; the command line and how the child runs. Empty arguments: not possible
  // here (no symbolic links), skipped.
  std::function<std::vector<std::string>(Scene&, reliability::ChildOptions&)> arrange;
  int status;             // -1: killed
  std::string message;    // part of standard error; {out} stands for the output folder
};
void PrintTo(const WriteFault& c, std::ostream* out) { *out << c.name; }

class WriteFaults : public testing::TestWithParam<WriteFault> {};

TEST_P(WriteFaults, NoFileLost) {
  const WriteFault& c = GetParam();
  if ((c.platforms == Platforms::kPosix && test::onWindows()) ||
      (c.platforms == Platforms::kWindows && !test::onWindows())) {
    GTEST_SKIP() << "a fault of another platform";
  }
  Scene scene;
  fs::create_directories(scene.root.path() / "in");
  fs::create_directories(scene.root.path() / "out");
  test::writeFile(scene.in("x.txt"), kProblem);
  test::writeFile(scene.outFile("x.txt"), kOld);
  test::writeFile(scene.outside(), kOld);
  reliability::ChildOptions options;
  options.program = LOSSLESS_EXPLAIN_EXE;
  options.timeoutSeconds = 20;
  std::vector<std::string> arguments = c.arrange(scene, options);
  if (arguments.empty()) GTEST_SKIP() << "no symbolic links here";
  // Every file there before the run, with its bytes.
  std::vector<std::pair<fs::path, std::string>> before;
  for (const auto& entry : fs::recursive_directory_iterator(scene.root.path())) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      before.emplace_back(entry.path(), test::readFile(entry.path()));
    }
  }
  std::ifstream held;  // on Windows a file held open cannot be replaced
  if (std::string_view(c.name) == "TargetHeldOpen") {
    held.open(test::utf8Path(scene.outFile("x.txt")));
  }

  reliability::ChildResult run = reliability::runLossless(arguments, options);
  held.close();

  if (c.status >= 0) {
    EXPECT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, c.status) << run.err;
  } else {
    EXPECT_FALSE(run.exited && run.status == 0) << run.err;
  }
  std::string message = c.message;
  if (auto at = message.find("{out}"); at != std::string::npos) {
    message.replace(at, 5, scene.out());
  }
  EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  // Among them the earlier output, the inputs and the file outside.
  for (const auto& [path, bytes] : before) EXPECT_EQ(test::readFile(path), bytes) << path;
  // A write that failed takes its temporary file with it; only a kill may leave one.
  if (c.status >= 0) {
    for (const auto& entry : fs::directory_iterator(scene.root.path() / "out")) {
      std::string name = test::utf8String(entry.path().filename());
      EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
  }
}

std::vector<std::string> inDir(const Scene& scene, std::vector<std::string> inputs) {
  std::vector<std::string> arguments{"--output-dir", scene.out()};
  arguments.insert(arguments.end(), inputs.begin(), inputs.end());
  return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    OutputDir, WriteFaults,
    testing::Values(
        WriteFault{"TwoInputsOneName", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     fs::create_directories(scene.root.path() / "in" / "b");
                     test::writeFile(scene.in("b/x.md"), kProblem);
                     return inDir(scene, {scene.in("x.txt"), scene.in("b/x.md")});
                   },
                   1, "would both be explained in '{out}/x.txt'"},
        // Windows takes X.txt and x.txt for one file: the second would overwrite the first.
        WriteFault{"TwoInputsOneNameButCase", Platforms::kWindows,
                   [](Scene& scene, reliability::ChildOptions&) {
                     test::writeFile(scene.in("w.txt"), kProblem);
                     fs::create_directories(scene.root.path() / "in" / "c");
                     test::writeFile(scene.in("c/W.md"), kProblem);
                     return inDir(scene, {scene.in("w.txt"), scene.in("c/W.md")});
                   },
                   1, "would both be explained in '{out}/W.txt'"},
        // The second input is where the first one's explanation would go: it is read later.
        WriteFault{"InputWhereAnOutputGoes", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     test::writeFile(scene.outFile("y.txt"), kProblem);
                     test::writeFile(scene.in("y.md"), kProblem);
                     return inDir(scene, {scene.in("y.md"), scene.outFile("y.txt")});
                   },
                   1, "which is the input"},
        WriteFault{"InputByAnotherName", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     test::writeFile(scene.outFile("y.txt"), kProblem);
                     test::writeFile(scene.in("y.md"), kProblem);
                     return inDir(scene, {scene.in("y.md"), scene.out() + "/./y.txt"});
                   },
                   1, "which is the input"},
        WriteFault{"FdsWhereAnOutputGoes", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     test::writeFile(scene.outFile("fds.txt"), "A -> B\n");
                     test::writeFile(scene.in("fds.txt"), kProblem);
                     std::vector<std::string> arguments =
                         inDir(scene, {scene.in("fds.txt")});
                     arguments.insert(arguments.end(), {"--fds", scene.outFile("fds.txt")});
                     return arguments;
                   },
                   1, "which is the input"},
        WriteFault{"LinkInTheOutputDir", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     test::writeFile(scene.in("z.txt"), kProblem);
                     if (!scene.link(scene.outside(), scene.outFile("z.txt"))) {
                       return std::vector<std::string>{};
                     }
                     return inDir(scene, {scene.in("z.txt")});
                   },
                   1, "is a symbolic link"},
        WriteFault{"LinkInGenerateOut", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     if (!scene.link(scene.outside(), scene.outFile("exercise-1.answer.txt"))) {
                       return std::vector<std::string>{};
                     }
                     return std::vector<std::string>{"--generate", "2", "--seed", "1", "--out",
                                                     scene.out()};
                   },
                   1, "is a symbolic link"},
        // The output folder itself a link is followed, as a folder named is expected to be.
        WriteFault{"OutputDirALink", Platforms::kAll,
                   [](Scene& scene, reliability::ChildOptions&) {
                     if (!scene.link(scene.out(), scene.root.file("via"))) {
                       return std::vector<std::string>{};
                     }
                     test::writeFile(scene.in("w.txt"), kProblem);
                     return std::vector<std::string>{"--output-dir", scene.root.file("via"),
                                                     scene.in("w.txt")};
                   },
                   0, ""},
        // The disk full midway (a file size limit): the write fails and the old file stays.
        WriteFault{"WriteFailsMidway", Platforms::kPosix,
                   [](Scene& scene, reliability::ChildOptions& options) {
                     options.fileSizeLimit = 1024;
                     options.ignoreFileSizeSignal = true;
                     return inDir(scene, {scene.in("x.txt")});
                   },
                   1, "cannot write '{out}/x.txt': File too large"},
        // Killed by the system in the middle of the write.
        WriteFault{"KilledMidway", Platforms::kPosix,
                   [](Scene& scene, reliability::ChildOptions& options) {
                     options.fileSizeLimit = 1024;
                     return inDir(scene, {scene.in("x.txt")});
                   },
                   -1, ""},
        // The target held open by another program: it cannot be replaced, nor is it emptied.
        WriteFault{"TargetHeldOpen", Platforms::kWindows,
                   [](Scene& scene, reliability::ChildOptions&) {
                     return inDir(scene, {scene.in("x.txt")});
                   },
                   1, "cannot write '{out}"}),
    test::ByName());

// Killed at some moment of its run, whatever it was doing then: the output is the old one or
// the whole new one, never a part of it.
// (POSIX kills it inside the write itself: the KilledMidway row.)
TEST(WriteFaults, KilledAtAnyMomentLeavesAWholeFile) {
  if (!test::onWindows()) GTEST_SKIP() << "killed inside the write by KilledMidway";
  Scene scene;
  fs::create_directories(scene.root.path() / "in");
  fs::create_directories(scene.root.path() / "out");
  std::string problem = "N0,N1\n\n";  // a long chain: an explanation of megabytes
  for (int i = 0; i < kChain; ++i) {
    problem += "N" + std::to_string(i) + "->N" + std::to_string(i + 1) + "\n";
  }
  test::writeFile(scene.in("x.txt"), problem);
  reliability::ChildOptions options;
  options.program = LOSSLESS_EXPLAIN_EXE;
  options.timeoutSeconds = 20;
  std::vector<std::string> arguments{"--output-dir", scene.out(), scene.in("x.txt")};
  reliability::ChildResult whole = reliability::runLossless(arguments, options);
  ASSERT_TRUE(whole.exited && whole.status == 0) << whole.err;
  const std::string complete = test::readFile(scene.outFile("x.txt"));
  for (int milliseconds : {10, 40, 100, 200}) {
    test::writeFile(scene.outFile("x.txt"), kOld);
    options.killAfterMilliseconds = milliseconds;
    reliability::runLossless(arguments, options);
    std::string now = test::readFile(scene.outFile("x.txt"));
    EXPECT_TRUE(now == kOld || now == complete)
        << "killed after " << milliseconds << " ms: " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace lossless
