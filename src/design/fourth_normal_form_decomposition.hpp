// A decomposition of the relation into schemas in fourth normal form, split by split.
#pragma once

#include <vector>

#include "design/fourth_normal_form.hpp"

namespace lossless {

// One split: a schema not in 4NF, its witness X ->> Y', and the two schemas it becomes.
struct FourthNormalFormStep {
  AttributeSet schema;
  AttributeSet lhs;     // X
  AttributeSet rhs;     // Y'
  AttributeSet first;   // X ∪ Y'
  AttributeSet second;  // the schema without Y'
};

struct FourthNormalFormDecomposition {
  bool decided = false;  // false: a 4NF test hit the bound; nothing below is a result
  // The schemas in the order the splits leave them, each in 4NF, none held by another.
  std::vector<AttributeSet> schemas;
  std::vector<FourthNormalFormStep> steps;  // in the order they were made
  std::vector<AttributeSet> dropped;        // schemas held by another, left out at the end
};

// Starts from R (the attributes; nothing when there are none) and, while a schema is not in
// 4NF (fourth_normal_form.hpp), splits it on its witness X ->> Y' into X ∪ Y' and Ri - Y', the
// first part in its place and the second right after it. Each split is lossless because X ->>
// Y' holds on Ri, so the whole decomposition is; each part is smaller, so the splitting ends.
// Last, a schema held by another (or equal to an earlier one) is dropped, which keeps the join.
// For a problem without multivalued dependencies this is a BCNF decomposition. The work of all
// the 4NF tests together is bounded by maxWork.
FourthNormalFormDecomposition fourthNormalFormDecomposition(const DesignProblem& problem,
                                                            std::uint64_t maxWork);

}  // namespace lossless
