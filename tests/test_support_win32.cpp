// Running programs for the tests on Windows: CreateProcessW with UTF-16 names.
#include "test_support_win32.hpp"

#include <stdexcept>

#include "test_support.hpp"

namespace lossless::test {

namespace {

// Appends one word, quoted by the rules of CommandLineToArgvW: backslashes
// count only before a quote, where they are doubled.
void appendQuoted(const std::wstring& word, std::wstring& line) {
  // An empty word takes the quoted path as well, since without quotes it would vanish from the
  // command line.
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, each pending backslash is doubled and one more escapes the quote: a\"b has
    // one pending, so 2 * 1 + 1 = 3 are written and the quote follows. Before any other character
    // they are written as they were.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Trailing backslashes stand before the closing quote, so they are doubled or they would escape
  // it: "my dir\" needs two at its end.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

}  // namespace

bool onWindows() { return true; }

std::wstring widen(std::string_view utf8) {
  // MultiByteToWideChar fails for a length of zero, so the empty string is answered here.
  if (utf8.empty()) return {};
  int length = static_cast<int>(utf8.size());
  // The first call only counts the UTF-16 units and the second fills the buffer. With an explicit
  // length no terminator is counted.
  int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), count);
  return wide;
}

std::wstring commandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line;
  appendQuoted(widen(program), line);
  for (const std::string& argument : arguments) {
    line += L' ';
    appendQuoted(widen(argument), line);
  }
  return line;
}

HANDLE inheritableHandle(const std::string& path, bool forWriting) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE handle = CreateFileW(widen(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return handle;
}

PROCESS_INFORMATION startProcess(const std::string& program,
                                 const std::vector<std::string>& arguments, HANDLE in, HANDLE out,
                                 HANDLE err, DWORD creationFlags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag the three handles set below would be ignored.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a modifiable string of its own.
  std::wstring line = commandLineOf(program, arguments);
  if (!CreateProcessW(widen(program).c_str(), line.data(), nullptr, nullptr, TRUE, creationFlags,
                      nullptr, nullptr, &startup, &process)) {
    throw std::runtime_error("cannot start " + program);
  }
  return process;
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& stdoutPath, const std::string& stdinPath) {
  TempDir streams;
  std::string outPath = stdoutPath.empty() ? streams.file("stdout") : stdoutPath;
  std::string errPath = streams.file("stderr");
  Handle in{inheritableHandle(stdinPath.empty() ? "NUL" : stdinPath, false)};
  // Starts as a value that the destructor skips, in case opening the file below throws.
  Handle out{INVALID_HANDLE_VALUE};
  if (stdoutPath == kFullDevice) {
    // No device is full here: a file open only for reading refuses every write.
    writeFile(streams.file("full"), "");
    out.value = inheritableHandle(streams.file("full"), false);
  } else {
    out.value = inheritableHandle(outPath, true);
  }
  Handle err{inheritableHandle(errPath, true)};

  PROCESS_INFORMATION process = startProcess(program, arguments, in.value, out.value, err.value);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  // The caller owns both the thread and the process handle and has to close each.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  RunResult result;
  result.status = static_cast<int>(exitCode);
  CloseHandle(out.value);
  CloseHandle(err.value);
  // Marks both as closed, so that the destructors do not close them a second time.
  out.value = err.value = INVALID_HANDLE_VALUE;
  // Only the capture file is read back; with a path from the caller, out stays empty.
  if (stdoutPath.empty()) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace lossless::test
