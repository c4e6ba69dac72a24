// The lenient reading's rules over the whole file: letters, letter case, the
// whole relation.
#include "input/lenient_rules.hpp"

#include <bitset>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "input/encoding.hpp"
#include "input/name_table.hpp"

namespace lossless {

namespace {

// Works out which names of a file are runs of one-letter attributes, which differ only in letter
// case, and whether the first schema merely repeats the whole relation. The functions share the
// lines and the name store: each line points at its lists by firstList and listCount. Splitting
// rebuilds the store with the same lists in the same order, while unifying case renames in place,
// so those positions stay usable. splitLetters takes the line index that wholeRelationLine gives,
// so that index has to be found first.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetter(char c) { return isUpper(c) || (c >= 'a' && c <= 'z'); }

using LetterSet = std::bitset<128>;

// True when name is ASCII letters, each at most once.
bool isLetterRun(std::string_view name, bool capitalsOnly) {
  LetterSet seen;
  for (char c : name) {
    if (!(capitalsOnly ? isUpper(c) : isLetter(c))) return false;
    // The letter test above keeps the index below 128, the size of the set.
    auto index = static_cast<std::size_t>(c);
    if (seen[index]) return false;
    seen[index] = true;
  }
  return !name.empty();
}

// Rebuilds the store with the names for which split says so cut into their
// letters, and flags the lines concerned.
template <class Split>
void splitNames(std::vector<LineLayout>& lines, NameLists& lists, Split split) {
  // Each old list ends as one new list, empty ones included, in the order the lines are walked.
  // The lines' firstList and listCount therefore stay right only while the lines hold the lists
  // consecutively from 0.
  NameLists result(lists.text());
  result.reserve(lists.size(), lists.nameCount());
  for (LineLayout& line : lines) {
    for (std::uint32_t i = line.firstList; i < line.firstList + line.listCount; ++i) {
      for (std::string_view name : lists.list(i)) {
        // Names shorter than two bytes are kept without asking split, so the callers' conditions
        // need not exclude them.
        if (name.size() < 2 || !split(line, name)) {
          result.add(name);
          continue;
        }
        line.slips |= kLettersSlip;
        for (std::size_t k = 0; k < name.size(); ++k) result.add(name.substr(k, 1));
      }
      result.endList();
    }
  }
  lists = std::move(result);
}

// The name folded to small letters: in place of name, or written to buffer.
std::string_view foldCase(std::string_view name, std::string& buffer) {
  // Plain means ASCII without capitals: such a name is its own folded form and needs no copy.
  // Otherwise the result views buffer and lasts only until the next call with that buffer.
  bool plain = true;
  for (char c : name) plain = plain && (isUpper(c) ? false : static_cast<unsigned char>(c) < 0x80);
  if (plain) return name;
  buffer.clear();
  while (!name.empty()) {
    std::size_t length = utf8CharLength(name);
    // A length of 0 is handled like an ASCII character: one byte is copied and removed, so the
    // loop always moves on.
    if (length <= 1) {
      char c = name[0];
      buffer += isUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
      name.remove_prefix(1);
      continue;
    }
    char32_t c = static_cast<unsigned char>(name[0]) & (length == 2 ? 0x1Fu : 0x0Fu);
    for (std::size_t i = 1; i < length; ++i)
      c = (c << 6) | (static_cast<unsigned char>(name[i]) & 0x3Fu);
    if (length == 2) {
      // The capitals U+00C0 to U+00DE stand 0x20 below their small letters: U+00C9 becomes U+00E9.
      // U+00D7 is the multiplication sign and has no case.
      if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
      // From U+0100 on, capital and small letter are neighbours, but which of them is even depends
      // on the range. U+0100 becomes U+0101 by setting the low bit; U+0141, an odd capital,
      // becomes U+0142 by adding one. U+0178 lies outside both ranges, as its small letter is
      // U+00FF.
      bool evenCapital = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
      bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
      if (evenCapital) c |= 1;
      if (oddCapital && (c & 1)) ++c;
      if (c == 0x178) c = 0xFF;
    }
    if (length <= 3) {
      appendUtf8(c, buffer);
    } else {
      buffer += name.substr(0, length);
    }
    name.remove_prefix(length);
  }
  return buffer;
}

// Being transparent, it lets the map be searched with a view, without building a string for each
// lookup.
struct SpellingHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

}  // namespace

// One pass over the schemas tests (a) and (b) side by side and gathers the letters used; a pass
// over the dependencies then decides (c). Schema names are split first, because the dependency
// names are judged by the one-letter names this leaves.
bool splitLetters(std::vector<LineLayout>& lines, NameLists& lists, std::size_t wholeRelation) {
  // Counts non-empty schema lists, not lines: a line with two schemas adds two.
  std::size_t schemaLines = 0;
  bool together = true;  // rule (a)
  bool single = true;    // rule (b)
  bool overlap = false;
  bool someLong = false;
  LetterSet used;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const LineLayout& line = lines[index];
    if (line.lenientRole != LineRole::Schema || index == wholeRelation) continue;
    for (std::uint32_t list = line.firstList; list < line.firstList + line.listCount; ++list) {
      PlacedNames names = lists.list(list);
      if (names.empty()) continue;
      ++schemaLines;
      together = together && names.size() == 1 && isLetterRun(names[0], true);
      for (std::string_view name : names) single = single && name.size() == 1 && isLetter(name[0]);
      // Past this point names[0] is known to be a run of capitals, so its characters can index the
      // sets. With "ABC" then "CDE", used holds A, B, C and meets C again, which sets overlap.
      if (!together) continue;
      someLong = someLong || names[0].size() > 1;
      LetterSet letters;
      for (char c : names[0]) letters[static_cast<std::size_t>(c)] = true;
      overlap = overlap || (used & letters).any();
      used |= letters;
    }
  }
  // Rule (c): the schemas are letter runs, and every name of the dependencies is a run of
  // their letters ("ABCDEFG" with "AB->C", "E->FG"), however many schemas there are; but a
  // dependency name that is a whole schema name of several letters ("ID" / "NAME" with
  // "ID->NAME") says the runs are names.
  std::unordered_set<std::string_view> runs;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const LineLayout& line = lines[index];
    if (line.lenientRole != LineRole::Schema || !together || index == wholeRelation) continue;
    for (std::uint32_t list = line.firstList; list < line.firstList + line.listCount; ++list) {
      for (std::string_view name : lists.list(list)) runs.insert(name);
    }
  }
  bool runsOfR = together && schemaLines >= 1 && someLong;
  bool dependencyName = false;
  for (const LineLayout& line : lines) {
    if (!runsOfR) break;
    if (line.lenientRole != LineRole::Dependency) continue;
    for (std::uint32_t list = line.firstList; list < line.firstList + line.listCount; ++list) {
      for (std::string_view name : lists.list(list)) {
        dependencyName = true;
        runsOfR = runsOfR && isLetterRun(name, false) && (name.size() < 2 || !runs.contains(name));
        // If the name is no letter run, runsOfR is already false and used is not read, which keeps
        // a byte outside ASCII from indexing past the set.
        for (char c : name) runsOfR = runsOfR && used[static_cast<std::size_t>(c)];
      }
    }
  }
  // Without a dependency name nothing shows that the runs are letters, so "ABC" alone stays one
  // name.
  runsOfR = runsOfR && dependencyName;
  together = together && ((schemaLines >= 2 && someLong && overlap) || runsOfR);
  single = single && schemaLines >= 1;
  if (!together && !single) return false;
  // A split turns one name into at least two and nothing removes names, so a changed count at the
  // end means that something was split.
  std::size_t before = lists.nameCount();
  if (together) {
    splitNames(lines, lists, [](const LineLayout& line, std::string_view) {
      return line.lenientRole == LineRole::Schema;
    });
  }

  // Gathered after the schemas are split, so their pieces count. "ABC" / "CDE" gives A to E here,
  // and "AB" in a dependency can then be cut; "AF" stays whole unless F stands alone somewhere.
  LetterSet oneLetterNames;
  for (std::size_t k = 0; k < lists.nameCount(); ++k) {
    std::string_view name = lists.name(k);
    if (name.size() == 1 && isLetter(name[0]))
      oneLetterNames[static_cast<std::size_t>(name[0])] = true;
  }
  splitNames(lines, lists, [&](const LineLayout& line, std::string_view name) {
    if (line.lenientRole != LineRole::Dependency || !isLetterRun(name, false)) return false;
    for (char c : name) {
      if (!oneLetterNames[static_cast<std::size_t>(c)]) return false;
    }
    return true;
  });
  return lists.nameCount() != before;
}

