// Profilers' listings of one dependency a line: Desbordante's and FDTool's FD_Info file.
#include <vector>

#include "input/profile_formats.hpp"

namespace lossless {

namespace {

// Names separated by runs of blanks: "Course Classroom".
void namesByBlanks(std::string_view list, std::vector<std::string_view>& names) {
  names.clear();
  while (true) {
    list = trimSpaces(list);
    if (list.empty()) return;
    std::size_t end = list.find_first_of(" \t");
    names.push_back(list.substr(0, end));
    if (end == std::string_view::npos) return;
    list.remove_prefix(end);
  }
}

// Names separated by ",", each trimmed of the blanks after the comma: "Hour, Room".
void namesByCommas(std::string_view list, std::vector<std::string_view>& names) {
  names.clear();
  if (trimSpaces(list).empty()) return;
  while (true) {
    std::size_t comma = list.find(',');
    names.push_back(trimSpaces(list.substr(0, comma)));
    if (comma == std::string_view::npos) return;
    list.remove_prefix(comma + 1);
  }
}

// The list in the brackets that open text ("[A B] -> C", "{A, B} -> {C}"); text goes on after
// the closing bracket. False when text does not start with open or never closes it.
bool takeBracketed(std::string_view& text, char open, char close, std::string_view& inside) {
  text = trimSpaces(text);
  if (!text.starts_with(open)) return false;
  std::size_t end = text.find(close);
  if (end == std::string_view::npos) return false;
  inside = text.substr(1, end - 1);
  text.remove_prefix(end + 1);
  return true;
}

// The arrow after a left side: "->" or "->>" (multivalued); false when there is none.
bool takeArrow(std::string_view& text, bool& multivalued) {
  text = trimSpaces(text);
  if (!text.starts_with("->")) return false;
  text.remove_prefix(2);
  multivalued = text.starts_with('>');
  if (multivalued) text.remove_prefix(1);
  text = trimSpaces(text);
  return true;
}

}  // namespace

void readDesbordante(std::string_view text, ProfileBuilder& out) {
  ProfileLines lines(text);
  std::string_view line;
  std::vector<std::string_view> lhs, rhs;
  while (lines.next(line)) {
    std::string_view rest = line;
    std::string_view inside;
    bool multivalued = false;
    if (!takeBracketed(rest, '[', ']', inside) || !takeArrow(rest, multivalued) || rest.empty()) {
      throw ProfileError(lines.number(), "a line that is not [A B] -> C");
    }
    namesByBlanks(inside, lhs);
    if (multivalued) {
      namesByBlanks(rest, rhs);
    } else {
      rhs.assign(1, rest);  // one column, taken whole
    }
    out.add(lines.number(), lhs, rhs, multivalued);
  }
}

void readFdTool(std::string_view text, ProfileBuilder& out) {
  enum class Part { Header, Dependencies, Other };
  Part part = Part::Header;
  ProfileLines lines(text);
  std::string_view line;
  std::vector<std::string_view> lhs, rhs;
  while (lines.next(line)) {
    std::string_view trimmed = trimSpaces(line);
    if (trimmed == "Functional Dependencies:") {
      part = Part::Dependencies;
      continue;
    }
    if (trimmed == "Equivalences:" || trimmed == "Keys:") {
      part = Part::Other;  // read for nothing
      continue;
    }
    if (part == Part::Other) continue;
    if (part == Part::Header) {
      if (trimmed.find(':') == std::string_view::npos) {
        throw ProfileError(lines.number(),
                           "a line before \"Functional Dependencies:\" that is not label: value");
      }
      continue;
    }
    std::string_view rest = trimmed;
    std::string_view left, right;
    bool multivalued = false;
    if (!takeBracketed(rest, '{', '}', left) || !takeArrow(rest, multivalued) ||
        !takeBracketed(rest, '{', '}', right) || !trimSpaces(rest).empty()) {
      throw ProfileError(lines.number(), "a line that is not {A, B} -> {C}");
    }
    namesByCommas(left, lhs);
    namesByCommas(right, rhs);
    out.add(lines.number(), lhs, rhs, multivalued);
  }
}

}  // namespace lossless
