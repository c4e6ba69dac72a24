// How a dependency X -> A that holds follows from the given ones: the dependencies a closure
// of X applies to reach A, for showing that a witness is derived and from what.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

struct Derivation {
  bool given = false;    // X -> A is itself one of the dependencies (one right-hand name each)
  bool follows = false;  // A is in X+
  // When it follows and is not given: indices into the dependencies, in the order a closure of
  // X applies them, each on the way to A (those that add only names A does not need are left
  // out).
  std::vector<std::size_t> used;
};

// Finds derivations in one dependency set, indexed once. A call costs about what the closure
// it walks costs (like ClosureEngine, by counting each dependency's left-hand names not yet
// reached), not the size of the set: no bound is needed. Not for two threads at once.
class DerivationFinder {
 public:
  DerivationFinder(const DependencySet& dependencies, std::size_t nameCount);

  Derivation derive(const AttributeSet& lhs, NameId rhs);

 private:
  bool given(const AttributeSet& lhs, NameId rhs) const;

  const DependencySet& dependencies_;
  std::vector<std::uint32_t> userStart_;  // per name, where its dependencies start in users_
  std::vector<std::uint32_t> users_;      // dependencies by left-hand name
  std::vector<std::uint32_t> rhsStart_;   // per name, where its dependencies start in byRhs_
  std::vector<std::uint32_t> byRhs_;      // dependencies by right-hand name
  std::vector<std::uint32_t> noLhs_;      // dependencies with an empty left side
  // Per dependency, valid when its stamp is this call's: left-hand names not yet reached, and
  // when it was applied.
  std::vector<std::uint32_t> stamp_, missing_, step_;
  std::vector<std::uint32_t> addedBy_;  // per name reached in this call: the dependency
  std::uint32_t call_ = 0;
};

}  // namespace lossless
