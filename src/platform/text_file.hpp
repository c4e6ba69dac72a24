// Text files kept as on the tool's home platform: CR LF line ends, Ctrl-Z (0x1A)
// ends the input. Files are opened in binary mode and translated here, so every
// platform reads and writes the same bytes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace lossless {

// What a text-mode read makes of raw bytes: everything from the first 0x1A on
// is dropped, and so is a CR that stands directly before an LF.
std::string decodeText(std::string_view bytes);
// The same, done on a buffer in place.
void decodeTextInPlace(std::string& bytes);

// Appends text to out with every LF written as CR LF; other bytes unchanged.
void encodeText(std::string_view text, std::string& out);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// An input file read whole and decoded.
class TextInput {
 public:
  TextInput() = default;
  explicit TextInput(FileHandle file) : file_(std::move(file)) {}

  // Opens path for reading; false when it cannot be opened or is a directory.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // Reads the rest of the file into text, decoded; false on a read error.
  bool readAll(std::string& text);

 private:
  FileHandle file_;
};

// An output file written through a buffer that turns LF into CR LF.
class TextOutput {
 public:
  TextOutput() = default;
  explicit TextOutput(FileHandle file) : file_(std::move(file)) {}

  // Creates path or empties it; false when that fails.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // Queues text; large amounts are passed on to the file as they come.
  void write(std::string_view text);
  // Passes everything queued to the operating system; false when any write
  // since opening has failed.
  bool flush();
  // Flushes and closes; false when anything written was lost.
  bool close();

 private:
  void drain();

  FileHandle file_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace lossless
