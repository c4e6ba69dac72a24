// A suggested repair, checked by the chase and the preservation test on the repaired
// decomposition.
#include "design/repair.hpp"

#include <algorithm>
#include <set>
#include <span>

#include "chase/multivalued_chase.hpp"

namespace lossless {

namespace {

// The model with more schemas and the cover as its dependencies (equivalent to F, so the
// chase's verdict is F's), and the multivalued dependencies as they are. Its names view the
// original model's text.
InputModel repairedModel(const InputModel& model, const DependencySet& cover,
                         const std::vector<AttributeSet>& added) {
  InputModel out;
  for (std::string_view name : model.names.all()) out.names.intern(name);
  std::size_t ids = 0;
  for (const Schema& schema : model.schemas) ids += schema.names.size();
  for (const AttributeSet& schema : added) ids += schema.count();
  for (std::size_t d = 0; d < cover.size(); ++d) ids += cover.lhs(d).size() + 1;
  for (const MultivaluedDependency& m : model.multivalued) ids += m.lhs.size() + m.rhs.size();
  out.nameStore.reserve(ids);  // never moves: the lists below point into it
  auto list = [&](auto&& fill) {
    std::size_t begin = out.nameStore.size();
    fill();
    return NameList(out.nameStore).subspan(begin);
  };
  for (const Schema& schema : model.schemas) {
    out.schemas.push_back({list([&] {
      out.nameStore.insert(out.nameStore.end(), schema.names.begin(), schema.names.end());
    })});
  }
  for (const AttributeSet& schema : added) {
    out.schemas.push_back(
        {list([&] { schema.forEach([&](NameId id) { out.nameStore.push_back(id); }); })});
  }
  for (std::size_t d = 0; d < cover.size(); ++d) {
    NameList lhs = list([&] {
      out.nameStore.insert(out.nameStore.end(), cover.lhs(d).begin(), cover.lhs(d).end());
    });
    NameList rhs = list([&] { out.nameStore.push_back(cover.rhs(d)); });
    out.dependencies.push_back({lhs, rhs});
  }
  for (const MultivaluedDependency& m : model.multivalued) {
    NameList lhs =
        list([&] { out.nameStore.insert(out.nameStore.end(), m.lhs.begin(), m.lhs.end()); });
    NameList rhs =
        list([&] { out.nameStore.insert(out.nameStore.end(), m.rhs.begin(), m.rhs.end()); });
    out.multivalued.push_back({lhs, rhs});
  }
  out.rowCount = static_cast<std::uint32_t>(out.schemas.size());
  out.columnCount = model.columnCount;
  return out;
}

}  // namespace

RepairResult repairDesign(const InputModel& model, const DesignProblem& problem,
                          ClosureOracle& oracle, bool lossless, const KeysResult& keys,
                          const PreservationResult& preservation, std::uint64_t maxWork) {
  RepairResult result;
  std::vector<AttributeSet> added;
  if (!lossless && !problem.relation.empty()) {
    result.addForLossless = keys.smallest;
    added.push_back(keys.smallest);
  }
  // Schemas within R, so sized by R: the names past it are dependency-only.
  const std::size_t r = problem.attributeCount;
  std::set<std::vector<NameId>> seen;
  // An unfinished list repairs nothing.
  std::span<const LostDependency> lostFromCover;
  if (preservation.preserving) lostFromCover = preservation.lostFromCover;
  for (const LostDependency& lost : lostFromCover) {
    auto outside = [&](NameId id) { return id >= r; };
    if (outside(lost.rhs) || std::any_of(lost.lhs.begin(), lost.lhs.end(), outside)) continue;
    AttributeSet schema(r);
    for (NameId id : lost.lhs) schema.insert(id);
    schema.insert(lost.rhs);
    if (!seen.insert(schema.ids()).second) continue;
    result.addForPreservation.push_back(schema);
    added.push_back(std::move(schema));
  }
  InputModel repaired = repairedModel(model, oracle.engine().dependencies(), added);
  std::optional<bool> repairedLossless = decideChase(repaired, maxWork);
  result.repairedDecided = repairedLossless.has_value();
  result.repairedLossless = repairedLossless.value_or(false);
  DesignProblem again = designProblem(repaired);
  result.repairedPreserving = dependencyPreservation(again, oracle, maxWork, false).preserving;
  return result;
}

}  // namespace lossless
