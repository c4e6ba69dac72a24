// How a dependency X -> A that holds follows from the given ones: the dependencies a closure
// of X applies to reach A, for showing that a witness is derived and from what.
#pragma once

#include <cstddef>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

struct Derivation {
  bool given = false;    // X -> A is itself one of the dependencies (one right-hand name each)
  bool follows = false;  // A is in X+
  // When it follows and is not given: indices into the dependencies, in the order a closure of
  // X applies them, each needed to reach A (those that add only unneeded names are left out).
  std::vector<std::size_t> used;
};

// Linear in the size of the dependencies, like a closure: no bound is needed.
Derivation deriveDependency(const DependencySet& dependencies, std::size_t nameCount,
                            const AttributeSet& lhs, NameId rhs);

}  // namespace lossless