std::vector<CaseVariant> unifyCase(std::vector<LineLayout>& lines, NameLists& lists) {
  struct First {
    std::string_view name;
    std::size_t line;
  };
  std::unordered_map<std::string, First, SpellingHash, std::equal_to<>> firstSpelling;
  std::vector<CaseVariant> variants;
  std::string buffer;
  // Each spelling is folded and looked up once, where it first stands; the spelling that came
  // first for it never changes after, so its later places only repeat the answer.
  NameTable spellings;
  std::vector<std::string_view> firstOf;  // by spelling id: the first spelling of its letters
  for (std::size_t index = 0; index < lines.size(); ++index) {
    LineLayout& line = lines[index];
    // Without a list there is no last list, and the index computed below would be wrong.
    if (line.listCount == 0) continue;
    std::size_t end = lists.endName(line.firstList + line.listCount - 1);
    for (std::size_t k = lists.firstName(line.firstList); k < end; ++k) {
      std::string_view name = lists.name(k);
      NameId id = spellings.intern(name);
      // Ids are given out from 0 without gaps, so an id equal to the size of firstOf is a new
      // spelling. Both branches below push exactly one entry, which keeps firstOf indexed by id.
      if (id == firstOf.size()) {
        std::string_view key = foldCase(name, buffer);
        auto found = firstSpelling.find(key);
        if (found == firstSpelling.end()) {
          // The key is copied because it may view buffer, which the next fold overwrites.
          firstSpelling.emplace(std::string(key), First{name, index});
          firstOf.push_back(name);
          continue;
        }
        firstOf.push_back(found->second.name);
        if (found->second.name != name) {
          variants.push_back({index, name, found->second.name, found->second.line});
        }
      }
      std::string_view first = firstOf[id];
      if (first == name) continue;
      // Reached at every place of a later spelling, while variants gets it once: "Room", "ROOM",
      // "ROOM" gives one variant and two renamed places.
      line.slips |= kCaseSlip;
      lists.rename(k, first);
    }
  }
  return variants;
}

