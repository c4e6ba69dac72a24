// A suggested repair, never applied: schemas to add, checked on the repaired decomposition.
#pragma once

#include <optional>
#include <vector>

#include "design/keys.hpp"
#include "design/preservation.hpp"

namespace lossless {

struct RepairResult {
  // When lossy: the smallest key of R found, as one more schema (none without attributes).
  std::optional<AttributeSet> addForLossless;
  // When not preserving: X + A for each lost dependency X -> A of the cover, once each. A lost
  // dependency with a name outside R gets none: no schema of R can hold it.
  std::vector<AttributeSet> addForPreservation;
  // The decomposition with every suggested schema added, decided again: by the chase, and by
  // the preservation test (nothing when that hit its bound).
  bool repairedLossless = false;
  bool repairedDecided = true;  // false: the chase with multivalued dependencies hit its bound
  std::optional<bool> repairedPreserving;
};

// The repair for a decomposition whose join verdict is lossless; keys and preservation are the
// results for the same problem, and oracle is built on its cover. Lost dependencies are
// repaired only when preservation was decided: a list cut short by the bound repairs nothing.
RepairResult repairDesign(const InputModel& model, const DesignProblem& problem,
                          ClosureOracle& oracle, bool lossless, const KeysResult& keys,
                          const PreservationResult& preservation, std::uint64_t maxWork);

}  // namespace lossless
