// The lenient reading of one line: arrows, brackets and names.
#include "input/lenient_names.hpp"

#include <algorithm>

#include "input/lenient_lines.hpp"

namespace lossless {

namespace {

bool isSeparator(char c) { return c == ',' || c == ';'; }

constexpr std::string_view kSeparators = ",;{}";

// side without blanks, "," and ";" at either end.
std::string_view trimSeparators(std::string_view side, std::uint16_t& slips) {
  while (true) {
    if (std::size_t length = blankAtFront(side)) {
      slips |= kSpaceSlip;
      side.remove_prefix(length);
    } else if (std::size_t back = blankAtBack(side)) {
      slips |= kSpaceSlip;
      side.remove_suffix(back);
    } else if (!side.empty() && isSeparator(side.front())) {
      // A leading separator gives readInput an empty name.
      slips |= kSeparatorSlip;
      side.remove_prefix(1);
    } else if (!side.empty() && isSeparator(side.back())) {
      side.remove_suffix(1);
    } else {
      return side;
    }
  }
}

// The list inside brackets that close the side, when what stands before them
// may be dropped: nothing, or on a schema line a name followed by "=" or ":".
bool unwrapBrackets(std::string_view& side, bool arrowless) {
  if (side.empty()) return false;
  char opener = 0;
  switch (side.back()) {
    case ')':
      opener = '(';
      break;
    case ']':
      opener = '[';
      break;
    case '}':
      opener = '{';
      break;
    default:
      return false;
  }
  std::size_t open = side.find(opener);
  if (open == std::string_view::npos) return false;
  std::string_view prefix = trimBlanks(side.substr(0, open));
  if (!prefix.empty() && (prefix.back() == '=' || prefix.back() == ':')) {
    prefix = trimBlanks(prefix.substr(0, prefix.size() - 1));
  }
  bool droppable =
      arrowless ? std::none_of(prefix.begin(), prefix.end(), isSeparator) : prefix.empty();
  if (!droppable) return false;
  side = side.substr(open + 1, side.size() - open - 2);
  return true;
}

}  // namespace

void splitAtArrows(std::string_view line, std::vector<std::string_view>& sides,
                   std::uint16_t& slips) {
  sides.clear();
  while (true) {
    ArrowMatch arrow = findArrow(line);
    if (arrow.position == std::string_view::npos) break;
    if (!arrow.plain || !sides.empty()) slips |= kArrowSlip;
    if (arrow.multivalued) slips |= kMultivaluedSlip;
    sides.push_back(line.substr(0, arrow.position));
    line.remove_prefix(arrow.position + arrow.length);
  }
  sides.push_back(line);
}

std::string_view unwrapSide(std::string_view side, bool arrowless, std::uint16_t& slips) {
  while (true) {
    side = trimSeparators(side, slips);
    if (!unwrapBrackets(side, arrowless)) {
      auto isBrace = [](char c) { return c == '{' || c == '}'; };
      if (side.empty() || (!isBrace(side.front()) && !isBrace(side.back()))) return side;
      if (isBrace(side.front())) side.remove_prefix(1);
      if (!side.empty() && isBrace(side.back())) side.remove_suffix(1);
    }
    slips |= kBracketsSlip;
  }
}

bool holdsNoName(std::string_view line) {
  std::uint16_t slips = 0;
  std::string_view side = unwrapSide(line, true, slips);
  while (!side.empty()) {
    if (std::size_t blank = blankAtFront(side)) {
      side.remove_prefix(blank);
    } else if (kSeparators.find(side[0]) != std::string_view::npos) {
      side.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

bool holdsNamesWithBlanks(std::string_view side) {
  std::size_t names = 0;
  bool blankInside = false;
  while (!side.empty()) {
    std::size_t end = std::min(side.find_first_of(kSeparators), side.size());
    std::string_view name = trimBlanks(side.substr(0, end));
    side.remove_prefix(std::min(end + 1, side.size()));
    if (name.empty()) continue;
    ++names;
    blankInside = blankInside || name.find(' ') != std::string_view::npos;
  }
  return names >= 2 && blankInside;
}

std::size_t countNameStarts(std::string_view side) {
  std::size_t starts = 0;
  bool inName = false;
  for (char c : side) {
    bool between = c == ' ' || c == '\t' || kSeparators.find(c) != std::string_view::npos;
    if (!between && !inName) ++starts;
    inName = !between;
  }
  return starts;
}

void appendNames(std::string_view side, bool blanksSeparate, NameLists& lists,
                 std::uint16_t& slips) {
  auto add = [&](std::string_view name) {
    if (!name.empty()) lists.add(name);
  };
  while (!side.empty()) {
    std::size_t end = std::min(side.find_first_of(kSeparators), side.size());
    if (end < side.size() && side[end] == ';') slips |= kSeparatorSlip;
    if (end < side.size() && (side[end] == '{' || side[end] == '}')) slips |= kBracketsSlip;
    std::string_view piece = side.substr(0, end);
    side.remove_prefix(std::min(end + 1, side.size()));
    if (piece.empty()) slips |= kSeparatorSlip;  // ",," gives readInput an empty name
    std::string_view trimmed = trimBlanks(piece);
    if (trimmed.size() != piece.size()) slips |= kSpaceSlip;
    if (!blanksSeparate) {
      add(trimmed);
      continue;
    }
    // Runs of blanks inside the piece separate names too.
    std::size_t start = 0;
    for (std::size_t i = 0; i < trimmed.size();) {
      if (std::size_t blank = blankAtFront(trimmed.substr(i))) {
        slips |= kSeparatorSlip;
        add(trimmed.substr(start, i - start));
        i += blank;
        start = i;
      } else {
        ++i;
      }
    }
    add(trimmed.substr(start));
  }
  lists.endList();
}

}  // namespace lossless
