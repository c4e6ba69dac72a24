// Fourth normal form of one schema under functional and multivalued dependencies together,
// with a witness when the schema is not in it.
#pragma once

#include "design/dependency_basis.hpp"

namespace lossless {

struct FourthNormalForm {
  bool decided = false;  // false: the search hit its bound, or the schema has over 64 names
  bool fourth = false;   // the schema is in 4NF
  // The witness X ->> Y' when not: X is not a superkey of the schema, and Y' = (Y ∩ Ri) - X
  // for an implied X ->> Y is neither empty nor all of Ri - X.
  AttributeSet lhs;
  AttributeSet rhs;
};

// Ri is in 4NF when, for every X within Ri that is not a superkey of Ri (X+ under D misses a
// name of Ri), every implied X ->> Y has Y' = (Y ∩ Ri) - X empty or all of Ri - X: that is,
// when no two blocks of DEP(X) meet Ri - X. The subsets of Ri are searched level by level,
// fewest names first, never past a superkey; the witness is the first X found, with Y' the
// part of Ri in the block of the lowest name of Ri - X. work counts and bounds the search: a
// look-up per name to make each set, its basis, and the bytes each level keeps. Without
// multivalued dependencies 4NF is BCNF: a schema plainly in BCNF is decided without a search,
// and the search uses closures under F in place of bases (the same witness).
FourthNormalForm fourthNormalForm(const AttributeSet& schema, const DependencyBasis& basis,
                                  WorkMeter& work);

}  // namespace lossless
