// Designing a decomposition of R from its dependencies, in the normal form asked for, and the
// design decided again.
#pragma once

#include <optional>
#include <vector>

#include "design/bcnf_decomposition.hpp"
#include "design/fourth_normal_form_decomposition.hpp"
#include "design/keys.hpp"
#include "design/minimal_cover.hpp"
#include "design/synthesis.hpp"

namespace lossless {

// The normal form a design aims at; a target needs its own algorithm.
enum class NormalizationTarget { None, Third, BoyceCodd, Fourth };

// The designed decomposition decided again, each answer nothing when not decided.
struct DesignVerdicts {
  std::optional<bool> lossless;      // by the chase
  std::optional<bool> preserving;    // of the cover the design was made from
  std::vector<LostDependency> lost;  // its dependencies the design loses, in cover order
  std::vector<SchemaForm> forms;     // one per designed schema
};

struct NormalizationResult {
  NormalizationTarget target = NormalizationTarget::None;
  // The dependencies that hold on R, as a minimal cover: F's own cover, or, when some names
  // stand only in dependencies, the cover of the set that eliminates them (so no origins).
  MinimalCover cover;
  bool eliminated = false;  // names that only dependencies use were eliminated first
  bool decided = false;     // the design was finished within the bound
  std::optional<SynthesisResult> synthesis;
  std::optional<BcnfResult> bcnf;
  std::optional<FourthNormalFormDecomposition> fourth;
  std::vector<AttributeSet> schemas;  // the design, when decided
  DesignVerdicts verdicts;            // when decided
};

// Designs a decomposition of R under the dependencies that hold on R (X -> A with X and A in R
// and A in X+, closures over every name), by the target's algorithm, and decides it again:
// lossless by the chase, preserving by the preservation test, each schema's form. cover is F's
// minimal cover and oracle is built on it; keys, when given, are R's (else found when needed).
// With no attributes there is nothing to design: no schemas.
NormalizationResult normalize(const InputModel& model, const DesignProblem& problem,
                              const MinimalCover& cover, ClosureOracle& oracle,
                              const KeysResult* keys, NormalizationTarget target,
                              std::uint64_t maxWork);

}  // namespace lossless
