// Runs a built program with its standard streams captured, for the
// end-to-end tests of lossless-explain.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lossless::testing {

// A file that can't be opened gives an empty string, the same as an empty file; binary mode keeps
// line ends as they are.
inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stays at -1 unless the command ends by a normal exit.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A fresh folder per test, removed afterwards.
class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have "/" in their names, which would turn one folder name into nested
    // ones.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps test processes running at the same time apart, the test's name the
    // tests within one process.
    scratch_ = std::filesystem::temp_directory_path() /
               ("lossless-explain-" + std::to_string(::getpid()) + "-" + name);
    // A run that broke off may have left a folder of this name, so it is emptied before it is
    // made.
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override { std::filesystem::remove_all(scratch_); }

  // Runs program with arguments, standard input empty and not a terminal;
  // standard output goes to stdoutPath when given (e.g. /dev/full).
  ProgramRun run(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& stdoutPath = "") {
    // Inside single quotes the shell expands nothing; a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    auto quote = [](const std::string& text) {
      std::string quoted = "'";
      for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      return quoted + "'";
    };
    // Each run in a test writes to these same two files, so a later run replaces what an earlier
    // one left there.
    std::filesystem::path out = scratch_ / "stdout", err = scratch_ / "stderr";
    std::string command = quote(program);
    for (const auto& argument : arguments) command += " " + quote(argument);
    command += " </dev/null >" + quote(stdoutPath.empty() ? out.string() : stdoutPath) + " 2>" +
               quote(err.string());
    int wait = std::system(command.c_str());
    ProgramRun result;
    // system() gives a wait status, not an exit code: exit code 2 has to be unpacked before a test
    // can compare it.
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    // A given stdoutPath is not read back: /dev/full, for one, would yield zero bytes without end.
    result.out = stdoutPath.empty() ? readBytes(out) : "";
    result.err = readBytes(err);
    return result;
  }

  std::filesystem::path scratch_;
};

}  // namespace lossless::testing
