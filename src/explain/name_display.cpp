// How a name is shown: quoted and escaped when it could be misread.
#include "explain/name_display.hpp"

#include <cstdint>

#include "input/encoding.hpp"

namespace lossless {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isControl(unsigned byte) { return byte < 0x20 || byte == 0x7F; }

// True when the UTF-8 character of the given length at the front of text is a
// C1 control, U+0080 to U+009F (C2 80 to C2 9F).
bool isC1Control(std::string_view text, std::size_t length) {
  return length == 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
         static_cast<unsigned char>(text[1]) < 0xA0;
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
    if (length == 0 || isC1Control(name, length)) return true;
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
  bool quoted = name.empty() || isBlank(name.front()) || isBlank(name.back()) || needsEscape(name);
  if (!quoted) return std::string(name);

  std::string out = "\"";
  while (!name.empty()) {
    char c = name[0];
    unsigned byte = static_cast<unsigned char>(c);
    std::size_t length = byte < 0x80 ? 1 : utf8CharLength(name);
    if (c == '"' || c == '\\') {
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
    } else if (isC1Control(name, length)) {
      appendHex("\\u", static_cast<unsigned char>(name[1]), 4, out);
    } else {
      out += name.substr(0, length);
    }
    name.remove_prefix(length);
  }
  out += '"';
  return out;
}

}  // namespace lossless
