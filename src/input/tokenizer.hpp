// Cutting the input into lines and a line into names.
#pragma once

#include <string_view>

namespace lossless {

// Takes the next line off the front of text: up to the next line feed, which
// goes with it, or all the rest.
std::string_view takeLine(std::string_view& text);

// The text without a UTF-8 byte-order mark at its very start, which editors
// add and which is no part of the first name.
std::string_view withoutByteOrderMark(std::string_view text);

// Cuts the next name off the front of a comma-separated list that is not
// empty: the text up to the first ",", which goes with it, or the whole list.
// So "A,B" gives A then B, "A," gives only A, and ",A" and "A,,B" give an
// empty name where the commas stand together.
std::string_view nextToken(std::string_view& list);

// A dependency line split at its arrow: the first "->" of the line. A line
// without one is all left-hand side.
struct DependencyText {
  std::string_view lhs;
  std::string_view rhs;
};
DependencyText splitAtArrow(std::string_view line);

}  // namespace lossless
