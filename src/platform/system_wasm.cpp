// Operating-system services in the browser (WebAssembly): no terminal, no file
// system, and a heap that grows up to a fixed maximum.
#include "platform/system.hpp"

#include <emscripten/heap.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace lossless {

namespace {
// The largest single allocation the page attempts: a 32-bit heap cannot place
// more than about half of itself in one piece once anything else lives there.
constexpr std::uint64_t kMaxSingleAllocation = std::uint64_t{2} << 30;
}  // namespace

std::vector<std::string> commandLineArguments(int argumentCount, char** arguments) {
  return std::vector<std::string>(arguments, arguments + argumentCount);
}

void useBinaryStandardStreams() {}

// Only the in-memory file system is there; names are UTF-8 already.
std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::int64_t fileSize(std::FILE* file) {
  struct stat info {};
  int descriptor = fileno(file);
  if (descriptor < 0 || fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool writeStream(std::FILE* stream, std::string_view bytes) {
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && written;
}

// Nobody waits at a browser page's end.
void waitForKeyPress() {}

// The page reads no paths: it is handed bytes.
bool sameFile(const std::string&, const std::string&) { return false; }
bool isDirectory(const std::string&) { return false; }

std::uint64_t memoryBudget() {
  std::uint64_t maximum = emscripten_get_heap_max();
  std::uint64_t used = reinterpret_cast<std::uintptr_t>(sbrk(0));
  return std::min(maximum > used ? maximum - used : 0, kMaxSingleAllocation);
}

}  // namespace lossless
