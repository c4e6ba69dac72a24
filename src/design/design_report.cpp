// The design checks of a decomposition, run together within one budget.
#include "design/design_report.hpp"

#include <new>
#include <stdexcept>

namespace lossless {

namespace {

// Runs one check; false when it ran out of memory (what it allocated is freed by then).
template <typename Check>
bool withinMemory(Check check) {
  try {
    check();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {  // a container asked for more than it can hold
    return false;
  }
}

}  // namespace

std::uint64_t checkShare(std::uint64_t maxWork) {
  return (maxWork == 0 ? kDefaultMaxWork : maxWork) / kBudgetShares;
}

DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options) {
  const std::uint64_t share = checkShare(options.maxWork);
  const unsigned checks = options.checks;
  DesignReport report;
  report.lossless = lossless;
  const unsigned needed =
      kCheckPreservation | kCheckKeys | kCheckForms | kCheckCover | kCheckRepair;
  if ((checks & needed) == 0) return report;

  unsigned failed = 0;  // the checks that ran out of memory, also those not asked for
  DesignProblem problem;
  if (!withinMemory([&] { problem = designProblem(model); })) {
    report.outOfMemory = checks & needed;
    return report;
  }
  // Every later check works on the cover, equivalent to F and much smaller; when the cover
  // was not finished it is still an equivalent set, and without one F itself serves.
  std::optional<MinimalCover> cover;
  if (!withinMemory([&] { cover = minimalCover(problem, share); })) {
    cover.reset();
    failed |= kCheckCover;
  }
  const DependencySet& equivalent = cover ? cover->dependencies : problem.dependencies;
  // Each check closes sets with an oracle of its own: remembered closures shared between
  // checks would make what one check decides depend on which checks ran before it.
  auto run = [&](DesignCheck check, auto&& body) {
    if (!withinMemory([&] {
          ClosureOracle oracle(problem.nameCount, equivalent);
          body(oracle);
        })) {
      failed |= check;
    }
  };
  std::optional<KeysResult> keys;
  std::optional<PreservationResult> preservation;
  if (checks & (kCheckKeys | kCheckRepair)) {
    run(kCheckKeys, [&](ClosureOracle& oracle) { keys = candidateKeys(problem, oracle, share); });
    if (failed & kCheckKeys) keys.reset();
  }
  if (checks & (kCheckPreservation | kCheckRepair)) {
    run(kCheckPreservation, [&](ClosureOracle& oracle) {
      preservation = dependencyPreservation(problem, oracle, share);
    });
    if (failed & kCheckPreservation) preservation.reset();
  }
  if (checks & kCheckForms) {
    run(kCheckForms,
        [&](ClosureOracle& oracle) { report.forms = normalForms(problem, oracle, share); });
    if (failed & kCheckForms) report.forms.reset();
  }
  if (checks & kCheckRepair) {
    if (keys && preservation) {
      run(kCheckRepair, [&](ClosureOracle& oracle) {
        report.repair = repairDesign(model, problem, oracle, lossless, *keys, *preservation, share);
        report.repair->preservationDecided = preservation->preserving.has_value();
      });
      if (failed & kCheckRepair) report.repair.reset();
    } else {
      failed |= kCheckRepair;  // what it would repair was not found
    }
  }
  if (checks & kCheckKeys) report.keys = std::move(keys);
  if (checks & kCheckPreservation) report.preservation = std::move(preservation);
  if (checks & kCheckCover) report.cover = std::move(cover);
  report.outOfMemory = failed & checks;
  return report;
}

}  // namespace lossless
