// The file read by the conventions people type, and written out strictly.
#include "input/lenient_reader.hpp"

#include <algorithm>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

bool sameNames(std::string_view strictList, const PlacedNames& names) {
  std::size_t i = 0;
  while (!strictList.empty()) {
    if (i == names.size() || nextToken(strictList) != names[i]) return false;
    ++i;
  }
  return i == names.size();
}

// True when readInput, taking the line in the role the lenient reading gave
// it, finds exactly the same names.
bool readsAlike(const LineLayout& line, const NameLists& lists) {
  std::string_view text = line.text(lists.text());
  if (line.lenientRole == LineRole::Schema) {
    return line.listCount == 1 && sameNames(text, lists.list(line.firstList));
  }
  DependencyText parts = splitAtArrow(text);
  bool arrow = parts.lhs.size() != text.size();
  if (line.listCount != (arrow ? 2u : 1u)) return false;
  return sameNames(parts.lhs, lists.list(line.firstList)) &&
         (!arrow || sameNames(parts.rhs, lists.list(line.firstList + 1)));
}

void appendList(const PlacedNames& names, std::string& out) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    out += names[i];
  }
}

bool isRead(const LineLayout& line) {
  return line.lenientRole == LineRole::Schema || line.lenientRole == LineRole::Dependency;
}

}  // namespace

LenientReading readLeniently(std::string_view fileBytes) {
  LenientReading reading;
  reading.storage->input = decodeLeniently(fileBytes);
  reading.lines = layoutLines(reading.text());
  reading.lists = NameLists(reading.text());

  // Two passes over the sides: the first chooses the separators for the
  // whole file, the second cuts the names.
  std::vector<std::string_view> sides;
  auto forEachSide = [&](auto&& use) {
    for (LineLayout& line : reading.lines) {
      if (!isRead(line)) continue;
      bool schema = line.lenientRole == LineRole::Schema;
      std::string_view meant = line.meant(reading.text());
      sides.assign(1, meant);
      if (schema) {
        splitSchemas(meant, sides, line.slips);
      } else {
        splitDependencies(meant, sides, line.slips);
      }
      line.listCount = 0;
      std::vector<bool> multivalued;  // the arrows' kinds, found when a side needs them
      for (std::size_t k = 0; k < sides.size(); ++k) {
        std::string_view side = unwrapSide(sides[k], !line.hasArrow, line.slips);
        // Written after "->", a name ">B" would make "->>B", a multivalued arrow: after a
        // functional arrow a right side (k odd, after arrow k / 2) never starts with ">", a
        // doubled arrowhead, dropped.
        while (!schema && k % 2 == 1 && side.starts_with('>')) {
          if (multivalued.empty()) multivalued = multivaluedArrows(meant);
          if (k / 2 < multivalued.size() && multivalued[k / 2]) break;
          line.slips |= kArrowSlip;
          side = unwrapSide(side.substr(std::min(side.find_first_not_of('>'), side.size())), false,
                            line.slips);
        }
        use(line, side);
      }
    }
  };
  bool blanksInNames = false;
  std::size_t sideCount = 0;
  std::size_t nameBound = 0;
  forEachSide([&](LineLayout&, std::string_view side) {
    blanksInNames = blanksInNames || holdsNamesWithBlanks(side);
    ++sideCount;
    nameBound += countNameStarts(side);
  });
  reading.blanksSeparate = !blanksInNames;
  reading.lists.reserve(sideCount, nameBound);
  forEachSide([&](LineLayout& line, std::string_view side) {
    if (line.listCount == 0) line.firstList = static_cast<std::uint32_t>(reading.lists.size());
    appendNames(side, reading.blanksSeparate, reading.lists, line.slips);
    ++line.listCount;
  });

  reading.caseVariants = unifyCase(reading.lines, reading.lists);
  if (splitLetters(reading.lines, reading.lists, wholeRelationLine(reading.lines, reading.lists))) {
    std::vector<CaseVariant> more = unifyCase(reading.lines, reading.lists);
    reading.caseVariants.insert(reading.caseVariants.end(), more.begin(), more.end());
    std::stable_sort(reading.caseVariants.begin(), reading.caseVariants.end(),
                     [](const CaseVariant& a, const CaseVariant& b) { return a.line < b.line; });
  }

  reading.wholeRelation = wholeRelationLine(reading.lines, reading.lists);
  for (LineLayout& line : reading.lines) {
    if (!isRead(line)) continue;
    // A multivalued arrow never reads alike: readInput takes "->>" as "->" and ">".
    if ((line.slips & kMultivaluedSlip) == 0 && readsAlike(line, reading.lists)) {
      line.slips = 0;
    } else if (line.slips == 0) {
      line.slips = kSeparatorSlip;
    }
  }
  return reading;
}

