// End-to-end runs that must fail: the message, the exit status, and which
// files are left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace lossless {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInput = "A,B\nB,C\n\nB->C\n";
constexpr const char* kOld = "old bytes\r\n";

// A folder with an input file and an output file from an earlier run.
class FailureTest : public testing::Test {
 protected:
  FailureTest() {
    test::writeFile(in, kInput);
    test::writeFile(old, kOld);
  }

  // Runs the tool, expects the message and status 1, and that the two files
  // are unchanged and nothing else was created.
  void expectFailure(const std::vector<std::string>& arguments, const std::string& message) {
    test::RunResult run = test::runTool(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message + "\n");
    EXPECT_EQ(test::readFile(in), kInput);
    EXPECT_EQ(test::readFile(old), kOld);
    EXPECT_FALSE(fs::exists(fresh));
  }

  test::TempDir dir;
  std::string in = dir.file("in.txt");
  std::string old = dir.file("old.txt");
  std::string fresh = dir.file("fresh.txt");  // must never be created
};

const std::string kArguments = "A program ket argumentumot var, a kimeno \xE9s bemeno fajl nevet.";
const std::string kMissingInput = "A fajl nem letezik!";
const std::string kOutputError = "Kimeneti fajl hiba!";

TEST_F(FailureTest, WrongArgumentCountTouchesNoFile) {
  expectFailure({}, kArguments);
  expectFailure({fresh}, kArguments);
  expectFailure({in, old, fresh}, kArguments);
  expectFailure({in, fresh, old}, kArguments);
}

TEST_F(FailureTest, MissingInputLeavesOutputAlone) {
  expectFailure({dir.file("missing.txt"), old}, kMissingInput);
  expectFailure({dir.file("missing.txt"), fresh}, kMissingInput);
}

TEST_F(FailureTest, DirectoryAsInput) {
  expectFailure({dir.path().string(), old}, kMissingInput);
  expectFailure({dir.path().string(), fresh}, kMissingInput);
}

TEST_F(FailureTest, OutputInMissingFolder) {
  expectFailure({in, dir.file("missing/out.txt")}, kOutputError);
  EXPECT_FALSE(fs::exists(dir.file("missing")));
}

TEST_F(FailureTest, OutputIsTheInput) {
  fs::create_hard_link(test::utf8Path(in), test::utf8Path(dir.file("hardlink.txt")));
  expectFailure({in, in}, kOutputError);
  expectFailure({in, dir.file("hardlink.txt")}, kOutputError);
  // Windows grants symbolic links only to some users.
  std::error_code error;
  fs::create_symlink(test::utf8Path(in), test::utf8Path(dir.file("symlink.txt")), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  expectFailure({in, dir.file("symlink.txt")}, kOutputError);
  expectFailure({dir.file("symlink.txt"), in}, kOutputError);
}

TEST_F(FailureTest, FullDeviceAsOutput) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  expectFailure({in, "/dev/full"}, kOutputError);
}

}  // namespace
}  // namespace lossless
