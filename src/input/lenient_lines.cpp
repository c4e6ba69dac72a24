// The lines of a file as lossless reads them and as they were probably meant.
#include "input/lenient_lines.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "input/lenient_names.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Splits decoded text into line layouts, then gives the lines their lenient roles in a second
// pass. For each line, layoutLines cuts the comment found by commentStart, trims the rest to
// settle the form, looks for an arrow and takes the strict role from a running section number. The
// finished layouts then go block by block through one BlockReader, whose flags carry over, so
// blocks must be read in file order and after the forms are known.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRightArrow = "\xE2\x86\x92";
constexpr std::string_view kDoubleArrow = "\xE2\x87\x92";
constexpr std::string_view kTwoHeadedArrow = "\xE2\x86\xA0";

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True when a comment marker stands at the front of text: "#", "//", "%",
// or "--" but not "-->", which is an arrow.
bool startsComment(std::string_view text) {
  if (text.starts_with("#") || text.starts_with("//") || text.starts_with("%")) return true;
  return text.starts_with("--") && !text.starts_with("-->");
}

// The lenient roles, block by block; first and end delimit one block of
// content lines (comments inside are skipped).
class BlockReader {
 public:
  void read(std::vector<LineLayout>& lines, std::size_t first, std::size_t end) {
    bool anyArrow = false;
    bool allArrows = true;
    bool anyContent = false;
    for (std::size_t i = first; i < end; ++i) {
      if (lines[i].form != LineForm::Content) continue;
      anyContent = true;
      anyArrow = anyArrow || lines[i].hasArrow;
      allArrows = allArrows && lines[i].hasArrow;
    }
    // Runs of separators arrive here as blocks without content; they leave the flags carried
    // between blocks untouched.
    if (!anyContent) return;

    // The role left standing covers dependencies before the schemas, the first block with an arrow
    // after them, and later blocks made up of arrow lines.
    bool schemasUpToArrow = false;
    LineRole role = LineRole::Dependency;
    if (stopped_) {
      role = LineRole::Ignored;
    } else if (!haveSchemas_) {
      schemasUpToArrow = !allArrows;
    } else if (!haveDependencies_ && !anyArrow) {
      role = LineRole::Schema;
    } else if (haveDependencies_ && !allArrows) {
      stopped_ = true;
      role = LineRole::Ignored;
    }
    for (std::size_t i = first; i < end; ++i) {
      LineLayout& line = lines[i];
      if (line.form != LineForm::Content) continue;
      // The switch is one-way: in a first block "A,B", "A->B", "C" the roles are Schema,
      // Dependency, Dependency, although "C" has no arrow.
      if (schemasUpToArrow && line.hasArrow) schemasUpToArrow = false;
      line.lenientRole = schemasUpToArrow ? LineRole::Schema : role;
      haveSchemas_ = haveSchemas_ || line.lenientRole == LineRole::Schema;
      haveDependencies_ = haveDependencies_ || line.lenientRole == LineRole::Dependency;
    }
  }

 private:
  bool haveSchemas_ = false;
  bool haveDependencies_ = false;
  // Once set it stays set, so even later blocks of arrow lines are ignored.
  bool stopped_ = false;
};

}  // namespace

std::size_t blankAtFront(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == ' ' || text[0] == '\t') return 1;
  if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.starts_with(kByteOrderMark)) return kByteOrderMark.size();
  return 0;
}

// Whole sequences are compared because a last byte A0 alone may belong to another character, such
// as "à" (C3 A0).
std::size_t blankAtBack(std::string_view text) {
  if (text.empty()) return 0;
  if (text.back() == ' ' || text.back() == '\t') return 1;
  if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.ends_with(kByteOrderMark)) return kByteOrderMark.size();
  return 0;
}

// Each call strips one blank of one to three bytes, so mixed runs go too; the result is still a
// view into the same text.
std::string_view trimBlanks(std::string_view text) {
  while (std::size_t length = blankAtFront(text)) text.remove_prefix(length);
  while (std::size_t length = blankAtBack(text)) text.remove_suffix(length);
  return text;
}

