// A suggested repair, each step checked by the chase and the preservation test on the
// repaired decomposition.
#include "design/repair.hpp"

#include <algorithm>
#include <map>
#include <span>

#include "design/decomposition_checks.hpp"

namespace lossless {

RepairResult repairDesign(const InputModel& model, const DesignProblem& problem,
                          ClosureOracle& oracle, bool lossless, const KeysResult& keys,
                          const PreservationResult& preservation, std::uint64_t maxWork) {
  RepairResult result;
  WorkMeter work{0, maxWork};
  std::vector<AttributeSet> schemas = problem.schemas;
  const std::size_t given = schemas.size();
  // One schema per left side of the lost dependencies within R, holding it and each of its
  // lost right-hand names, as synthesis groups them; an unfinished list repairs nothing.
  const std::size_t r = problem.attributeCount;
  std::span<const LostDependency> lostFromCover;
  if (preservation.preserving) lostFromCover = preservation.lostFromCover;
  std::map<std::vector<NameId>, std::size_t> byLhs;  // the group of each left side
  std::vector<std::vector<std::uint32_t>> sources;
  for (const LostDependency& lost : lostFromCover) {
    auto outside = [&](NameId id) { return id >= r; };
    if (outside(lost.rhs) || std::any_of(lost.lhs.begin(), lost.lhs.end(), outside)) {
      result.unrepairable = true;
      continue;
    }
    std::vector<NameId> lhs(lost.lhs.begin(), lost.lhs.end());
    std::sort(lhs.begin(), lhs.end());
    auto [group, fresh] = byLhs.try_emplace(std::move(lhs), schemas.size());
    if (fresh) {
      AttributeSet schema(problem.nameCount);
      for (NameId id : lost.lhs) schema.insert(id);
      schemas.push_back(std::move(schema));
      sources.emplace_back();
    }
    schemas[group->second].insert(lost.rhs);
    sources[group->second - given].push_back(static_cast<std::uint32_t>(lost.index));
  }
  // None that another schema, given or added, holds.
  HeldSchemas held = heldSchemas(schemas, work, given);
  if (work.exhausted()) {
    result.decided = false;
    return result;
  }
  std::vector<AttributeSet> repaired(schemas.begin(),
                                     schemas.begin() + static_cast<std::ptrdiff_t>(given));
  for (std::size_t i : held.kept) {
    if (i < given) continue;
    result.addForPreservation.push_back(schemas[i]);
    result.preservationSources.push_back(sources[i - given]);
    repaired.push_back(schemas[i]);
  }
  bool nowLossless = lossless;
  if (!result.addForPreservation.empty()) {
    result.withPreservationLossless = losslessDecomposition(model, problem, repaired, oracle, work);
    nowLossless = result.withPreservationLossless.value_or(false);
  }
  if (!nowLossless && !problem.relation.empty() &&
      (result.addForPreservation.empty() || result.withPreservationLossless)) {
    result.keyHolder = schemaHoldingKey(problem, repaired, oracle, work, &keys);
    if (!result.keyHolder && work.exhausted()) {
      // Cut short: whether a key is wanted, and so the repaired verdicts, are not known.
      result.keyDecided = false;
      return result;
    }
    if (!result.keyHolder) {
      result.addForLossless = keys.smallest;
      repaired.push_back(keys.smallest);
    }
  }
  if (result.addForPreservation.empty() && !result.addForLossless) {
    result.repairedLossless = lossless;
    result.repairedPreserving = preservation.preserving;
    return result;
  }
  result.repairedLossless = result.addForLossless
                                ? losslessDecomposition(model, problem, repaired, oracle, work)
                                : result.withPreservationLossless;
  DesignProblem again = withSchemas(problem, std::move(repaired), &oracle.engine().dependencies());
  result.repairedPreserving = dependencyPreservation(again, oracle, maxWork, false).preserving;
  return result;
}

}  // namespace lossless
