// Reading and writing whole files, and lossless-explain's messages.
#include "cli/file_io.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "i18n/translate.hpp"
#include "input/name_display.hpp"
#include "platform/system.hpp"
#include "platform/text_file.hpp"

namespace lossless {

namespace {

// Reads to the end; sizeHint, when known, saves growing the buffer, which
// would hold two copies of a huge file at once.
std::string readAll(std::FILE* file, std::int64_t sizeHint = -1) {
  std::string bytes;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  // Reserves one chunk beyond the hint because each pass of the loop grows the buffer by a whole
  // chunk before it reads: a 3 MiB file needs 4 MiB for the last pass, which only finds the end.
  // An unknown size (-1), a zero or one too large for a string skips this and lets the buffer
  // grow.
  if (sizeHint > 0 && static_cast<std::uint64_t>(sizeHint) < bytes.max_size() - kChunk) {
    bytes.reserve(static_cast<std::size_t>(sizeHint) + kChunk);
    preferLargePages(bytes.data(), bytes.capacity());
  }
  for (;;) {
    std::size_t used = bytes.size();
    bytes.resize(used + kChunk);
    std::size_t got = std::fread(bytes.data() + used, 1, kChunk, file);
    bytes.resize(used + got);
    if (got < kChunk) break;
  }
  // A short read ends the loop both at the end of the file and on an error, and only ferror tells
  // the two apart.
  if (std::ferror(file)) throw Unreadable{systemErrorText(errno)};
  return bytes;
}

}  // namespace

std::string readFileBytes(const std::string& path) {
  if (path == "-") return readAll(stdin);
  if (isDirectory(path)) throw Unreadable{systemErrorText(EISDIR)};
  // Cleared so that a failed open cannot report the reason of some earlier call; a failure that
  // sets no errno reads as ENOENT.
  errno = 0;
  FileHandle file(openFile(path, "rb"));
  if (!file) throw Unreadable{systemErrorText(errno != 0 ? errno : ENOENT)};
  return readAll(file.get(), fileSize(file.get()));
}

std::string writeFileBytes(const std::string& path, std::string_view bytes) {
  errno = 0;
  if (replaceFile(path, bytes)) return "";
  return systemErrorText(errno != 0 ? errno : EIO);
}

void tell(std::FILE* stream, std::string_view text) { writeStream(stream, text); }

void complain(std::string_view what) {
  std::string line("lossless-explain: ");
  // Only what is escaped: the line end is added afterwards and stays a real one.
  line.append(visibleText(what)).push_back('\n');
  tell(stderr, line);
}

}  // namespace lossless
