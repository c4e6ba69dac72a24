// The lenient reading of one line: arrows, brackets and names.
#include "input/lenient_names.hpp"

#include <algorithm>

#include "input/lenient_lines.hpp"

namespace lossless {

namespace {

bool isSeparator(char c) { return c == ',' || c == ';'; }

// ",", ";", "{" and "}" separate names.
bool isNameSeparator(char c) { return c == ',' || c == ';' || c == '{' || c == '}'; }

// Where the first separator stands in text, or its size. A plain loop: find_first_of looks
// each byte up in the set by a call.
std::size_t separatorAt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !isNameSeparator(text[i])) ++i;
  return i;
}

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

bool isOpener(char c) { return c == '{' || c == '(' || c == '['; }

// What a label ("F", "Functional dependencies") never holds.
constexpr std::string_view kNotInLabel = ",;{}()[]\":=";

// Where the label of a schema ends: after "R =", "R :=", "R1:" and the blanks that follow,
// when side starts with one word (no blank, nothing of kNotInLabel) then "=" or ":=", or ":"
// and a blank, and something follows; 0 when it does not.
std::size_t labelEnd(std::string_view side) {
  std::size_t mark = 0;
  while (mark < side.size() && side[mark] != ':' && side[mark] != '=') ++mark;
  if (mark == side.size()) return 0;
  std::string_view label = trimBlanks(side.substr(0, mark));
  if (label.empty() || label.find_first_of(kNotInLabel) != std::string_view::npos) return 0;
  for (std::string_view rest = label; !rest.empty(); rest.remove_prefix(1)) {
    if (blankAtFront(rest) != 0) return 0;
  }
  std::size_t end = mark + 1;
  if (side[mark] == ':' && side.substr(end).starts_with('=')) {
    ++end;
  } else if (side[mark] == ':' && blankAtFront(side.substr(end)) == 0) {
    return 0;
  }
  while (std::size_t blank = blankAtFront(side.substr(end))) end += blank;
  if (end == side.size() || side[end] == '=' || side[end] == ':') return 0;
  // "F = {" alone is a heading, not a label before names.
  if (std::string_view rest = trimBlanks(side.substr(end)); rest.size() == 1 && isOpener(rest[0])) {
    return 0;
  }
  return end;
}

// Where the bracket that opens at side[open] closes, or npos.
std::size_t closingBracket(std::string_view side, std::size_t open) {
  std::size_t depth = 0;
  for (std::size_t i = open; i < side.size(); ++i) {
    if (isOpener(side[i])) ++depth;
    if (side[i] == ')' || side[i] == ']' || side[i] == '}') {
      if (depth == 0) return std::string_view::npos;
      if (--depth == 0) return i;
    }
  }
  return std::string_view::npos;
}

// True when the item is a labelled schema: a word and brackets closing the item, "R1(A,B)",
// or a label and names, "R1 = ABC".
bool isLabelledSchema(std::string_view item) {
  if (labelEnd(item) != 0) return true;
  std::size_t open = 0;
  while (open < item.size() && !isOpener(item[open])) ++open;
  if (open == 0 || open == item.size()) return false;
  std::string_view name = item.substr(0, open);
  if (name.find_first_of(kNotInLabel) != std::string_view::npos || trimBlanks(name) != name) {
    return false;
  }
  return closingBracket(item, open) == item.size() - 1;
}

bool isCapitalRun(std::string_view item) {
  bool seen[26] = {};
  for (char c : item) {
    if (c < 'A' || c > 'Z' || seen[c - 'A']) return false;
    seen[c - 'A'] = true;
  }
  return !item.empty();
}

// The left side without a label before it: "F = {A" is "{A", "F: A" is "A". Only before a
// brace or on a line of several dependencies: the reading writes neither, so a name it writes
// out ("F: x" where names hold blanks) is never taken for a label when read again.
std::string_view withoutLabel(std::string_view side, bool several, std::uint16_t& slips) {
  std::size_t mark = 0;
  while (mark < side.size() && side[mark] != ':' && side[mark] != '=') ++mark;
  if (mark == side.size()) return side;
  std::string_view label = trimBlanks(side.substr(0, mark));
  if (label.empty() || label.find_first_of(kNotInLabel) != std::string_view::npos) return side;
  std::string_view after = side.substr(mark + 1);
  if (side[mark] == ':' && after.starts_with('=')) after.remove_prefix(1);
  if (after.empty() || (blankAtFront(after) == 0 && !isOpener(after.front()))) return side;
  std::string_view rest = after;
  // The blanks after the label go with it.
  while (std::size_t blank = blankAtFront(rest)) rest.remove_prefix(blank);
  if (!several && !rest.starts_with('{')) return side;
  slips |= kBracketsSlip;
  return rest;
}

// Where the text between two arrows is cut: [start, end) is dropped, what
// stands before it is a right side and what follows the next left side. start
// is npos when there is nowhere to cut.
struct Cut {
  std::size_t start = std::string_view::npos;
  std::size_t end = std::string_view::npos;
};

Cut nextLeftSide(std::string_view middle) {
  std::string_view text = trimBlanks(middle);
  auto front = static_cast<std::size_t>(text.data() - middle.data());
  // The blanks beside the cut go with it: they separate dependencies, not names.
  auto at = [&](std::size_t i, std::size_t length) {
    std::size_t start = i;
    while (std::size_t blank = blankAtBack(text.substr(0, start))) start -= blank;
    std::size_t end = i + length;
    while (std::size_t blank = blankAtFront(text.substr(end))) end += blank;
    return Cut{front + start, front + end};
  };
  if (std::size_t semicolon = text.find(';'); semicolon != std::string_view::npos) {
    return at(semicolon, 1);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',') continue;
    bool blankBefore = i > 0 && blankAtBack(text.substr(0, i)) > 0;
    bool blankAfter = blankAtFront(text.substr(i + 1)) > 0;
    if (blankBefore || blankAfter) return at(i, 1);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::size_t blank = blankAtFront(text.substr(i))) return at(i, blank);
  }
  if (std::size_t comma = text.find(','); comma != std::string_view::npos) return at(comma, 1);
  return {};
}

}  // namespace