std::size_t wholeRelationLine(const std::vector<LineLayout>& lines, const NameLists& lists) {
  std::size_t first = std::string_view::npos;
  std::unordered_set<std::string_view> whole;
  std::unordered_set<std::string_view> others;
  std::size_t otherCount = 0;
  bool someHoldsAll = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const LineLayout& line = lines[index];
    if (line.lenientRole != LineRole::Schema) continue;
    for (std::uint32_t list = line.firstList; list < line.firstList + line.listCount; ++list) {
      PlacedNames names = lists.list(list);
      if (names.empty()) continue;
      if (first == std::string_view::npos) {
        // A line of several schemas is a decomposition, not the whole relation.
        if (line.listCount > 1) return std::string_view::npos;
        first = index;
        for (std::string_view name : names) whole.insert(name);
        continue;
      }
      ++otherCount;
      std::size_t held = 0;
      // Repeated names within a schema must not count twice towards held.
      std::unordered_set<std::string_view> distinct;
      for (std::string_view name : names) distinct.insert(name);
      for (std::string_view name : distinct) {
        if (!whole.contains(name)) return std::string_view::npos;
        held += 1;
        others.insert(name);
      }
      someHoldsAll = someHoldsAll || held == whole.size();
    }
  }
  // Every name in others was found in whole, so equal sizes mean equal sets. A,B,C followed by A,B
  // and B,C passes; followed by A,B and B it fails, with 2 names against 3.
  if (otherCount < 2 || someHoldsAll || others.size() != whole.size())
    return std::string_view::npos;
  return first;
}

}  // namespace lossless
