// The design checks of a decomposition, run together: preservation, keys, normal forms,
// minimal cover and a repair; and, when asked, a designed decomposition and a closure told
// step by step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/closure_steps.hpp"
#include "design/keys.hpp"
#include "design/minimal_cover.hpp"
#include "design/normal_forms.hpp"
#include "design/normalization.hpp"
#include "design/preservation.hpp"
#include "design/repair.hpp"

namespace lossless {

enum DesignCheck : unsigned {
  kCheckJoin = 1,
  kCheckPreservation = 2,
  kCheckKeys = 4,
  kCheckForms = 8,
  kCheckCover = 16,
  kCheckRepair = 32,
  kAllChecks = 63,
};

// The work bound of each check when none is given: a few seconds at most on any input.
inline constexpr std::uint64_t kDefaultMaxWork = 500'000'000;

struct DesignOptions {
  unsigned checks = kAllChecks;
  std::uint64_t maxWork = 0;  // 0: kDefaultMaxWork
};

// What is asked beyond the checks, each under the same bound.
struct DesignRequests {
  NormalizationTarget normalize = NormalizationTarget::None;  // a design to make, if any
  std::optional<std::string> closureOf;  // names whose closure to tell, separated by ","
};

// Each check that ran; a check that was not asked for is nothing. A check that hit its bound
// says so in its own result.
struct DesignReport {
  bool lossless = false;  // the join verdict the report was made for
  std::optional<MinimalCover> cover;
  std::optional<KeysResult> keys;
  std::optional<std::vector<SchemaForm>> forms;
  std::optional<PreservationResult> preservation;
  std::optional<RepairResult> repair;
  std::optional<NormalizationResult> normalization;
  std::optional<ClosureSteps> closure;
};

// Runs the chosen checks on model, whose chase verdict is lossless, and the design and the
// closure when asked. Checks that others need (the cover, keys and preservation for the
// repair, the cover for a design) run inside without being reported.
DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options,
                           const DesignRequests& requests = {});

}  // namespace lossless
