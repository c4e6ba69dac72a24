// The lenient reading of one line: its arrows, the brackets around its names,
// and the names themselves, with a note of every way this differs from how
// readInput cuts the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// The probable slips found in one line, as bits.
enum SlipFlag : std::uint16_t {
  kSpaceSlip = 1,      // blanks around a name
  kSeparatorSlip = 2,  // ";" or blanks between names, or an empty name
  kLettersSlip = 4,    // letters run together for one-letter names
  kArrowSlip = 8,      // "=>", "→", "⇒", or several arrows in a line
  kBracketsSlip = 16,  // braces, or a name and brackets around the list
  kCaseSlip = 32,      // a name spelled in another letter case before
  kCommentSlip = 64,   // a comment at the end of the line
};

// Lists of names, one after another in one store.
struct NameLists {
  std::vector<std::string_view> names;
  std::vector<std::size_t> ends;  // list i holds names[ends[i-1] (0 for i = 0), ends[i])

  std::size_t size() const { return ends.size(); }
  std::span<std::string_view> list(std::size_t i) {
    std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::span<std::string_view>(names).subspan(begin, ends[i] - begin);
  }
  std::span<const std::string_view> list(std::size_t i) const {
    std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::span<const std::string_view>(names).subspan(begin, ends[i] - begin);
  }
};

// A dependency line cut at every arrow: sides gets the sides in order (one
// side when the line has no arrow). A line with two arrows states a chain,
// A->B->C is A->B and B->C. Adds kArrowSlip to slips when an arrow is not
// "->" or there are several.
void splitAtArrows(std::string_view line, std::vector<std::string_view>& sides,
                   std::uint16_t& slips);

// One side (a schema line, or one side of a dependency) without what wraps its
// names: blanks, "," and ";" at either end; braces anywhere; and brackets
// around the whole side, "{A,B}", "(A,B)", "[A,B]", on a schema line also
// after a name, "R1(A,B)", "R1 = {A,B}", "R1: (A,B)". Repeated while anything
// changes. A side whose braces had to be cut out gets its copy in scratch.
std::string_view unwrapSide(std::string_view side, bool schemaLine,
                            std::deque<std::string>& scratch, std::uint16_t& slips);

// True when the side holds two names or more between "," and ";", and one of
// them has a space inside ("first name,last name"): names then keep their
// inner blanks.
bool holdsNamesWithBlanks(std::string_view side);

// Cuts an unwrapped side into names and adds them as a new list: "," and ";"
// separate names, and so do runs of blanks when blanksSeparate; names are
// trimmed of blanks, and empty names dropped.
void appendNames(std::string_view side, bool blanksSeparate, NameLists& lists,
                 std::uint16_t& slips);

}  // namespace lossless
