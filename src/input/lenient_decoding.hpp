// The first step of the lenient reading: raw file bytes to UTF-8 text with LF
// line ends, whatever encoding and line ends the file was saved with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class Utf16Form { None, LittleEndian, BigEndian };

// The decoded text, and what the decoding changed to get it: byte-order marks,
// UTF-16, CR line ends and NUL bytes.
struct DecodedInput {
  std::string text;            // UTF-8, LF line ends, no byte-order mark, no NUL
  bool byteOrderMark = false;  // the bytes started with a UTF-8 byte-order mark
  Utf16Form utf16 = Utf16Form::None;
  bool utf16Mark = false;                // the UTF-16 form was told by a byte-order mark
  bool onlyCrLineEnds = false;           // lines end with CR alone and never with LF
  std::vector<std::size_t> loneCrLines;  // 0-based lines ended by a CR alone
  std::vector<std::size_t> nulLines;     // 0-based lines that held a NUL
};

// Decodes raw bytes the way they were probably saved:
//  1. UTF-16 when the bytes start with its byte-order mark (FF FE or FE FF),
//     or when at least three quarters of the first 512 byte pairs are ASCII
//     characters with a zero high byte in the same place. An unpaired
//     surrogate becomes U+FFFD; an odd last byte is dropped.
//  2. Otherwise the text-mode rules and encodings of readInput's caller: the
//     input ends at the first Ctrl-Z (0x1A), valid UTF-8 stays as it is, other
//     bytes are read as Windows-1250 (see displayText).
//  3. In both, CR LF and a CR alone end a line like LF, NUL characters are
//     dropped, a UTF-16 Ctrl-Z (U+001A) ends the input too, and a byte-order
//     mark at the start is removed.
DecodedInput decodeLeniently(std::string_view fileBytes);

}  // namespace lossless
