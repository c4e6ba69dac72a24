// How plain text is laid out: widths, wrapped lines and tables.
#include "render/text_layout.hpp"

#include <algorithm>
#include <cstdint>

namespace lossless {

namespace {

// East Asian wide and fullwidth code points, which a terminal shows two columns wide.
bool isWide(char32_t c) {
  // Both ends belong to the range.
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
      {0x30000, 0x3FFFD},
  };
  return std::any_of(std::begin(kWide), std::end(kWide),
                     [c](const Range& range) { return c >= range.first && c <= range.last; });
}

// The length of the UTF-8 character at the front of text, 1 for a stray byte.
std::size_t charLength(std::string_view text) {
  // Reads the first byte at once, so text must not be empty. A stray continuation byte (0x80 to
  // 0xBF) falls under the first case, length 1.
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text, or broken by a wrong byte, counts as single bytes.
  // The result is never 0, which is what lets the loops that advance by it come to an end.
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

std::size_t charWidth(std::string_view text, std::size_t length) {
  // One or two bytes reach at most U+07FF, below the first wide range, so decoding can be skipped.
  // For three bytes, E4 B8 AD decodes to 0x4E2D, which lies in 0x4E00 to 0x9FFF and takes 2
  // columns. The length must be the one charLength gave.
  if (length < 3) return 1;
  char32_t c = static_cast<unsigned char>(text[0]) & (length == 3 ? 0x0Fu : 0x07u);
  for (std::size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  return isWide(c) ? 2 : 1;
}

// The words of text: cut at the spaces that stand outside double quotes.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  bool quoted = false;
  bool escaped = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ' ') {
      // Two spaces in a row yield an empty word between them, which lets wrapLines put both spaces
      // back when the line does not break there.
      words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest is added even when empty, so there is at least one word. After a quote that is never
  // closed, the rest is one word, spaces included.
  words.push_back(text.substr(start));
  return words;
}

// The length in bytes of the longest front of word that fits in width columns, at least one
// character; cut after its last "," when it has one. With commaOnly, 0 unless it ends after a
// ",".
std::size_t fittingFront(std::string_view word, std::size_t width, bool commaOnly = false) {
  std::size_t bytes = 0;
  std::size_t used = 0;
  std::size_t afterComma = 0;
  while (bytes < word.size()) {
    std::size_t length = charLength(word.substr(bytes));
    std::size_t columns = charWidth(word.substr(bytes), length);
    // The first character is taken even if it is wider than width; otherwise a caller cutting a
    // word piece by piece would never get on.
    if (bytes > 0 && used + columns > width) break;
    used += columns;
    bytes += length;
    // A comma that ends the whole word is not a place to cut, as nothing would follow it.
    if (word[bytes - 1] == ',' && bytes < word.size()) afterComma = bytes;
  }
  if (commaOnly) return afterComma;
  // For "ab,cd,ef" and width 7, "ab,cd,e" fits but the cut goes back to 6 bytes, "ab,cd,". A word
  // that fits whole is returned whole.
  return bytes < word.size() && afterComma > 0 ? afterComma : bytes;
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  while (!text.empty()) {
    std::size_t length = charLength(text);
    width += charWidth(text, length);
    text.remove_prefix(length);
  }
  return width;
}

std::vector<std::string> wrapLines(std::string_view text, std::size_t firstWidth,
                                   std::size_t width) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t used = 0;
  std::size_t limit = std::max<std::size_t>(firstWidth, 1);
  bool atStart = true;
  auto endLine = [&] {
    lines.push_back(std::move(current));
    current.clear();
    used = 0;
    limit = std::max<std::size_t>(width, 1);
    atStart = true;
  };
  for (std::string_view word : wordsOf(text)) {
    std::size_t columns = displayWidth(word);
    if (!atStart && used + 1 + columns <= limit) {
      current.push_back(' ');
      current.append(word);
      used += 1 + columns;
      continue;
    }
    if (!atStart) {
      // A word longer than any line starts where it stands, cut after a comma that fits.
      std::size_t front = columns > width && used + 2 <= limit
                              ? fittingFront(word, limit - used - 1, true)
                              : 0;
      if (front > 0 && displayWidth(word.substr(0, front)) <= limit - used - 1) {
        current.push_back(' ');
        current.append(word.substr(0, front));
        columns -= displayWidth(word.substr(0, front));
        word.remove_prefix(front);
      }
      endLine();
    }
    while (columns > limit) {
      std::size_t front = fittingFront(word, limit);
      current.append(word.substr(0, front));
      // Widths add up over whole characters: the rest is not measured again.
      columns -= displayWidth(word.substr(0, front));
      word.remove_prefix(front);
      endLine();
    }
    current.append(word);
    used = columns;
    atStart = false;
  }
  lines.push_back(std::move(current));
  return lines;
}

void appendWrapped(std::string& out, std::string_view text, std::string_view first,
                   std::string_view following) {
  // Capping the prefix at kTextWidth - 1 leaves at least one column for text and keeps the
  // unsigned subtraction from wrapping. A prefix of 4 columns leaves 96.
  std::vector<std::string> lines =
      wrapLines(text, kTextWidth - std::min(kTextWidth - 1, displayWidth(first)),
                kTextWidth - std::min(kTextWidth - 1, displayWidth(following)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.append(i == 0 ? first : following).append(lines[i]).push_back('\n');
  }
}

void appendTextTable(std::string& out, std::string_view indent,
                     const std::vector<std::string>& headings,
                     const std::vector<std::vector<std::string>>& rows) {
  const std::size_t count = headings.size();
  std::vector<std::size_t> natural(count, 0);
  auto measure = [&](const std::vector<std::string>& line) {
    for (std::size_t j = 0; j < line.size() && j < count; ++j) {
      natural[j] = std::max(natural[j], displayWidth(line[j]));
    }
  };
  measure(headings);
  for (const auto& row : rows) measure(row);

  // Narrow the widest columns, never below a floor, until the lines fit: the largest cap on
  // the widths that fits, found by halving.
  std::vector<std::size_t> floors(count);
  for (std::size_t j = 0; j < count; ++j) {
    // The floor is the heading's width or 12, whichever is larger, but not more than the column
    // needs: a need of 40 under a 5-wide heading gives 12, a need of 8 gives 8.
    floors[j] = std::min(natural[j], std::max<std::size_t>(displayWidth(headings[j]), 12));
  }
  auto capped = [&](std::size_t cap, std::size_t j) {
    return std::min(natural[j], std::max(cap, floors[j]));
  };
  // The sum never falls as cap grows, which the halving below relies on.
  auto total = [&](std::size_t cap) {
    std::size_t sum = displayWidth(indent);
    for (std::size_t j = 0; j < count; ++j) sum += 2 + capped(cap, j);
    return sum;
  };
  std::size_t widest = count == 0 ? 0 : *std::max_element(natural.begin(), natural.end());
  std::size_t cap = widest;
  if (total(widest) > kTextWidth) {
    // A cap of 0 stands for every column at its floor. If even that is too wide, low stays 0 and
    // the lines pass kTextWidth. Otherwise low ends as the largest cap that fits: with indent 4,
    // short headings and needs of 90 and 20, that is 72, as 4 + 2 + 72 + 2 + 20 = 100.
    std::size_t low = 0;
    std::size_t high = widest;  // total(high) is too wide
    while (low + 1 < high) {
      std::size_t middle = low + (high - low) / 2;
      (total(middle) <= kTextWidth ? low : high) = middle;
    }
    cap = low;
  }
  std::vector<std::size_t> widths(count);
  for (std::size_t j = 0; j < count; ++j) widths[j] = capped(cap, j);

  auto appendLine = [&](const std::vector<std::string>& line) {
    std::vector<std::vector<std::string>> cells;
    std::size_t height = 1;
    for (std::size_t j = 0; j < line.size() && j < count; ++j) {
      cells.push_back(wrapLines(line[j], widths[j], widths[j]));
      height = std::max(height, cells.back().size());
    }
    for (std::size_t k = 0; k < height; ++k) {
      std::string text(indent);
      for (std::size_t j = 0; j < cells.size(); ++j) {
        // A cell with fewer lines than the tallest gives empty pieces, still padded, so that the
        // columns to its right stay in place.
        std::string_view piece = k < cells[j].size() ? std::string_view(cells[j][k]) : "";
        text.append("  ").append(piece);
        // The minimum guards against a piece wider than its column, as when a two-column character
        // stands in a column of one; the unsigned difference would wrap.
        if (j + 1 < cells.size())
          text.append(widths[j] - std::min(widths[j], displayWidth(piece)), ' ');
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out.append(text).push_back('\n');
    }
  };
  appendLine(headings);
  for (const auto& row : rows) appendLine(row);
}

}  // namespace lossless
