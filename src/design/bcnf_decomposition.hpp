// A decomposition of R into Boyce-Codd normal form by splitting on violations, found through
// closures.
#pragma once

#include <optional>
#include <vector>

#include "design/decomposition_checks.hpp"

namespace lossless {

// One split of a schema S on a dependency X -> A that holds on S (X and A in S, A in X+)
// where X is not a superkey of S.
struct BcnfSplit {
  AttributeSet schema;                           // S
  AttributeSet lhs;                              // X
  NameId rhs = 0;                                // A
  std::optional<std::uint32_t> coverDependency;  // X -> A's place in the cover, when from it
  AttributeSet closure;                          // X+ & S: holds A, lacks missing
  NameId missing = 0;                            // a name of S outside X+: X is not a superkey of S
  AttributeSet first;                            // X+ & S
  AttributeSet second;                           // X + (S - X+)
};

struct BcnfResult {
  bool decided = false;               // false: the work bound was hit while searching stoppedAt
  std::vector<BcnfSplit> splits;      // in the order made: each schema, then its first part
  std::vector<AttributeSet> leaves;   // the schemas found in BCNF, in that order
  HeldSchemas held;                   // leaves that another holds are dropped
  std::vector<AttributeSet> schemas;  // the design: the leaves kept, in order
  std::optional<AttributeSet> stoppedAt;
};

// Splits R, then each part, on a violation X -> A into X+ & S and X + (S - X+) until every
// part is in BCNF. A violation is looked for without listing the projection's dependencies:
// first through the cover's left sides within S (X -> A with A in S, or any A that X+ adds to
// S), which usually find it; then, for a schema of at most 64 names, through its subsets level
// by level, never past a superkey, of the names in the cover's left sides (exact); for a wider one with at most 256 names outside it,
// through a cover of its projection made by eliminating those names (exact); for any other,
// through names A with A in (S - A)+ (none: S is in BCNF) and a smallest X within S - A that
// determines A. A schema these do not decide stops the design, as does the work bound. cover
// is a minimal cover of the dependencies that hold on R; oracle gives closures under F.
BcnfResult decomposeBoyceCodd(const DesignProblem& problem, const DependencySet& cover,
                              ClosureOracle& oracle, WorkMeter& work);

// A set over schema alone whose closures within it are the cover's (a cover, not minimal, of
// the projection onto it): each name outside is removed by combining every X -> z with every
// Y -> B where z is in Y into X + (Y - z) -> B. Exponential at worst; nothing when the work
// bound is hit first.
std::optional<DependencySet> projectionOnto(const AttributeSet& schema, const DependencySet& cover,
                                            std::size_t nameCount, WorkMeter& work);

// A violation of BCNF on schema (a split without its parts), nothing when the schema is in
// BCNF; undecided is set when the search could not decide. The cover's dependencies are tried
// from coverFrom on: those before it are known to give no violation on a schema that holds
// this one (so on this one neither). coverFrom ends past the last one tried.
std::optional<BcnfSplit> bcnfViolation(const DesignProblem& problem, const AttributeSet& schema,
                                       const DependencySet& cover, ClosureOracle& oracle,
                                       WorkMeter& work, bool& undecided, std::size_t& coverFrom);

}  // namespace lossless
