// What the Windows test support shares with the reliability tests: UTF-16
// names, a command line that Windows splits back into the same words,
// inheritable handles for a child's standard streams, and starting the child.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace lossless::test {

std::wstring widen(std::string_view utf8);

// The program and its arguments as one command line, each word quoted so that
// CommandLineToArgvW (and the C runtime) give it back unchanged.
std::wstring commandLineOf(const std::string& program, const std::vector<std::string>& arguments);

// A handle the child inherits: opened for reading (OPEN_EXISTING) or created
// empty for writing; throws when that fails.
HANDLE inheritableHandle(const std::string& path, bool forWriting);

// A handle closed when it goes out of scope.
struct Handle {
  HANDLE value = nullptr;
  ~Handle() {
    if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
  }
};

// Starts program with arguments and the given standard streams, which it
// inherits; creationFlags as CreateProcessW takes them. Throws when it
// cannot start.
PROCESS_INFORMATION startProcess(const std::string& program,
                                 const std::vector<std::string>& arguments, HANDLE in, HANDLE out,
                                 HANDLE err, DWORD creationFlags = 0);

}  // namespace lossless::test
