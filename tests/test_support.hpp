// Helpers the tests share: temporary folders, whole-file bytes, UTF-8 paths,
// and running the built programs with their standard streams captured.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lossless::test {

// True when the tests run on Windows, where file names follow other rules
// (case-insensitive, trailing dots dropped, '\' separates).
bool onWindows();

// The path a UTF-8 string names, and a path as UTF-8, alike on every platform.
std::filesystem::path utf8Path(std::string_view utf8);
std::string utf8String(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The UTF-8 path of a file in the folder.
  std::string file(std::string_view name) const { return utf8String(path_ / utf8Path(name)); }

 private:
  std::filesystem::path path_;
};

// Whole-file bytes; a std::string path is UTF-8. Both throw when they fail.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);
inline std::string readFile(const std::string& path) { return readFile(utf8Path(path)); }
inline void writeFile(const std::string& path, std::string_view bytes) {
  writeFile(utf8Path(path), bytes);
}

// A device on which every write fails. Windows has none: there runProgram
// gives the program a standard output that is open only for reading.
inline constexpr const char* kFullDevice = "/dev/full";

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs a program (UTF-8 path and arguments, passed unchanged) and collects its
// output. Standard input is stdinPath, by default the null device, so a run
// that would wait for a key press returns at once; standard output goes to
// stdoutPath instead when one is given (such as kFullDevice).
RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& stdoutPath = "", const std::string& stdinPath = "");

// Names each case of a parameterised test by the case's name field.
struct ByName {
  template <class Info>
  std::string operator()(const Info& testCase) const {
    return std::string(testCase.param.name);
  }
};

#ifdef LOSSLESS_EXE
inline RunResult runTool(const std::vector<std::string>& arguments) {
  return runProgram(LOSSLESS_EXE, arguments);
}
#endif

}  // namespace lossless::test