std::string lenientText(const LenientReading& reading) {
  std::string out = reading.storage->input.byteOrderMark ? "\xEF\xBB\xBF" : "";
  out.reserve(reading.text().size() + out.size());
  const NameLists& lists = reading.lists;
  // The schemas, then the dependencies, wherever the file had them.
  for (std::size_t index = 0; index < reading.lines.size(); ++index) {
    const LineLayout& line = reading.lines[index];
    if (line.lenientRole != LineRole::Schema || index == reading.wholeRelation) continue;
    for (std::uint32_t i = line.firstList; i < line.firstList + line.listCount; ++i) {
      PlacedNames names = lists.list(i);
      if (names.empty()) continue;
      appendList(names, out);
      out += '\n';
    }
  }
  bool dependencies = false;
  for (const LineLayout& line : reading.lines) {
    if (line.lenientRole != LineRole::Dependency) continue;
    if (line.listCount == 0 || (line.listCount == 1 && lists.list(line.firstList).empty())) {
      continue;
    }
    if (!dependencies) out += '\n';
    dependencies = true;
    if (line.listCount == 1) {
      appendList(lists.list(line.firstList), out);
      out += '\n';
    }
    // The lists go in pairs, a left side and a right side per dependency; dependency k is the
    // line's arrow k.
    std::vector<bool> multivalued;
    if (line.slips & kMultivaluedSlip) multivalued = multivaluedArrows(line.meant(reading.text()));
    for (std::uint32_t i = line.firstList; i + 1 < line.firstList + line.listCount; i += 2) {
      appendList(lists.list(i), out);
      std::size_t arrow = (i - line.firstList) / 2;
      out += arrow < multivalued.size() && multivalued[arrow] ? "->>" : "->";
      appendList(lists.list(i + 1), out);
      out += '\n';
    }
  }
  // A file whose last line has no line end gets none either, as typed.
  std::string_view typed = reading.text();
  if (!typed.empty() && typed.back() != '\n' && out.ends_with('\n')) out.pop_back();
  return out;
}

bool LenientReading::hasMultivalued() const {
  return std::any_of(lines.begin(), lines.end(), [](const LineLayout& line) {
    return line.lenientRole == LineRole::Dependency && (line.slips & kMultivaluedSlip) != 0;
  });
}

std::string meantNameList(std::string_view typed, const InputModel& model) {
  bool blanksInNames = false;
  for (NameId id = 0; id < model.names.size() && !blanksInNames; ++id) {
    std::string_view name = model.names.name(id);
    blanksInNames = trimBlanks(name).find_first_of(" \t") != std::string_view::npos;
  }
  std::uint16_t slips = 0;
  std::string_view side = unwrapSide(typed, true, slips);
  NameLists lists(side);
  appendNames(side, !blanksInNames, lists, slips);
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::string out;
  auto add = [&out](std::string_view name) { out.append(out.empty() ? "" : ",").append(name); };
  for (std::string_view name : lists.list(0)) {
    bool letters = name.size() > 1 && model.names.find(name) == kNotFound;
    for (std::size_t i = 0; i < name.size() && letters; ++i) {
      letters = isLetter(name[i]) && model.names.find(name.substr(i, 1)) != kNotFound;
    }
    if (!letters) {
      add(name);
      continue;
    }
    for (std::size_t i = 0; i < name.size(); ++i) add(name.substr(i, 1));
  }
  return out;
}

std::string lenientText(std::string_view fileBytes) {
  return lenientText(readLeniently(fileBytes));
}

}  // namespace lossless
