// The names of each designed schema in the order an explanation shows them.
#include "explain/designed_schemas.hpp"

#include <algorithm>

namespace lossless {

// Requires result.synthesis to be set, which designedSchemaNames checks before calling; i indexes
// synthesis.candidates, not the kept schemas.
std::vector<NameId> candidateNames(const NormalizationResult& result, const NameOrder& order,
                                   std::size_t i) {
  const SynthesisResult& synthesis = *result.synthesis;
  // Groups fill the first candidate slots, so with 3 groups, i = 3 has no dependencies to read
  // from and is listed as typed.
  if (i >= synthesis.groups.size()) return order.typed(synthesis.candidates[i]);
  const SynthesisGroup& group = synthesis.groups[i];
  const DependencySet& cover = result.cover.dependencies;
  // The first dependency alone supplies the left side, so a group must have at least one.
  std::vector<NameId> names = order.coverLhs(result.cover, group.dependencies.front());
  AttributeSet seen(synthesis.candidates[i].size());
  for (NameId id : names) seen.insert(id);
  for (std::uint32_t d : group.dependencies) {
    // Skips names already listed: A -> B followed by B -> A would give A, B.
    if (!seen.contains(cover.rhs(d))) {
      seen.insert(cover.rhs(d));
      names.push_back(cover.rhs(d));
    }
  }
  return names;
}

std::vector<NameId> repairSchemaNames(const DesignReport& report, const NameOrder& order,
                                      std::size_t i) {
  const RepairResult& repair = *report.repair;
  if (!report.cover) return order.typed(repair.addForPreservation[i]);
  const std::vector<std::uint32_t>& sources = repair.preservationSources[i];
  // Reads the first source, so the list must not be empty when a cover exists.
  std::vector<NameId> names = order.coverLhs(*report.cover, sources.front());
  for (std::uint32_t d : sources) {
    NameId a = report.cover->dependencies.rhs(d);
    if (std::find(names.begin(), names.end(), a) == names.end()) names.push_back(a);
  }
  return names;
}

std::vector<std::vector<NameId>> designedSchemaNames(const NormalizationResult& result,
                                                     const NameOrder& order) {
  std::vector<std::vector<NameId>> names;
  if (!result.decided) return names;
  if (result.synthesis) {
    // Kept holds candidate indexes: {0, 2} puts candidate 2 at position 1.
    for (std::size_t i : result.synthesis->held.kept) {
      names.push_back(candidateNames(result, order, i));
    }
    return names;
  }
  for (const AttributeSet& schema : result.schemas) names.push_back(order.typed(schema));
  return names;
}

}  // namespace lossless
