// How the two readings of a line are written in a warning.
#include "slips/slip_text.hpp"

#include <algorithm>
#include <vector>

#include "i18n/translate.hpp"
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
  return std::string(role == LineRole::Schema ? translate("the schema") : translate("the dependency"));
}

// "A -> B"; "-> B" and "A ->" when a side is empty.
std::string dependencyShown(const std::string& lhs, const std::string& rhs,
                            const char* arrow = "->") {
  return (lhs.empty() ? "" : lhs + " ") + arrow + (rhs.empty() ? "" : " " + rhs);
}

// "the dependency A (no arrow)".
std::string withNoArrow(std::string out, const std::string& names) {
  if (!names.empty()) out += " " + names;
  return out + " " + std::string(translate("(no arrow)"));
}

// At most this many dependencies, or schemas, of one line are listed.
constexpr std::size_t kShownDependencies = 10;

}  // namespace

std::string shownNames(std::span<const std::string_view> names) {
  // Only a name that would read otherwise is quoted (a long one too, as it is cut); a name
  // shown bare never holds a quote, so the quoted ones stand apart.
  auto show = [&](std::string_view name) {
    return name.size() > kShownBytes ? quotedName(name) : displayName(name);
  };
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    if (out.size() > kShownBytes) return out += kEllipsis;
    std::string_view name = names[i];
    if (name.size() <= kShownBytes) {
      out += show(name);
      continue;
    }
    std::size_t cut = kShownBytes;
    while (cut > 0 && utf8CharLength(name.substr(cut)) == 0) --cut;
    out += show(name.substr(0, cut));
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
    return names.empty() ? std::string(translate("no schema"))
                         : translate("the schema {1}", {names});
  }
  DependencyText parts = splitAtArrow(line);
  std::string lhs = shownNames(strictNames(parts.lhs));
  if (parts.lhs.size() == line.size()) return withNoArrow(roleWord(role), lhs);
  return roleWord(role) + " " + dependencyShown(lhs, shownNames(strictNames(parts.rhs)));
}

std::string lenientReading(const LineLayout& line, const NameLists& lists) {
  auto side = [&](std::uint32_t i) { return shownNames(lists.list(line.firstList + i)); };
  if (line.lenientRole == LineRole::Schema && line.listCount > 1) {
    std::string shown;
    for (std::uint32_t i = 0; i < line.listCount && i < kShownDependencies; ++i) {
      if (i > 0) shown += i + 1 == line.listCount ? std::string(translate(" and ")) : ", ";
      shown += side(i);
    }
    if (line.listCount > kShownDependencies) {
      shown += translate(" and {1} more", {std::to_string(line.listCount - kShownDependencies)});
    }
    return translate("the schemas {1}", {shown});
  }
  if (line.lenientRole == LineRole::Schema) {
    std::string names = line.listCount == 0 ? "" : side(0);
    return names.empty() ? std::string(translate("no schema"))
                         : translate("the schema {1}", {names});
  }
  if (line.listCount < 2) {
    return withNoArrow(std::string(translate("the dependency")), line.listCount == 0 ? "" : side(0));
  }
  // Dependency d is the line's arrow d: "->>" when it is a multivalued one.
  std::vector<bool> multivalued;
  if (line.slips & kMultivaluedSlip) multivalued = multivaluedArrows(line.meant(lists.text()));
  auto isMultivalued = [&](std::uint32_t d) { return d < multivalued.size() && multivalued[d]; };
  std::uint32_t count = line.listCount / 2;
  std::string shown;
  for (std::uint32_t d = 0; d < count && d < kShownDependencies; ++d) {
    if (d > 0) shown += translate(" and ");
    shown += dependencyShown(side(2 * d), side(2 * d + 1), isMultivalued(d) ? "->>" : "->");
  }
  if (count > kShownDependencies) {
    shown += translate(" and {1} more", {std::to_string(count - kShownDependencies)});
  }
  return count > 1          ? translate("the dependencies {1}", {shown})
         : isMultivalued(0) ? translate("the multivalued dependency {1}", {shown})
                            : translate("the dependency {1}", {shown});
}

}  // namespace lossless
