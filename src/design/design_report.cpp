// The design checks of a decomposition, run together.
#include "design/design_report.hpp"

namespace lossless {

DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options,
                           const DesignRequests& requests) {
  const std::uint64_t bound = options.maxWork == 0 ? kDefaultMaxWork : options.maxWork;
  const unsigned checks = options.checks;
  DesignReport report;
  report.lossless = lossless;
  const unsigned needed =
      kCheckPreservation | kCheckKeys | kCheckForms | kCheckCover | kCheckRepair;
  if (requests.closureOf) report.closure = closureSteps(model, *requests.closureOf, bound);
  const bool design = requests.normalize != NormalizationTarget::None;
  if ((checks & needed) == 0 && !design) return report;

  DesignProblem problem = designProblem(model);
  // Every later check works on the cover, equivalent to F and much smaller; when the cover
  // was not finished it is still an equivalent set.
  MinimalCover cover = minimalCover(problem, bound);
  ClosureOracle oracle(problem.nameCount, cover.dependencies);
  std::optional<KeysResult> keys;
  std::optional<PreservationResult> preservation;
  if (checks & (kCheckKeys | kCheckRepair)) keys = candidateKeys(problem, oracle, bound);
  if (checks & (kCheckPreservation | kCheckRepair)) {
    preservation = dependencyPreservation(problem, oracle, bound);
  }
  if (checks & kCheckForms) report.forms = normalForms(problem, oracle, bound);
  if (checks & kCheckRepair) {
    report.repair = repairDesign(model, problem, oracle, lossless, *keys, *preservation, bound);
  }
  if (design) {
    report.normalization = normalize(model, problem, cover, oracle, keys ? &*keys : nullptr,
                                     requests.normalize, bound);
  }
  if (checks & kCheckKeys) report.keys = std::move(keys);
  if (checks & kCheckPreservation) report.preservation = std::move(preservation);
  if (checks & kCheckCover) report.cover = std::move(cover);
  return report;
}

}  // namespace lossless