void splitDependencies(std::string_view line, std::vector<std::string_view>& sides,
                       std::uint16_t& slips) {
  sides.clear();
  ArrowMatch arrow = findArrow(line);
  if (arrow.position == std::string_view::npos) {
    sides.push_back(line);
    return;
  }
  if (!arrow.plain) slips |= kArrowSlip;
  if (arrow.multivalued) slips |= kMultivaluedSlip;
  std::string_view rest = line.substr(arrow.position + arrow.length);
  bool several = findArrow(rest).position != std::string_view::npos;
  std::string_view lhs = withoutLabel(line.substr(0, arrow.position), several, slips);
  while (true) {
    ArrowMatch next = findArrow(rest);
    sides.push_back(lhs);
    if (next.position == std::string_view::npos) {
      sides.push_back(rest);
      return;
    }
    if (!next.plain) slips |= kArrowSlip;
    if (next.multivalued) slips |= kMultivaluedSlip;
    std::string_view middle = rest.substr(0, next.position);
    Cut cut = nextLeftSide(middle);
    if (cut.start == std::string_view::npos) {
      slips |= kArrowSlip;  // a chain
      sides.push_back(middle);
      lhs = middle;
    } else {
      slips |= kListSlip;
      sides.push_back(middle.substr(0, cut.start));
      lhs = middle.substr(cut.end);
    }
    rest.remove_prefix(next.position + next.length);
  }
}

void splitSchemas(std::string_view line, std::vector<std::string_view>& sides,
                  std::uint16_t& slips) {
  sides.assign(1, line);
  std::string_view inner = trimBlanks(line);
  bool named = false;  // "R = {...}": a label names the list, a relation's or a decomposition's
  if (std::size_t label = labelEnd(inner); label != 0 && isOpener(inner[label])) {
    inner.remove_prefix(label);
    named = true;
  }
  bool braced = false;
  if (!inner.empty() && isOpener(inner.front()) && closingBracket(inner, 0) == inner.size() - 1) {
    braced = inner.front() == '{';
    inner = trimBlanks(inner.substr(1, inner.size() - 2));
  }
  std::vector<std::string_view> items;
  std::size_t depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= inner.size(); ++i) {
    if (i < inner.size() && isOpener(inner[i])) ++depth;
    if (i < inner.size() && (inner[i] == ')' || inner[i] == ']' || inner[i] == '}') && depth > 0) {
      --depth;
    }
    if (i == inner.size() || (depth == 0 && isSeparator(inner[i]))) {
      std::string_view item = trimBlanks(inner.substr(start, i - start));
      if (!item.empty()) items.push_back(item);
      start = i + 1;
    }
  }
  if (items.size() < 2) return;
  bool labelled = std::all_of(items.begin(), items.end(), isLabelledSchema);
  // Runs of letters in bare braces are schemas when they share a letter, as the parts of a
  // decomposition do ({ABC, CDE}); "R = {ID, NAME}" or "{ID, NAME}" is one relation's names.
  bool letters = braced && !named && std::all_of(items.begin(), items.end(), isCapitalRun) &&
                 std::any_of(items.begin(), items.end(),
                             [](std::string_view item) { return item.size() > 1; });
  if (letters) {
    bool shared = false;
    bool seen[26] = {};
    for (std::string_view item : items) {
      for (char c : item) shared = shared || seen[c - 'A'];
      for (char c : item) seen[c - 'A'] = true;
    }
    letters = shared;
  }
  if (!labelled && !letters) return;
  slips |= kSchemaListSlip;
  sides = std::move(items);
}

bool isHeading(std::string_view line) {
  // Judged on the line as it would be read, so that no schema the reading writes out reads
  // as a heading again ("R1(F:)" gives the name F:).
  std::uint16_t slips = 0;
  std::string_view text = unwrapSide(line, true, slips);
  if (!text.empty() && isOpener(text.back())) text = trimBlanks(text.substr(0, text.size() - 1));
  if (text.empty() || (text.back() != ':' && text.back() != '=')) return false;
  text.remove_suffix(1);
  if (text.ends_with(':')) text.remove_suffix(1);
  text = trimBlanks(text);
  return !text.empty() && text.find_first_of(kNotInLabel) == std::string_view::npos;
}

std::string_view unwrapSide(std::string_view side, bool arrowless, std::uint16_t& slips) {
  while (true) {
    side = trimSeparators(side, slips);
    if (std::size_t label = arrowless ? labelEnd(side) : 0; label != 0) {
      side.remove_prefix(label);
    } else if (!unwrapBrackets(side, arrowless)) {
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
    } else if (isNameSeparator(side[0])) {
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
    std::size_t end = separatorAt(side);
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
    bool between = c == ' ' || c == '\t' || isNameSeparator(c);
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
    std::size_t end = separatorAt(side);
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
      // Only these bytes start a blank; the rest are passed over without a closer look.
      char c = trimmed[i];
      if (c != ' ' && c != '\t' && c != '\xC2' && c != '\xEF') {
        ++i;
      } else if (std::size_t blank = blankAtFront(trimmed.substr(i))) {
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
