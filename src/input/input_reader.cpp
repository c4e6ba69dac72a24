// Reading an input file into the model of a decomposition problem.
#include "input/input_reader.hpp"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Eight bytes at p, the first in the lowest bits whatever the machine's byte order; fewer
// than eight (count) are padded with zero bytes, which match no separator.
std::uint64_t loadWord(const char* p, std::size_t count = 8) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A whole word in one load of fixed size: a copy of a variable count goes through memory,
    // and reading it back as a word waits for it.
    if (count == 8) {
      std::memcpy(&word, p, 8);
    } else {
      std::memcpy(&word, p, count);
    }
  } else {
    for (std::size_t i = count; i-- > 0;) word = (word << 8) | static_cast<unsigned char>(p[i]);
  }
  return word;
}

// 0x80 in every byte of word that equals c, 0 in the others (exact: no carries between bytes).
std::uint64_t bytesEqual(std::uint64_t word, unsigned char c) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  std::uint64_t x = word ^ (0x0101010101010101ull * c);
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// How many bytes of a bytesEqual result matched (std::popcount may be a call).
std::size_t matchCount(std::uint64_t matches) {
  return static_cast<std::size_t>(((matches >> 7) * 0x0101010101010101ull) >> 56);
}

// The bits of the bytes below byte k of a word.
std::uint64_t below(unsigned k) { return k == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * k); }

struct SectionSize {
  std::size_t lines = 0;   // lines that are not empty
  std::size_t commas = 0;  // commas in them
  std::size_t length = 0;  // bytes up to the empty line that ends the section, or all
};

// The sum of the eight bytes of word, each below 256.
std::size_t byteSum(std::uint64_t word) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
  const std::uint64_t pairs = (word & kEvenBytes) + ((word >> 8) & kEvenBytes);
  return static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
}

// Sizes the section at the front of text: the lines up to the first empty one or the end.
// Eight bytes at a time: the line feeds and commas of a word are counted together, each byte
// of the word in its own counter for up to 255 words, and an empty line is a line feed at the
// start of a line.
SectionSize measureSection(std::string_view text) {
  SectionSize size;
  const char* p = text.data();
  std::size_t n = text.size();
  bool atLineStart = true;
  std::uint64_t feedCounters = 0;
  std::uint64_t commaCounters = 0;
  unsigned counted = 0;  // words in the counters
  auto addCounters = [&] {
    size.lines += byteSum(feedCounters);
    size.commas += byteSum(commaCounters);
    feedCounters = commaCounters = 0;
    counted = 0;
  };
  for (std::size_t pos = 0; pos < n; pos += 8) {
    std::size_t count = std::min<std::size_t>(8, n - pos);
    std::uint64_t word = loadWord(p + pos, count);
    std::uint64_t feeds = bytesEqual(word, '\n') &
                          (count == 8 ? ~std::uint64_t{0} : below(static_cast<unsigned>(count)));
    std::uint64_t commas = bytesEqual(word, ',');
    std::uint64_t empty = feeds & ((feeds << 8) | (atLineStart ? 0x80u : 0u));
    if (empty != 0) {
      auto k = static_cast<unsigned>(std::countr_zero(empty) / 8);
      addCounters();
      size.lines += matchCount(feeds & below(k));
      size.commas += matchCount(commas & below(k));
      size.length = pos + k;
      return size;
    }
    feedCounters += feeds >> 7;
    commaCounters += commas >> 7;
    if (++counted == 255) addCounters();
    atLineStart = count == 8 && (feeds >> 63) != 0;
  }
  addCounters();
  if (n > 0 && p[n - 1] != '\n') ++size.lines;
  size.length = n;
  return size;
}

// Finds the bytes that cut a line into names: ",", the line feed and "-" (which may start the
// arrow), eight bytes at a time.
class SeparatorScanner {
 public:
  explicit SeparatorScanner(std::string_view text) : text_(text.data()), size_(text.size()) {
    load();
  }

  // The offset of the next separator, or the text's size when none is left.
  std::size_t next() {
    while (found_ == 0) {
      position_ += 8;
      if (position_ >= size_) return size_;
      load();
    }
    auto byte = static_cast<std::size_t>(std::countr_zero(found_) / 8);
    found_ &= found_ - 1;
    return position_ + byte;
  }

 private:
  void load() {
    if (position_ >= size_) return;
    std::uint64_t word = loadWord(text_ + position_, std::min<std::size_t>(8, size_ - position_));
    found_ = bytesEqual(word, ',') | bytesEqual(word, '\n') | bytesEqual(word, '-');
  }

  const char* text_;
  std::size_t size_;
  std::size_t position_ = 0;
  std::uint64_t found_ = 0;
};

std::uint32_t checkedCount(std::size_t count) {
  if (count >= kNotFound) throw std::length_error("too many lines");
  return static_cast<std::uint32_t>(count);
}

// Reads both sections in one pass over the separators. A list is cut at every ","; its last
// piece counts only when it is not empty (see nextToken). Along the way it notes how far the
// echo would repeat the text byte for byte: a line does when it has no empty name, a
// dependency line has its arrow, no right-hand name but the last ends in ">" (the echo would
// drop the "," after it), and the line ends with a line feed.
class SectionReader {
 public:
  SectionReader(std::string_view text, InputModel& model, ArrowReading arrows)
      : text_(text),
        model_(model),
        scanner_(text),
        multivaluedArrows_(arrows == ArrowReading::kMultivalued) {}

