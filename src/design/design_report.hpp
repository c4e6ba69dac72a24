// The design checks of a decomposition, run together: preservation, keys, normal forms,
// minimal cover and a repair.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "design/fourth_normal_form.hpp"
#include "design/keys.hpp"
#include "design/minimal_cover.hpp"
#include "design/normal_forms.hpp"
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

// Each check that ran; a check that was not asked for is nothing. A check that hit its bound
// says so in its own result.
// With multivalued dependencies the checks run on the functional dependencies they imply with
// F (implied_dependencies.hpp), and a schema in BCNF is tested for 4NF; when those dependencies
// were not all found within the bound, functionalDecided is false and no check decided anything.
struct DesignReport {
  bool lossless = false;  // the join verdict the report was made for
  // The problem has multivalued dependencies; the checks ran on every functional dependency
  // they imply with F.
  bool multivalued = false;
  bool functionalDecided = true;
  std::optional<MinimalCover> cover;
  std::optional<KeysResult> keys;
  std::optional<std::vector<SchemaForm>> forms;
  std::optional<PreservationResult> preservation;
  std::optional<RepairResult> repair;
};

// Runs the chosen checks on model, whose chase verdict is lossless. Checks that others need
// (the cover, keys and preservation for the repair) run inside without being reported.
DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options);

}  // namespace lossless
