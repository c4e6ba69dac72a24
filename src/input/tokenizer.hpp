// Cutting one input line into names.
#pragma once

#include <string_view>

namespace lossless {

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
