// The first step of the lenient reading: bytes to UTF-8 text with LF line ends.
#include "input/lenient_decoding.hpp"

#include <algorithm>

#include "input/encoding.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

constexpr std::size_t kSampledPairs = 512;

unsigned byteAt(std::string_view bytes, std::size_t index) {
  return static_cast<unsigned char>(bytes[index]);
}

// Which UTF-16 form the bytes look like without a byte-order mark: most
// sampled pairs an ASCII character beside a zero byte, always on one side.
Utf16Form guessUtf16(std::string_view bytes) {
  std::size_t pairs = std::min(bytes.size() / 2, kSampledPairs);
  if (pairs == 0) return Utf16Form::None;
  std::size_t little = 0;
  std::size_t big = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    unsigned first = byteAt(bytes, 2 * i);
    unsigned second = byteAt(bytes, 2 * i + 1);
    if (second == 0 && first != 0 && first < 0x80) ++little;
    if (first == 0 && second != 0 && second < 0x80) ++big;
  }
  if (4 * little >= 3 * pairs) return Utf16Form::LittleEndian;
  if (4 * big >= 3 * pairs) return Utf16Form::BigEndian;
  return Utf16Form::None;
}

// UTF-16 code units to UTF-8, up to a U+001A.
std::string utf16ToUtf8(std::string_view bytes, Utf16Form form) {
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](std::size_t i) -> char32_t {
    unsigned first = byteAt(bytes, i);
    unsigned second = byteAt(bytes, i + 1);
    return form == Utf16Form::LittleEndian ? (second << 8 | first) : (first << 8 | second);
  };
  std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t unit = unitAt(2 * i);
    if (unit == 0x1A) break;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      char32_t low = unitAt(2 * i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
        ++i;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
    appendUtf8(unit, out);
  }
  return out;
}

// Rewrites every line end as LF and drops NUL, noting the lines concerned.
void normalizeLines(DecodedInput& input) {
  std::string& text = input.text;
  bool anyLf = text.find('\n') != std::string::npos;
  std::size_t line = 0;
  std::size_t out = 0;
  for (std::size_t in = 0; in < text.size(); ++in) {
    char c = text[in];
    if (c == '\0') {
      if (input.nulLines.empty() || input.nulLines.back() != line) input.nulLines.push_back(line);
      continue;
    }
    if (c == '\r') {
      if (in + 1 < text.size() && text[in + 1] == '\n') continue;
      input.loneCrLines.push_back(line);
      c = '\n';
    }
    if (c == '\n') ++line;
    text[out++] = c;
  }
  text.resize(out);
  input.onlyCrLineEnds = !anyLf && !input.loneCrLines.empty();
}

}  // namespace

DecodedInput decodeLeniently(std::string_view fileBytes) {
  DecodedInput input;
  if (fileBytes.starts_with("\xFF\xFE") || fileBytes.starts_with("\xFE\xFF")) {
    input.utf16 = byteAt(fileBytes, 0) == 0xFF ? Utf16Form::LittleEndian : Utf16Form::BigEndian;
    input.utf16Mark = true;
    fileBytes.remove_prefix(2);
  } else {
    input.utf16 = guessUtf16(fileBytes);
  }

  if (input.utf16 != Utf16Form::None) {
    input.text = utf16ToUtf8(fileBytes, input.utf16);
  } else {
    std::string_view bytes = fileBytes.substr(0, fileBytes.find('\x1A'));
    std::string_view rest = withoutByteOrderMark(bytes);
    input.byteOrderMark = rest.size() != bytes.size();
    input.text = displayText(rest);
  }
  // A UTF-16 text may start with the mark once more, now in UTF-8.
  if (std::string_view(input.text).starts_with("\xEF\xBB\xBF")) input.text.erase(0, 3);
  normalizeLines(input);
  return input;
}

}  // namespace lossless
