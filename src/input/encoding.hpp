// Character encodings of input files: checking UTF-8, reading the home
// platform's code page (Windows-1250), and the text as it is shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lossless {

// True when bytes is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF. The empty text is valid.
bool isValidUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character at the front of bytes, or 0
// when bytes is empty or does not start with one.
std::size_t utf8CharLength(std::string_view bytes);

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate).
void appendUtf8(char32_t codePoint, std::string& out);

// Windows-1250 bytes as UTF-8: the code page's full mapping; the five bytes it
// leaves undefined map to the C1 control of the same value, so the mapping is
// injective and ASCII passes unchanged.
std::string windows1250ToUtf8(std::string_view bytes);

// The text-mode-decoded input text as it is shown: valid UTF-8 (with or
// without byte-order mark) unchanged, anything else read as Windows-1250.
// The conversion is injective and leaves ASCII alone, so readInput gives the
// result the same structure and the same verdict as the raw text. A UTF-8
// byte-order mark at the start of an otherwise invalid text is kept as it is,
// so that readInput still skips it.
std::string displayText(std::string_view decodedText);

}  // namespace lossless
