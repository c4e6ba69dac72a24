// Files the lenient reading would leave as they are: a scan of the bytes, then the rules that
// look at the whole file, checked on the strict reading.
#include "slips/plain_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/text_file.hpp"

namespace lossless {

namespace {

using Word = std::uint64_t;

constexpr Word kOnes = 0x0101010101010101ull;
constexpr Word kHighBits = 0x8080808080808080ull;

// Eight bytes at p, the first in the lowest bits whatever the machine's byte order.
Word loadWord(const char* p) {
  Word word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(p[i]);
  }
  return word;
}

// For a word of bytes below 0x80: 0x80 in each byte that is at least low (no carry crosses a
// byte, since each sum stays below 0x100).
Word atLeast(Word word, unsigned low) { return (word + kOnes * (0x80u - low)) & kHighBits; }
Word inRange(Word word, unsigned low, unsigned high) {
  return atLeast(word, low) & ~atLeast(word, high + 1);
}
Word equal(Word word, char c) {
  auto byte = static_cast<unsigned char>(c);
  return inRange(word, byte, byte);
}
// Letters (either case: a capital with 0x20 set is its small letter), digits, "_" and ".".
Word nameBytes(Word word) {
  return inRange(word | kOnes * 0x20u, 'a', 'z') | inRange(word, '0', '9') | equal(word, '_') |
         equal(word, '.');
}
// The high bits of the bytes below byte k.
Word below(unsigned k) { return k >= 8 ? ~Word{0} : (Word{1} << (8 * k)) - 1; }

// What the byte after a word is, as bits, to be shifted to the word's last high bit.
constexpr Word kNameClass = 1;
constexpr Word kLineFeedClass = 2;
constexpr Word kHeadClass = 4;
constexpr std::array<std::uint8_t, 256> kAfterClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[static_cast<std::size_t>(c)] = kNameClass;
  for (int c = 'A'; c <= 'Z'; ++c) classes[static_cast<std::size_t>(c)] = kNameClass;
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = kNameClass;
  classes['_'] = kNameClass;
  classes['.'] = kNameClass;
  classes['\n'] = kLineFeedClass;
  classes['>'] = kHeadClass;
  return classes;
}();

bool isName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}

// The layout, eight bytes at a time, of the text with a line feed added at its end when it has
// none. Each byte is checked with the one after it:
//  - every byte is a name byte, ",", a line feed, "-" or ">";
//  - "-" stands right before ">", and ">" right after "-": the arrow;
//  - after ",", the arrow or a line end comes a name byte, but for the one empty line;
//  - the line feeds and dashes, in order, give the sections: line feeds alone up to the empty
//    line, then a dash and a line feed per line.
class LayoutScan {
 public:
  // count bytes at p are checked, of which the first pairCount have a next byte in the text;
  // p holds 9 bytes at least, of which the bytes past count are ignored.
  bool word(const char* p, unsigned count, unsigned pairCount) {
    Word valid = below(count) & kHighBits;
    Word pairs = below(pairCount) & kHighBits;
    Word here = loadWord(p);
    if ((here & valid) != 0) return false;
    here &= below(count);  // the bytes past count are read as NUL, which no test matches
    Word names = nameBytes(here);
    Word lineFeeds = equal(here, '\n') & valid;
    Word dashes = equal(here, '-') & valid;
    Word heads = equal(here, '>') & valid;
    Word ends = (equal(here, ',') & valid) | heads;
    if ((names | lineFeeds | dashes | ends) != valid) return false;
    // The same of the next bytes: these a byte on, and the byte after the word.
    Word after = kAfterClasses[static_cast<unsigned char>(p[8])];
    Word nextNames = (names >> 8) | (after & kNameClass) << 63;
    Word nextLineFeeds = (lineFeeds >> 8) | (after & kLineFeedClass) << 62;
    Word nextHeads = (heads >> 8) | (after & kHeadClass) << 61;
    Word emptyLine = lineFeeds & nextLineFeeds & pairs;
    Word bad = (dashes & ~nextHeads) | (nextHeads & ~dashes) |
               ((ends | lineFeeds) & ~nextNames & ~emptyLine);
    if ((bad & pairs) != 0) return false;
    if (state_ == kWantArrow || state_ == kWantLineEnd) return dependencyLines(dashes, lineFeeds);
    if (state_ == kSchemas && (dashes | emptyLine) == 0) return true;
    for (Word events = lineFeeds | dashes; events != 0;) {
      Word bit = events & (~events + 1);
      events ^= bit;
      if (!event((dashes & bit) != 0, (emptyLine & bit) != 0)) return false;
    }
    return true;
  }

  // True when the whole text has been seen and the layout holds.
  bool ended() const { return state_ == kSchemas || state_ == kWantArrow; }

 private:
  enum State { kSchemas, kEmptyLine, kWantArrow, kWantLineEnd };

