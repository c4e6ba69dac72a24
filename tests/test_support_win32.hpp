// What the Windows test support shares with the reliability tests: UTF-16
// names, a command line that Windows splits back into the same words, and
// inheritable handles for a child's standard streams.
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

}  // namespace lossless::test
