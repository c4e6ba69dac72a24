// What both fuzz targets share: a failed check prints the input it failed on and aborts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lossless::fuzz {

inline std::string_view currentInput;  // the decoded input, shown when a check fails

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "lossless_fuzz: %s\ndecoded input (%zu bytes): \"", what,
               currentInput.size());
  for (char byte : currentInput) {
    auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", c);
    }
  }
  std::fputs("\"\n", stderr);
  std::abort();
}

inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

}  // namespace lossless::fuzz
