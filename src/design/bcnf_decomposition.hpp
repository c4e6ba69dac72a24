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
// part is in BCNF. A violation is looked for without listing a projection: first the cover's
// dependencies within S, then the closures of the cover's left sides within S, then names A
// with A in (S - A)+ (none: S is in BCNF) and a smallest X within S - A that determines A;
// for a schema of at most 64 names, last the subsets of S level by level (exact). A schema of
// more names that these do not decide stops the design, as does the work bound. cover is a
// minimal cover of the dependencies that hold on R; oracle gives closures under F.
BcnfResult decomposeBoyceCodd(const DesignProblem& problem, const DependencySet& cover,
                              ClosureOracle& oracle, WorkMeter& work);

// A violation of BCNF on schema (a split without its parts), nothing when the schema is in
// BCNF; undecided is set when the search could not decide.
std::optional<BcnfSplit> bcnfViolation(const DesignProblem& problem, const AttributeSet& schema,
                                       const DependencySet& cover, ClosureOracle& oracle,
                                       WorkMeter& work, bool& undecided);

}  // namespace lossless
