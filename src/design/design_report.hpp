// The design checks of a decomposition, run together: preservation, keys, normal forms,
// minimal cover and a repair; and, when asked, a designed decomposition and a closure told
// step by step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/closure_steps.hpp"
#include "design/fourth_normal_form.hpp"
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

// The work budget of one file's design checks when none is given: on this project's 2-core
// machine, about 10 s and 1 GB at most for any input of up to 1 MB (docs/explain.md, "Design checks").
inline constexpr std::uint64_t kDefaultMaxWork = 500'000'000;

// The budget is split in fixed shares, whichever checks run, in twentieths: 7 for the cover
// (every other check works on it), 5 for preservation, 4 for the normal forms, 2 for the keys
// and 2 for the repair; the polynomial checks get most, the searches that may be exponential
// less. Each check has closures of its own (no cache shared with another check). So a check
// decides the same whether or not the others run, and all of them together stay within the
// budget.
// The share of one check (kCheckCover, ..., kCheckRepair) in a budget of maxWork (0:
// kDefaultMaxWork).
std::uint64_t checkShare(DesignCheck check, std::uint64_t maxWork);

struct DesignOptions {
  unsigned checks = kAllChecks;
  std::uint64_t maxWork = 0;  // the budget of all the checks together; 0: kDefaultMaxWork
};

// What is asked beyond the checks, each with a budget of its own, the size of the whole.
struct DesignRequests {
  NormalizationTarget normalize = NormalizationTarget::None;  // a design to make, if any
  std::optional<std::string> closureOf;  // names whose closure to tell, separated by ","
  std::size_t coverSteps = 0;            // the cover's steps to keep (MinimalCover::steps)
};

// Each check that ran; a check that was not asked for is nothing. A check that hit its bound
// says so in its own result; a check that ran out of memory is nothing and is named in
// outOfMemory.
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
  unsigned outOfMemory = 0;  // DesignCheck bits of the checks asked for that ran out of memory
  std::optional<NormalizationResult> normalization;
  std::optional<ClosureSteps> closure;
};

// Runs the chosen checks on model, whose chase verdict is lossless, and the design and the
// closure when asked. Checks that others need (the cover, keys and preservation for the
// repair, the cover for a design) run inside without being reported. Running out of memory in
// one check leaves that check undecided; the others still run.
DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options,
                           const DesignRequests& requests = {});
// The same, with the verdict asked for only where it is needed (the repair, and the report's
// end), so that the chase may still be running while the checks before the repair run.
DesignReport analyzeDesign(const InputModel& model, const std::function<bool()>& lossless,
                           const DesignOptions& options, const DesignRequests& requests = {});

}  // namespace lossless
