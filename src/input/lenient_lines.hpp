// The lines of a file as lossless reads them and as they were probably meant:
// which are schemas, which dependencies, which neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lossless {

// The length of the blank at the front (or back) of text: a space, a tab, a
// no-break space (U+00A0) or a byte-order mark inside the text (U+FEFF); 0
// when there is none.
std::size_t blankAtFront(std::string_view text);
std::size_t blankAtBack(std::string_view text);
// text without the blanks at either end.
std::string_view trimBlanks(std::string_view text);

// The first arrow of text: "->", "=>", U+2192 (→) or U+21D2 (⇒); or a
// multivalued one, "->>" or U+21A0 (↠).
struct ArrowMatch {
  std::size_t position = std::string_view::npos;  // npos when there is none
  std::size_t length = 0;
  bool plain = false;        // the arrow is "->", "->>" or "↠"
  bool multivalued = false;  // the arrow is "->>" or "↠"
};
ArrowMatch findArrow(std::string_view text);

// Whether each arrow of a dependency line, in order, is a multivalued one.
std::vector<bool> multivaluedArrows(std::string_view line);

// Where a comment starts in a line: at "#", "//", "%", or "--" not followed
// by ">" ("-->" is an arrow), standing at the start of the line or after
// anything but an ASCII letter, digit or "_" ("A,B # note", "A->B // why").
// So no name the lenient reading gives starts with a marker. npos when there
// is none.
std::size_t commentStart(std::string_view line);

enum class LineForm : std::uint8_t {
  Empty,    // nothing at all
  Blank,    // only blanks
  Comment,  // only blanks before a comment
  NoName,   // no arrow and no name: only separators, blanks and brackets
  Heading,  // no arrow, a heading such as "Schemas:" (isHeading)
  Content,
};

enum class LineRole : std::uint8_t { None, Schema, Dependency, Ignored };

// A piece of the decoded text, by its place there: 8 bytes where a view takes
// 16, since a large file has millions of lines and names. So the lenient
// reading takes texts under 4 GiB.
struct TextPlace {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;

  // piece must lie inside text.
  static TextPlace of(std::string_view piece, std::string_view text) {
    return {static_cast<std::uint32_t>(piece.data() - text.data()),
            static_cast<std::uint32_t>(piece.size())};
  }
  std::string_view in(std::string_view text) const { return text.substr(offset, length); }
};

struct LineLayout {
  TextPlace place;                // the line without its line end
  std::uint32_t meantLength = 0;  // without a comment at its end either
  LineForm form = LineForm::Empty;
  bool hasArrow = false;
  LineRole strictRole = LineRole::None;   // as readInput takes it
  LineRole lenientRole = LineRole::None;  // as it was probably meant
  // Filled in by the lenient reading for schema and dependency lines: its
  // SlipFlag bits, and the lists of names the line gives: a schema, the one
  // side of a line without an arrow, or a left and a right side per dependency.
  std::uint16_t slips = 0;
  std::uint32_t firstList = 0;
  std::uint32_t listCount = 0;

  // Both views, given the decoded text.
  std::string_view text(std::string_view all) const { return place.in(all); }
  std::string_view meant(std::string_view all) const {
    return all.substr(place.offset, meantLength);
  }
};

// The lines of decoded text with both readings of their role.
// readInput's: the lines up to the first empty line are schemas, the lines up
// to the next one dependencies, and the rest is ignored.
// The lenient one: lines of blanks and headings ("Schemas:", "FDs:") end a
// block like empty lines, runs of them count once, and comment lines, lines
// without a name and headings are skipped. A line with an arrow is a
// dependency wherever it stands. Then, block by block:
//  1. Before any schema, a block of arrow lines holds dependencies written
//     before the schemas; a block with a line without an arrow holds the
//     schemas, up to its first arrow line (an empty line missing there).
//  2. After the schemas, a block without an arrow line holds more schemas
//     while no dependency has been read; otherwise it holds dependencies.
//  3. Once schemas and dependencies are read, a block of arrow lines holds
//     more dependencies; the first other block and all after it are ignored.
// Throws std::length_error for a text of 4 GiB or more.
std::vector<LineLayout> layoutLines(std::string_view text);

}  // namespace lossless
