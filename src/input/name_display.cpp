// How a name is shown: quoted and escaped when it could be misread.
#include "input/name_display.hpp"

#include <cstdint>

#include "input/encoding.hpp"

namespace lossless {

namespace {

bool isControl(unsigned byte) { return byte < 0x20 || byte == 0x7F; }

// The code point of the well-formed UTF-8 character of the given length at
// the front of text.
char32_t codePointAt(std::string_view text, std::size_t length) {
  static constexpr unsigned kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(text[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  return c;
}

// Characters above ASCII that show as nothing or as a plain space: C1
// controls, no-break and other spaces, zero-width and direction marks, the
// byte-order mark inside a text.
bool isInvisible(char32_t c) {
  return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x034F || c == 0x115F || c == 0x1160 ||
         c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// True when the name holds anything that has to be escaped to be seen.
bool needsEscape(std::string_view name) {
  while (!name.empty()) {
    unsigned byte = static_cast<unsigned char>(name[0]);
    if (byte < 0x80) {
      if (isControl(byte)) return true;
      name.remove_prefix(1);
      continue;
    }
    std::size_t length = utf8CharLength(name);
    if (length == 0 || isInvisible(codePointAt(name, length))) return true;
    name.remove_prefix(length);
  }
  return false;
}

void appendHex(const char* prefix, unsigned value, int digits, std::string& out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string displayName(std::string_view name) {
  // A name holding "->" is quoted too: it reads as a dependency otherwise.
  bool quoted = name.empty() || name.find_first_of(" \t\"") != std::string_view::npos ||
                name.find("->") != std::string_view::npos || needsEscape(name);
  return quoted ? quotedName(name) : std::string(name);
}

std::string displayFileName(std::string_view name) {
  return needsEscape(name) ? quotedName(name) : std::string(name);
}

namespace {

// The text with the characters that cannot be seen escaped; with quoting, " and \ too.
void appendVisible(std::string_view name, bool quoting, std::string& out) {
  while (!name.empty()) {
    char c = name[0];
    unsigned byte = static_cast<unsigned char>(c);
    std::size_t length = byte < 0x80 ? 1 : utf8CharLength(name);
    if (quoting && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (length == 0 || (length == 1 && isControl(byte))) {
      appendHex("\\x", byte, 2, out);
      length = 1;
    } else if (length > 1 && isInvisible(codePointAt(name, length))) {
      appendHex("\\u", static_cast<unsigned>(codePointAt(name, length)), 4, out);
    } else {
      out += name.substr(0, length);
    }
    name.remove_prefix(length);
  }
}

}  // namespace

std::string quotedName(std::string_view name) {
  std::string out = "\"";
  appendVisible(name, true, out);
  out += '"';
  return out;
}

std::string visibleText(std::string_view text) {
  if (!needsEscape(text)) return std::string(text);
  std::string out;
  appendVisible(text, false, out);
  return out;
}

}  // namespace lossless