  void read() {
    SectionSize schemaSize = measureSection(text_);
    std::vector<std::size_t> schemaEnds;
    schemaEnds.reserve(schemaSize.lines);
    model_.nameStore.reserve(schemaSize.commas + schemaSize.lines);
    bool ended = readLines(false, [&] { schemaEnds.push_back(model_.nameStore.size()); });
    // The echo's empty line is in the text only when one ended the schemas.
    noteEchoLine(ended, lineStart_);
    std::size_t begin = 0;
    model_.schemas.reserve(schemaEnds.size());
    for (std::size_t end : schemaEnds) {
      model_.schemas.push_back(Schema{NameList(model_.nameStore).subspan(begin, end - begin)});
      begin = end;
    }
    model_.columnCount = checkedCount(model_.names.size());
    model_.rowCount = checkedCount(model_.schemas.size());
    if (!ended) return;

    SectionSize size = measureSection(text_.substr(lineStart_));
    model_.dependencies.reserve(size.lines, size.commas + 2 * size.lines);
    readLines(true, [&] { endDependency(); });
  }

 private:
  // Reads lines up to an empty one (true) or the end of the text (false); at each line's end
  // calls endLine. In dependencies the first "->" ends the left-hand side.
  template <typename EndLine>
  bool readLines(bool dependencies, EndLine endLine) {
    std::size_t nameStart = lineStart_;
    bool arrow = false;
    bool verbatim = true;
    for (;;) {
      std::size_t at = scanner_.next();
      char separator = at < text_.size() ? text_[at] : '\n';
      if (separator == ',') {
        verbatim &= at != nameStart && !(arrow && text_[at - 1] == '>');
        add(dependencies, nameStart, at);
        nameStart = at + 1;
      } else if (separator == '-') {
        if (!dependencies || arrow || at + 1 >= text_.size() || text_[at + 1] != '>') continue;
        verbatim &= addLast(dependencies, nameStart, at);
        lhsSize_ = count_;
        arrow = true;
        nameStart = at + 2;
        // "->>" read as a multivalued arrow: the ">" is part of the arrow, not of a name.
        if (multivaluedArrows_ && nameStart < text_.size() && text_[nameStart] == '>') {
          lineMultivalued_ = true;
          verbatim = false;  // the echo is of functional dependencies only
          ++nameStart;
        }
      } else {
        if (at == lineStart_) {  // an empty line, or the end
          lineStart_ = at + 1;
          return at < text_.size();
        }
        verbatim &= addLast(dependencies, nameStart, at) && (arrow || !dependencies);
        if (!arrow) lhsSize_ = count_;
        endLine();
        noteEchoLine(verbatim && at < text_.size(), at + 1);
        count_ = 0;
        arrow = false;
        lineMultivalued_ = false;
        verbatim = true;
        lineStart_ = nameStart = at + 1;
        if (at >= text_.size()) return false;
      }
    }
  }

  void add(bool dependencies, std::size_t begin, std::size_t end) {
    NameId id = model_.names.intern(text_.substr(begin, end - begin));
    if (multivaluedArrows_ && dependencies) {
      lineIds_.push_back(id);  // which list the line goes to is known at its end
    } else if (dependencies) {
      model_.dependencies.addName(id);
    } else {
      model_.nameStore.push_back(id);
    }
    ++count_;
  }
  // The last piece of a list: a name when it is not empty; false when it is empty but the
  // list is not (it ended with ",").
  bool addLast(bool dependencies, std::size_t begin, std::size_t end) {
    if (begin < end) {
      add(dependencies, begin, end);
      return true;
    }
    return begin == lineStart_ || text_[begin - 1] == '>';
  }

  void endDependency() {
    if (!multivaluedArrows_) {
      model_.dependencies.close(lhsSize_);
      return;
    }
    NameList ids(lineIds_);
    if (lineMultivalued_) {
      model_.multivalued.push_back({ids.first(lhsSize_), ids.subspan(lhsSize_)});
    } else {
      model_.dependencies.push_back({ids.first(lhsSize_), ids.subspan(lhsSize_)});
    }
    lineIds_.clear();
  }

  void noteEchoLine(bool verbatim, std::size_t end) {
    if (!echoing_) return;
    echoing_ = verbatim;
    if (!verbatim) return;
    ++model_.echoLines;
    model_.echoBytes = end;
  }

  std::string_view text_;
  InputModel& model_;
  SeparatorScanner scanner_;
  std::size_t lineStart_ = 0;
  std::size_t count_ = 0;    // names of the line so far
  std::size_t lhsSize_ = 0;  // of them on the left of the arrow
  bool echoing_ = true;
  // Only for the lenient reading's text: "->>" is a multivalued arrow; a dependency line's ids
  // wait in lineIds_ until its end says which list it belongs to.
  bool multivaluedArrows_ = false;
  bool lineMultivalued_ = false;
  std::vector<NameId> lineIds_;
};

}  // namespace

void collectAttributes(std::string_view list, NameTable& names, std::vector<NameId>& ids) {
  while (!list.empty()) ids.push_back(names.intern(nextToken(list)));
}

std::uint32_t InputModel::columnIndex(std::string_view name) const {
  NameId id = names.find(name);
  return id < columnCount ? id : kNotFound;
}

InputModel readInput(std::string text, ArrowReading arrows) {
  InputModel model;
  model.text = std::make_unique<const std::string>(std::move(text));
  SectionReader(withoutByteOrderMark(*model.text), model, arrows).read();
  return model;
}

}  // namespace lossless