  // In the dependencies, one dash between line feeds: counting dashes up and line feeds down,
  // from 0 after a line feed, the count is 0 or 1 after every byte. All bytes at once: each
  // byte of level is 8 plus the count after it.
  bool dependencyLines(Word dashes, Word lineFeeds) {
    Word level = (state_ == kWantLineEnd ? kOnes : 0) + (dashes >> 7) * kOnes + 8 * kOnes -
                 (lineFeeds >> 7) * kOnes;
    if (((level ^ (8 * kOnes)) & ~kOnes) != 0) return false;
    state_ = ((level >> 56) & 1) != 0 ? kWantLineEnd : kWantArrow;
    return true;
  }

  bool event(bool dash, bool emptyLine) {
    switch (state_) {
      case kSchemas:
        if (dash) return false;
        if (emptyLine) state_ = kEmptyLine;
        return true;
      case kEmptyLine:  // the second line feed of the empty line
        state_ = kWantArrow;
        return true;
      case kWantArrow:  // a dependency line without an arrow, or a second empty line
        if (!dash) return false;
        state_ = kWantLineEnd;
        return true;
      case kWantLineEnd:  // a second arrow
        if (dash) return false;
        state_ = kWantArrow;
        return true;
    }
    return false;
  }

  State state_ = kSchemas;
};

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetter(char c) { return isUpper(c) || (c >= 'a' && c <= 'z'); }

// True when two names differ only in ASCII letter case. Names with a byte above 0x7F are
// passed over: the lenient reading folds such a name to one with such a byte too, so it never
// meets an ASCII name, and every name of a file with hasPlainLayout is ASCII.
bool twoCases(const NameTable& names) {
  std::unordered_set<std::string> folded;
  std::string key;
  for (std::string_view name : names.all()) {
    bool capital = false;
    bool ascii = true;
    for (char c : name) {
      capital = capital || isUpper(c);
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // A name without capitals is its own folded form, which the table holds once.
    if (!capital || !ascii) continue;
    key.assign(name);
    for (char& c : key) c = isUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
    if (names.find(key) != kNotFound || !folded.insert(key).second) return true;
  }
  return false;
}

// True when the schemas may be textbook letters: every schema one name of capitals, or every
// schema name one letter. splitLetters looks further only then.
bool mayBeLetters(const InputModel& strict) {
  bool oneCapitalsNameEach = true;
  bool oneLetterEach = true;
  for (const Schema& schema : strict.schemas) {
    oneCapitalsNameEach = oneCapitalsNameEach && schema.names.size() == 1;
    for (NameId id : schema.names) {
      std::string_view name = strict.names.name(id);
      oneCapitalsNameEach = oneCapitalsNameEach && std::all_of(name.begin(), name.end(), isUpper);
      oneLetterEach = oneLetterEach && name.size() == 1 && isLetter(name[0]);
    }
  }
  return oneCapitalsNameEach || oneLetterEach;
}

// True when the first schema may list the whole relation (see wholeRelationLine): two other
// schemas or more, all of whose names it holds.
bool mayListWholeRelation(const InputModel& strict) {
  if (strict.schemas.size() < 3) return false;
  std::vector<bool> inFirst(strict.names.size());
  for (NameId id : strict.schemas[0].names) inFirst[id] = true;
  for (std::size_t i = 1; i < strict.schemas.size(); ++i) {
    for (NameId id : strict.schemas[i].names) {
      if (!inFirst[id]) return false;
    }
  }
  return true;
}

}  // namespace

bool hasPlainLayout(std::string_view fileBytes) {
  std::size_t size = fileBytes.size();
  // The first line starts with a name, and the last ends with one.
  // The lenient reading refuses a text of 4 GiB or more (see layoutLines); so must its shortcut.
  if (size == 0 || size > std::numeric_limits<std::uint32_t>::max()) return false;
  if (!isName(fileBytes[0])) return false;
  bool lineEnd = fileBytes.back() == '\n';
  if (lineEnd && (size < 2 || !isName(fileBytes[size - 2]))) return false;
  LayoutScan scan;
  const char* p = fileBytes.data();
  std::size_t at = 0;
  for (; at + 9 <= size; at += 8) {
    if (!scan.word(p + at, 8, 8)) return false;
  }
  // The rest, and a line feed when the text has none at its end.
  char tail[24] = {};
  std::size_t rest = size - at;
  std::memcpy(tail, p + at, rest);
  if (!lineEnd) tail[rest++] = '\n';
  for (std::size_t k = 0; k < rest; k += 8) {
    auto count = static_cast<unsigned>(std::min<std::size_t>(8, rest - k));
    if (!scan.word(tail + k, count, std::min(count, static_cast<unsigned>(rest - 1 - k)))) {
      return false;
    }
  }
  return scan.ended();
}

std::optional<std::string> plainTextOfCrLf(std::string_view fileBytes) {
  if (fileBytes.find('\r') == std::string_view::npos ||
      fileBytes.find('\x1A') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string text = decodeText(fileBytes);
  if (!hasPlainLayout(text)) return std::nullopt;
  return text;
}

bool leftAsRead(const InputModel& strict) {
  return !strict.schemas.empty() && !mayBeLetters(strict) && !mayListWholeRelation(strict) &&
         !twoCases(strict.names);
}

}  // namespace lossless
