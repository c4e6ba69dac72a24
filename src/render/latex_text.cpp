// LaTeX escaping, symbols and sections.
#include "render/latex_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "explain/wording.hpp"
#include "input/encoding.hpp"

namespace lossless {

namespace {

// Characters of U+00A0 to U+017F that inputenc's utf8 with T1 does not print.
constexpr std::array<char32_t, 9> kNotInT1 = {0x126, 0x127, 0x138, 0x13F, 0x140,
                                              0x149, 0x166, 0x167, 0x17F};
// Windows-1250's other characters, which it does print (through textcomp).
constexpr std::array<char32_t, 22> kPrinted = {
    0x02C7, 0x02D8, 0x02D9, 0x02DB, 0x02DD, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C,
    0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};

struct MathSymbol {
  char32_t codePoint;
  std::string_view latex;
};
constexpr std::array<MathSymbol, 7> kMath = {{{0x2205, "$\\emptyset$"},
                                              {0x2229, "$\\cap$"},
                                              {0x222A, "$\\cup$"},
                                              {0x2212, "$-$"},
                                              {0x2192, "$\\rightarrow$"},
                                              {0x21D2, "$\\Rightarrow$"},
                                              {0x207A, "\\textsuperscript{+}"}}};

// Inside U+00A0 to U+017F a character prints unless kNotInT1 lists it; outside that range it
// prints only if kPrinted lists it. So 0x126 gives false, 0x20AC true and 0x4E2D false.
bool printed(char32_t c) {
  if (c >= 0xA0 && c <= 0x17F) {
    return std::find(kNotInT1.begin(), kNotInT1.end(), c) == kNotInT1.end();
  }
  return std::find(kPrinted.begin(), kPrinted.end(), c) != kPrinted.end();
}

// Expects exactly one whole UTF-8 sequence of 2, 3 or 4 bytes: any other size lands in the default
// case, which reads four bytes unchecked. The masks strip the marker bits: E2 88 85 gives 0x2000,
// 0x200 and 0x5, together 0x2205.
char32_t decode(std::string_view bytes) {
  auto byte = [&](std::size_t i) {
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended where char
    // is signed.
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  switch (bytes.size()) {
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

// Here digits is a minimum, filled up with zeros: prefix "x", value 9 and 2 digits print as \x09.
// The callers pass a byte or a decoded character, at most six hex digits, which the buffer holds.
std::string visible(std::string_view prefix, unsigned long value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*lX", digits, value);
  return "\\textbackslash{}" + std::string(prefix) + buffer;
}

// '!' and '?' can open a ligature (with a following backquote) but not end one, so ligatureEnd
// leaves them out. Not every pair the two functions accept is a ligature; the empty group put
// between such a pair prints nothing.
bool ligatureStart(char c) {
  return std::string_view("-<>,'`!?").find(c) != std::string_view::npos;
}
bool ligatureEnd(char c) { return std::string_view("-<>,'`").find(c) != std::string_view::npos; }

}  // namespace

std::string shortened(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\u2026";
}

namespace {

// The widths a wide table's columns are planned with, in ems of the body's 10pt type: the
// line (A4 less 2cm margins, 483pt), what a column adds around its text (two \tabcolsep),
// a character (Computer Modern's average letter, rounded up), and the narrowest wrapped column,
// which holds the longest piece a cell cannot break (8 characters; a W is 1.03em).
constexpr double kLineEms = 48;
constexpr double kColumnSeparationEms = 1.2;
constexpr double kCharacterEms = 0.55;
constexpr double kNarrowestWrappedEms = 8.5;
// A wrapped cell takes this many times the lines its text would fill; a part of a table at most
// kPartLines lines (a page holds 60).
constexpr double kRaggedLines = 1.3;
constexpr double kPartLines = 40;

std::size_t characters(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes.size(); ++count) {
    i += std::max<std::size_t>(1, utf8CharLength(bytes.substr(i)));
  }
  return count;
}

// An em width as LaTeX reads it whatever the locale: "8.5em".
std::string emWidth(double ems) {
  auto tenths = static_cast<unsigned long>(ems * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "em";
}

void appendTable(std::string& out, const DocTable& table) {
  // Each column's width as one line; a table wider than the line wraps its widest columns, all
  // to one width, the widest that lets the whole table fit (at least kNarrowestWrappedEms).
  std::size_t count = table.headings.size();
  std::vector<double> widths(count, 0);
  auto measure = [&](const std::vector<std::string>& line) {
    for (std::size_t j = 0; j < line.size() && j < count; ++j) {
      double ems = static_cast<double>(characters(shortened(line[j], kLongestCell))) *
                   kCharacterEms;
      widths[j] = std::max(widths[j], ems);
    }
  };
  measure(table.headings);
  for (const auto& row : table.rows) measure(row);
  double room = kLineEms - kColumnSeparationEms * static_cast<double>(count);
  std::vector<double> sorted = widths;
  std::sort(sorted.begin(), sorted.end());
  double wrapped = 0;  // the wrapped columns' width; 0: none wrapped
  double narrower = 0;  // the total of the columns narrower than sorted[k]
  for (std::size_t k = 0; k < count; ++k) {
    double share = (room - narrower) / static_cast<double>(count - k);
    if (share < sorted[k]) {
      wrapped = std::max(share, kNarrowestWrappedEms);
      break;
    }
    narrower += sorted[k];
  }
  std::string spec;
  for (double width : widths) {
    spec.append(wrapped > 0 && width > wrapped
                    ? ">{\\raggedright\\arraybackslash}p{" + emWidth(wrapped) + "}"
                    : "l");
  }
  // The lines a row takes, its wrapped cells' text over their width (with what ragged lines
  // leave), so that the table is set in parts, each with the headings, that each fit a page.
  auto lines = [&](const std::vector<std::string>& cells) {
    double most = 1;
    for (std::size_t j = 0; j < cells.size() && j < count && wrapped > 0; ++j) {
      if (widths[j] <= wrapped) continue;
      double ems = static_cast<double>(characters(shortened(cells[j], kLongestCell))) *
                   kCharacterEms;
      most = std::max(most, std::ceil(ems * kRaggedLines / wrapped));
    }
    return most;
  };
  auto appendRow = [&](const std::vector<std::string>& cells, bool bold) {
    for (std::size_t j = 0; j < count; ++j) {
      if (j > 0) out.append(" & ");
      if (j >= cells.size()) continue;
      std::string cell = latexCellText(shortened(cells[j], kLongestCell));
      out.append(bold ? "\\textbf{" + cell + "}" : cell);
    }
    out.append(" \\\\\n");
  };
  auto begin = [&] {
    out.append("\\begin{fitwidth}\n\\begin{tabular}{").append(spec).append("}\n\\hline\n");
    appendRow(table.headings, true);
    out.append("\\hline\n");
  };
  auto end = [&] { out.append("\\hline\n\\end{tabular}\n\\end{fitwidth}\n\n"); };
  begin();
  double headingLines = lines(table.headings), filled = headingLines;
  for (const auto& row : table.rows) {
    double rowLines = lines(row);
    if (filled > headingLines && filled + rowLines > kPartLines) {
      end();
      begin();
      filled = headingLines;
    }
    appendRow(row, false);
    filled += rowLines;
  }
  end();
}

}  // namespace

namespace {

// A word longer than this many bytes (a long name, not a word of a sentence) may break
// across lines, every kBreakEvery characters, as TeX would not break it at all.
struct WordBreaks {
  std::size_t longWord;
  std::size_t every;
  std::string_view mark;  // the break, a comment ending the source's line
  bool afterComma;        // a long word also after each of its commas (a list of names)
};
constexpr WordBreaks kParagraphBreaks{24, 12, "\\allowbreak{}%\n", false};
// A wrapped table cell is a narrow column: its long words (a list of names, a word of a
// witness) break more often, so no piece is wider than the column, but only where they must:
// a word within a line is kept whole.
constexpr WordBreaks kCellBreaks{8, 6, "\\penalty100{}%\n", true};
// A line of the source longer than this ends at its next space: TeX reads a line whole into a
// buffer of limited size.
constexpr std::size_t kLongLine = 200;

// The escaper; with marked, the subscript marks of symbolMarked become \textsubscript, else
// they are control bytes like any other, written visibly.
std::string escapeLatex(std::string_view text, bool marked,
                        const WordBreaks& breaks = kParagraphBreaks) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t run = 0;         // characters since the last space or break
  bool longWord = false;       // the word at i is long
  std::size_t lineStart = 0;   // where the output's line began
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\n') {
      run = 0;
      longWord = false;
      if (c == '\n') lineStart = out.size() + 1;
    } else if (!marked || (c != kSubscriptStart && c != kSubscriptEnd)) {
      if (run == 0 && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
        std::size_t end = text.find_first_of(" \n", i);
        longWord = (end == std::string_view::npos ? text.size() : end) - i > breaks.longWord;
      }
      if (longWord && run == breaks.every) {
        // The comment's line end keeps the source's lines short and adds no space.
        out.append(breaks.mark);
        lineStart = out.size();
        run = 0;
      }
      ++run;
    }
    if (u >= 0x80) {
      std::size_t length = utf8CharLength(text.substr(i));
      if (length == 0) {
        out.append(visible("x", u, 2));
        ++i;
        continue;
      }
      char32_t point = decode(text.substr(i, length));
      auto math = std::find_if(kMath.begin(), kMath.end(),
                               [&](const MathSymbol& m) { return m.codePoint == point; });
      if (math != kMath.end()) {
        out.append(math->latex);
      } else if (printed(point)) {
        out.append(text.substr(i, length));
      } else {
        out.append(visible("u", point, point > 0xFFFF ? 6 : 4));
      }
      i += length;
      continue;
    }
    switch (c) {
      case '\\':
        out.append("\\textbackslash{}");
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        out.push_back('\\');
        out.push_back(c);
        break;
      case '^':
        out.append("\\textasciicircum{}");
        break;
      case '~':
        out.append("\\textasciitilde{}");
        break;
      default:
        if (marked && c == kSubscriptStart) {
          out.append("\\textsubscript{");
        } else if (marked && c == kSubscriptEnd) {
          out.push_back('}');
        } else if (u < 0x20 && c != '\n') {
          out.append(visible("x", u, 2));
        } else if (c == ' ' && i > 0 && text[i - 1] == ' ') {
          out.append("\\ ");  // LaTeX would run the spaces into one
        } else if (c == ' ' && out.size() - lineStart > kLongLine && !out.ends_with('\n') &&
                   (i + 1 == text.size() || text[i + 1] != ' ')) {
          out.push_back('\n');  // the same space to TeX
          lineStart = out.size();
        } else if (c == ',' && longWord && breaks.afterComma && i + 1 < text.size()) {
          out.append(",\\allowbreak{}");
          run = 0;
        } else {
          out.push_back(c);
          if (ligatureStart(c) && i + 1 < text.size() && ligatureEnd(text[i + 1])) out.append("{}");
        }
    }
    ++i;
  }
  return out;
}

}  // namespace

std::string latexText(std::string_view text) { return escapeLatex(text, false); }

std::string latexCellText(std::string_view text) {
  return escapeLatex(text, false, kCellBreaks);
}
std::string latexLines(std::string_view text, std::size_t width) {
  if (width == 0 || characters(text) <= width) return latexText(text);
  std::vector<std::string> lines(1);
  std::size_t filled = 0;  // characters on the last line
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    std::size_t size = characters(word);
    if (filled > 0 && filled + 1 + size <= width) {
      lines.back().append(" ").append(word);
      filled += 1 + size;
      continue;
    }
    if (filled > 0) lines.emplace_back();
    // A long word on lines of its own, width characters each.
    std::size_t i = 0, counted = 0;
    for (; i < word.size(); ++counted) {
      if (counted == width) {
        lines.back().append(word.substr(0, i));
        lines.emplace_back();
        word.remove_prefix(i);
        i = 0;
        counted = 0;
      }
      i += std::max<std::size_t>(1, utf8CharLength(word.substr(i)));
    }
    lines.back().append(word);
    filled = counted;
  }
  std::string out = "\\begin{tabular}[b]{@{}l@{}}";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.append(i > 0 ? "\\\\" : "").append(latexText(lines[i]));
  }
  return out.append("\\end{tabular}");
}


std::string latexMarkedText(std::string_view text) { return escapeLatex(text, true); }

std::string latexSymbol(const TableauCell& cell) { return latexMarkedText(symbolMarked(cell)); }

void appendSectionLatex(std::string& out, const DocSection& section) {
  out.append("\\section*{").append(latexText(section.heading)).append("}\n\n");
  for (const DocBlock& block : section.blocks) {
    switch (block.kind) {
      case DocBlock::Kind::Paragraph:
        out.append(latexText(block.text)).append("\n\n");
        break;
      case DocBlock::Kind::List:
        // LaTeX reports an error for an itemize without an \item, so an empty list writes nothing.
        if (block.items.empty()) break;
        out.append("\\begin{itemize}\n");
        for (const auto& item : block.items)
          out.append("\\item ").append(latexText(item)).append("\n");
        out.append("\\end{itemize}\n\n");
        break;
      case DocBlock::Kind::Table:
        appendTable(out, block.table);
        break;
    }
  }
}

}  // namespace lossless
