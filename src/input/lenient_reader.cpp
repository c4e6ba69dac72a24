// The file read by the conventions people type, and written out strictly.
#include "input/lenient_reader.hpp"

#include <algorithm>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

bool sameNames(std::string_view strictList, std::span<const std::string_view> names) {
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
  if (line.lenientRole == LineRole::Schema) {
    return line.listCount == 1 && sameNames(line.text, lists.list(line.firstList));
  }
  DependencyText parts = splitAtArrow(line.text);
  bool arrow = parts.lhs.size() != line.text.size();
  if (line.listCount != (arrow ? 2u : 1u)) return false;
  return sameNames(parts.lhs, lists.list(line.firstList)) &&
         (!arrow || sameNames(parts.rhs, lists.list(line.firstList + 1)));
}

void appendList(std::span<const std::string_view> names, std::string& out) {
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
  reading.lines = layoutLines(reading.storage->input.text);

  // Two passes over the sides: the first chooses the separators for the
  // whole file, the second cuts the names.
  std::vector<std::string_view> sides;
  auto forEachSide = [&](std::deque<std::string>& scratch, auto&& use) {
    for (LineLayout& line : reading.lines) {
      if (!isRead(line)) continue;
      bool schema = line.lenientRole == LineRole::Schema;
      sides.assign(1, line.meant);
      if (!schema) splitAtArrows(line.meant, sides, line.slips);
      line.listCount = 0;
      for (std::string_view side : sides) use(line, unwrapSide(side, schema, scratch, line.slips));
    }
  };
  bool blanksInNames = false;
  std::deque<std::string> firstScratch;
  forEachSide(firstScratch, [&](LineLayout&, std::string_view side) {
    blanksInNames = blanksInNames || holdsNamesWithBlanks(side);
  });
  firstScratch.clear();
  reading.blanksSeparate = !blanksInNames;
  forEachSide(reading.storage->scratch, [&](LineLayout& line, std::string_view side) {
    if (line.listCount == 0) line.firstList = static_cast<std::uint32_t>(reading.lists.size());
    appendNames(side, reading.blanksSeparate, reading.lists, line.slips);
    ++line.listCount;
  });

  reading.caseVariants = unifyCase(reading.lines, reading.lists);
  if (splitLetters(reading.lines, reading.lists)) {
    std::vector<CaseVariant> more = unifyCase(reading.lines, reading.lists);
    reading.caseVariants.insert(reading.caseVariants.end(), more.begin(), more.end());
    std::stable_sort(reading.caseVariants.begin(), reading.caseVariants.end(),
                     [](const CaseVariant& a, const CaseVariant& b) { return a.line < b.line; });
  }

  reading.wholeRelation = wholeRelationLine(reading.lines, reading.lists);
  for (LineLayout& line : reading.lines) {
    if (!isRead(line)) continue;
    if (readsAlike(line, reading.lists)) {
      line.slips = 0;
    } else if (line.slips == 0) {
      line.slips = kSeparatorSlip;
    }
  }
  return reading;
}

std::string lenientText(const LenientReading& reading) {
  std::string schemas = reading.storage->input.byteOrderMark ? "\xEF\xBB\xBF" : "";
  std::string dependencies;
  const NameLists& lists = reading.lists;
  for (std::size_t index = 0; index < reading.lines.size(); ++index) {
    const LineLayout& line = reading.lines[index];
    if (line.lenientRole == LineRole::Schema) {
      std::span<const std::string_view> names = lists.list(line.firstList);
      if (names.empty() || index == reading.wholeRelation) continue;
      appendList(names, schemas);
      schemas += '\n';
    } else if (line.lenientRole == LineRole::Dependency) {
      if (line.listCount == 1) {
        if (lists.list(line.firstList).empty()) continue;
        appendList(lists.list(line.firstList), dependencies);
        dependencies += '\n';
      }
      for (std::uint32_t i = line.firstList; i + 1 < line.firstList + line.listCount; ++i) {
        appendList(lists.list(i), dependencies);
        dependencies += "->";
        appendList(lists.list(i + 1), dependencies);
        dependencies += '\n';
      }
    }
  }
  if (!dependencies.empty()) schemas += '\n' + dependencies;
  return schemas;
}

std::string lenientText(std::string_view fileBytes) {
  return lenientText(readLeniently(fileBytes));
}

}  // namespace lossless