ArrowMatch findArrow(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '-' && text[i + 1] == '>') {
      // The longer arrow is tested first, or its second ">" would be left to the right-hand side.
      // In "A-->B" the match is at 2, and the first "-" stays on the left.
      if (i + 2 < text.size() && text[i + 2] == '>') return {i, 3, true, true};
      return {i, 2, true};
    }
    if (c == '=' && text[i + 1] == '>') return {i, 2, false};
    if (c == '\xE2') {
      std::string_view rest = text.substr(i);
      if (rest.starts_with(kRightArrow) || rest.starts_with(kDoubleArrow)) return {i, 3, false};
      if (rest.starts_with(kTwoHeadedArrow)) return {i, 3, true, true};
    }
  }
  return {};
}

std::vector<bool> multivaluedArrows(std::string_view line) {
  std::vector<bool> kinds;
  for (ArrowMatch arrow = findArrow(line); arrow.position != std::string_view::npos;
       arrow = findArrow(line)) {
    kinds.push_back(arrow.multivalued);
    // Searching resumes behind the whole arrow, so "A->B->>C" gives false, true.
    line.remove_prefix(arrow.position + arrow.length);
  }
  return kinds;
}

std::size_t commentStart(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Only these bytes start a marker; the rest are passed over without a closer look.
    char c = line[i];
    if (c != '#' && c != '/' && c != '%' && c != '-') continue;
    if ((i == 0 || !isWordByte(line[i - 1])) && startsComment(line.substr(i))) return i;
  }
  return std::string_view::npos;
}

std::vector<LineLayout> layoutLines(std::string_view text) {
  // Offsets and lengths are cast to 32 bits unchecked further down; this limit is what keeps those
  // casts lossless.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a text of 4 GiB or more for the lenient reading");
  }
  const std::string_view all = text;
  std::vector<LineLayout> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  int section = 0;  // readInput's: 0 schemas, 1 dependencies, 2 ignored
  while (!text.empty()) {
    LineLayout line;
    std::string_view whole = takeLine(text);
    std::string_view meant = whole.substr(0, commentStart(whole));
    line.place = TextPlace::of(whole, all);
    line.meantLength = static_cast<std::uint32_t>(meant.size());
    std::string_view trimmed = trimBlanks(meant);
    // The untrimmed line is tested: one holding just a space is not empty to readInput and must
    // not advance the section.
    if (whole.empty()) {
      line.form = LineForm::Empty;
      if (section < 2) ++section;
    } else {
      bool comment = meant.size() != whole.size();
      line.form = !trimmed.empty() ? LineForm::Content
                  : comment        ? LineForm::Comment
                                   : LineForm::Blank;
      if (comment && !trimmed.empty()) line.slips = kCommentSlip;
      line.hasArrow = findArrow(meant).position != std::string_view::npos;
      // A line with an arrow stays Content even when it has no names, since either side of a
      // dependency may be empty.
      if (line.form == LineForm::Content && !line.hasArrow) {
        if (holdsNoName(meant)) {
          line.form = LineForm::NoName;
        } else if (isHeading(meant)) {
          line.form = LineForm::Heading;
        }
      }
      // Blank, comment and heading lines get a strict role as well, because readInput does not
      // skip them.
      line.strictRole = section == 0   ? LineRole::Schema
                        : section == 1 ? LineRole::Dependency
                                       : LineRole::Ignored;
    }
    lines.push_back(line);
  }

  BlockReader blocks;
  std::size_t first = 0;
  // The extra round at lines.size() closes a last block that no separator ends; that test comes
  // first, so lines[i] is not read out of range. Comment and NoName lines do not end a block.
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    bool ends = i == lines.size() || lines[i].form == LineForm::Empty ||
                lines[i].form == LineForm::Blank || lines[i].form == LineForm::Heading;
    if (!ends) continue;
    blocks.read(lines, first, i);
    first = i + 1;
  }
  return lines;
}

}  // namespace lossless
