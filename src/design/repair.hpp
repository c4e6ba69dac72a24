// A suggested repair, never applied: the fewest schemas to add, each step checked on the
// repaired decomposition.
#pragma once

#include <optional>
#include <vector>

#include "design/keys.hpp"
#include "design/preservation.hpp"

namespace lossless {

struct RepairResult {
  bool decided = true;  // false: the work bound was hit before the suggestions were chosen
  // First, when not preserving: for each left side X of the lost dependencies of the cover
  // whose names R holds, X and every A of a lost X -> A, leaving out any schema that another
  // one, given or added, holds.
  std::vector<AttributeSet> addForPreservation;
  // Each one's lost dependencies, their places in the cover, in the order lost.
  std::vector<std::vector<std::uint32_t>> preservationSources;
  // The decomposition with those added, decided again by the chase (nothing: not decided).
  std::optional<bool> withPreservationLossless;
  // Then, when that is still lossy and no schema, given or added, holds a key of R: the
  // smallest key of R found, as one more schema (none without attributes).
  std::optional<AttributeSet> addForLossless;
  // The first schema, given or added (given ones first), that holds a key of R, when the
  // decomposition stayed lossy with such a schema and so no key was added.
  std::optional<std::size_t> keyHolder;
  // False when the bound cut short the search for a schema holding a key: addForLossless,
  // keyHolder and the repaired verdicts are then no answers (the suggestions for
  // preservation before it stand).
  bool keyDecided = true;
  // A lost dependency of the cover has a name outside R, which no schema can hold.
  bool unrepairable = false;
  // The decomposition with every suggested schema added, decided again: by the chase, and by
  // the preservation test (nothing when that hit its bound).
  std::optional<bool> repairedLossless;
  std::optional<bool> repairedPreserving;
  // False when preservation was not decided within its bound: addForPreservation is then no
  // answer (set by analyzeDesign).
  bool preservationDecided = false;
};

// The repair for a decomposition whose join verdict is lossless; keys and preservation are the
// results for the same problem, and oracle is built on its cover. Lost dependencies are
// repaired only when preservation was decided: a list cut short by the bound repairs nothing.
RepairResult repairDesign(const InputModel& model, const DesignProblem& problem,
                          ClosureOracle& oracle, bool lossless, const KeysResult& keys,
                          const PreservationResult& preservation, std::uint64_t maxWork);

}  // namespace lossless
