// Text-mode translation and the two file streams of a run.
#include "platform/text_file.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/system.hpp"

namespace lossless {

namespace {
constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kChunk = std::size_t{1} << 20;
}  // namespace

void decodeTextInPlace(std::string& bytes) {
  bytes.resize(std::min(bytes.find(kEndOfFile), bytes.size()));
  // Nothing before the first CR changes, and a file without one stays as it is.
  const std::size_t firstCr = bytes.find('\r');
  if (firstCr == std::string::npos) return;
  // Compact towards the front: the write position never passes the read one.
  std::size_t out = firstCr;
  std::size_t start = firstCr;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t end = lf == std::string::npos ? bytes.size() : lf;
    std::size_t keep =
        (lf != std::string::npos && end > start && bytes[end - 1] == '\r') ? end - 1 : end;
    if (out != start) std::memmove(bytes.data() + out, bytes.data() + start, keep - start);
    out += keep - start;
    if (lf == std::string::npos) break;
    bytes[out++] = '\n';
    start = lf + 1;
  }
  bytes.resize(out);
}

std::string decodeText(std::string_view bytes) {
  std::string text(bytes);
  decodeTextInPlace(text);
  return text;
}

void encodeText(std::string_view text, std::string& out) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      out.append(text.substr(start));
      return;
    }
    out.append(text.substr(start, lf - start));
    out.append("\r\n");
    start = lf + 1;
  }
}

bool TextInput::open(const std::string& path) {
  if (isDirectory(path)) return false;
  file_.reset(openFile(path, "rb"));
  return file_ != nullptr;
}

bool TextInput::readAll(std::string& text) {
  std::string bytes;
  // Size the buffer once when the file can tell its size (64-bit, so inputs
  // beyond 2 GiB too); grow it otherwise.
  std::int64_t size = fileSize(file_.get());
  bool sized =
      size > 0 && static_cast<std::uint64_t>(size) < std::numeric_limits<std::size_t>::max();
  bytes.reserve(sized ? static_cast<std::size_t>(size) + 1 : kChunk);
  preferLargePages(bytes.data(), bytes.capacity());
  std::size_t used = 0;
  for (;;) {
    std::size_t room = std::max(bytes.capacity() - used, std::min(kChunk, used + 1));
    bytes.resize(used + room);
    std::size_t got = std::fread(bytes.data() + used, 1, room, file_.get());
    used += got;
    if (got < room) break;
    // Nothing after Ctrl-Z is ever read, so stop as soon as one has arrived.
    if (std::memchr(bytes.data() + used - got, kEndOfFile, got) != nullptr) break;
  }
  if (std::ferror(file_.get())) return false;
  bytes.resize(used);
  decodeTextInPlace(bytes);
  text = std::move(bytes);
  return true;
}

bool TextOutput::open(const std::string& path) {
  file_.reset(openFile(path, "wb"));
  return file_ != nullptr;
}

void TextOutput::write(std::string_view text) {
  // Encode in slices so the buffer stays small however long the text is.
  while (!text.empty()) {
    std::string_view slice = text.substr(0, kChunk);
    encodeText(slice, buffer_);
    text.remove_prefix(slice.size());
    if (buffer_.size() >= kChunk) drain();
  }
}

void TextOutput::drain() {
  if (!buffer_.empty() && !failed_ &&
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
    failed_ = true;
  }
  buffer_.clear();
}

bool TextOutput::flush() {
  drain();
  if (std::fflush(file_.get()) != 0) failed_ = true;
  return !failed_;
}

bool TextOutput::close() {
  bool ok = flush();
  if (std::fclose(file_.release()) != 0) ok = false;
  return ok;
}

}  // namespace lossless
