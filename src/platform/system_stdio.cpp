// The services that the C library alone gives on POSIX systems and in the
// browser alike: arguments and file names are UTF-8 already, and standard
// streams and files hold bytes as they are.
#include <sys/stat.h>

#include <cstdio>

#include "platform/system.hpp"

namespace lossless {

std::vector<std::string> commandLineArguments(int argumentCount, char** arguments) {
  return std::vector<std::string>(arguments, arguments + argumentCount);
}

void useBinaryStandardStreams() {}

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

}  // namespace lossless
