// Operating-system services in the browser (WebAssembly): no terminal, no file
// system, and a heap that grows up to a fixed maximum.
#include <emscripten/heap.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/system.hpp"

namespace lossless {

namespace {
// The largest single allocation the page attempts: a 32-bit heap cannot place
// more than about half of itself in one piece once anything else lives there.
constexpr std::uint64_t kMaxSingleAllocation = std::uint64_t{2} << 30;
}  // namespace

// Nobody waits at a browser page's end.
void waitForKeyPress() {}

// The page reads no paths: it is handed bytes.
bool sameFile(const std::string&, const std::string&) { return false; }
bool isDirectory(const std::string&) { return false; }
bool makeDirectory(const std::string&) {
  errno = ENOSYS;
  return false;
}
std::string fileIdentity(const std::string&) { return {}; }
std::string nameKey(const std::string& path) { return path; }
bool isLink(const std::string&) { return false; }
bool replaceFile(const std::string&, std::string_view) {
  errno = ENOSYS;
  return false;
}

// No such hint here (large pages need a privilege on Windows; the browser has none).
void preferLargePages(void*, std::size_t) {}

void keepFreedMemory() {}

// Built without threads: a Web Worker of its own is the page's one thread for the engine.
bool hasThreads() { return false; }

// The page passes the browser's language as --lang.
std::string userInterfaceLanguage() { return {}; }

std::uint64_t memoryBudget() {
  std::uint64_t maximum = emscripten_get_heap_max();
  std::uint64_t used = reinterpret_cast<std::uintptr_t>(sbrk(0));
  return std::min(maximum > used ? maximum - used : 0, kMaxSingleAllocation);
}

}  // namespace lossless
