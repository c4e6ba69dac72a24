// How the two readings of a line are written in a warning.
#include "slips/slip_text.hpp"

#include <vector>

#include "input/encoding.hpp"
#include "input/name_display.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Text is cut after about this many bytes.
constexpr std::size_t kShownBytes = 160;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The names readInput finds in a list, enough of them to be shown.
std::vector<std::string_view> strictNames(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty() && names.size() <= kShownBytes) names.push_back(nextToken(list));
  return names;
}

std::string roleWord(LineRole role) {
  return role == LineRole::Schema ? "the schema" : "the dependency";
}

// Sides joined by " -> " after the role word; an empty side shows as nothing.
std::string joinSides(std::string out, std::span<const std::string> sides) {
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (i > 0) out += " ->";
    if (!sides[i].empty()) out += " " + sides[i];
  }
  return out;
}

// Sides joined by their arrows, "->" or "->>": "the multivalued dependency A ->> B",
// "the dependencies A -> B ->> C".
std::string multivaluedDependencies(std::span<const std::string> sides,
                                    const std::vector<bool>& multivalued) {
  std::string out = sides.size() > 2 ? "the dependencies" : "the multivalued dependency";
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (i > 0) out += i - 1 < multivalued.size() && multivalued[i - 1] ? " ->>" : " ->";
    if (!sides[i].empty()) out += " " + sides[i];
  }
  return out;
}

}  // namespace

std::string shownNames(std::span<const std::string_view> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    if (out.size() > kShownBytes) return out += kEllipsis;
    std::string_view name = names[i];
    if (name.size() <= kShownBytes) {
      out += displayName(name);
      continue;
    }
    std::size_t cut = kShownBytes;
    while (cut > 0 && utf8CharLength(name.substr(cut)) == 0) --cut;
    out += displayName(name.substr(0, cut));
    out += kEllipsis;
  }
  return out;
}

std::string shownNames(const PlacedNames& names) {
  std::vector<std::string_view> shown;
  for (std::size_t i = 0; i < names.size() && i <= kShownBytes; ++i) shown.push_back(names[i]);
  return shownNames(shown);
}

std::string strictReading(std::string_view line, LineRole role) {
  if (role == LineRole::Schema) {
    std::string names = shownNames(strictNames(line));
    return names.empty() ? "no schema" : "the schema " + names;
  }
  DependencyText parts = splitAtArrow(line);
  std::vector<std::string> sides = {shownNames(strictNames(parts.lhs))};
  if (parts.lhs.size() == line.size()) return joinSides(roleWord(role), sides) + " (no arrow)";
  sides.push_back(shownNames(strictNames(parts.rhs)));
  return joinSides(roleWord(role), sides);
}

std::string lenientReading(const LineLayout& line, const NameLists& lists) {
  std::vector<std::string> sides;
  for (std::uint32_t i = 0; i < line.listCount; ++i) {
    sides.push_back(shownNames(lists.list(line.firstList + i)));
  }
  if (line.lenientRole == LineRole::Schema) {
    return sides.empty() || sides[0].empty() ? "no schema" : "the schema " + sides[0];
  }
  std::vector<bool> multivalued;
  if (line.slips & kMultivaluedSlip) multivalued = multivaluedArrows(line.meant(lists.text()));
  if (!multivalued.empty()) return multivaluedDependencies(sides, multivalued);
  std::string out = joinSides(line.listCount > 2 ? "the dependencies" : "the dependency", sides);
  return line.listCount == 1 ? out + " (no arrow)" : out;
}

}  // namespace lossless
