// Dependency preservation: does the union of F's projections onto the schemas give all of F?
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "design/closure_oracle.hpp"

namespace lossless {

// Kept as lists of ids: a problem with a million names may lose a million
// dependencies with a name or two each. Lost dependencies with the same final Z share it: a
// hundred thousand of them may have a few hundred between them.
struct LostDependency {
  std::vector<NameId> lhs;  // ascending
  NameId rhs = 0;
  // the final Z, ascending: what the schemas together derive; never null
  std::shared_ptr<const std::vector<NameId>> closure;
  std::size_t index = 0;  // the dependency's place in the set tested
};

struct PreservationResult {
  std::optional<bool> preserving;             // nothing: not decided within the bound
  std::vector<LostDependency> lost;           // of F, in input order, each one once
  bool listComplete = false;                  // false: the bound cut the list short
  std::vector<LostDependency> lostFromCover;  // of the cover
};

// X -> A is preserved when A is in Z, where Z starts as X and grows by c(Z & Ri) & Ri over the
// schemas until it stops changing; c is the closure over every name. A right-hand name no
// schema holds is therefore never preserved (no schema can enforce it). F is preserved exactly
// when the cover is, so the cover decides the answer; F's own dependencies are listed only
// when something is lost. A dependency that one schema holds whole is preserved at once, and a
// schema listed again is tested once.
// oracle is built on the cover.
// With listLost false, F's lost dependencies are not listed (only the answer is wanted).
PreservationResult dependencyPreservation(const DesignProblem& problem, ClosureOracle& oracle,
                                          std::uint64_t maxWork, bool listLost = true);

// The final Z for x: everything the schemas of problem together derive from x, by the growth
// above run to its end (oracle gives closures under F). Cut short when work runs out.
AttributeSet schemasDerive(const DesignProblem& problem, ClosureOracle& oracle,
                           const AttributeSet& x, WorkMeter& work);

}  // namespace lossless
