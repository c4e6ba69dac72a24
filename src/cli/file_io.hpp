// The files and streams of lossless-explain's runs: reading a file whole, writing one, and the
// messages on standard error.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace lossless {

// Thrown when a file cannot be read, with the system's reason.
struct Unreadable {
  std::string reason;
};

// The raw bytes of a file, or of standard input for "-". Throws Unreadable.
std::string readFileBytes(const std::string& path);

// Writes bytes as the whole file (binary: no byte changes), never half: a new file beside it
// takes its place once complete, and a link at path is replaced, not followed. The system's
// reason when that failed (the old file then as it was), empty when it worked.
std::string writeFileBytes(const std::string& path, std::string_view bytes);

// text on a stream as it is.
void tell(std::FILE* stream, std::string_view text);
// "lossless-explain: what" and a line end on standard error; what cannot be seen in what (a
// control byte of a file name) is escaped, as visibleText does.
void complain(std::string_view what);

}  // namespace lossless
