// The few services the tool needs from the operating system. Each platform
// has its own source file (system_posix.cpp, system_win32.cpp,
// system_wasm.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace lossless {

// Waits for one key press before the tool ends, as the home platform's PAUSE
// does. Without a terminal on standard input nobody can press a key, so it
// returns at once and shows nothing.
void waitForKeyPress();

// True when both paths exist and name the same file (also through links).
bool sameFile(const std::string& first, const std::string& second);

// True when path names an existing directory.
bool isDirectory(const std::string& path);

// Bytes a single large allocation may take without risking that the process
// is killed later for lack of memory (physical memory available now, or the
// address-space limit, whichever is lower).
std::uint64_t memoryBudget();

}  // namespace lossless
