// A decomposition of R into third normal form by synthesis from a minimal cover.
#include "design/synthesis.hpp"

#include <unordered_map>

namespace lossless {

// Works in passes that share result.candidates: group the cover by left side, make sure a
// candidate holds a key, drop candidates that another holds. The indexes in keyHolder and held
// refer to candidates, while keySchema is a place in the shorter schemas list. Once work runs out
// it returns early, with decided still false.
SynthesisResult synthesizeThirdNormalForm(const DesignProblem& problem, const DependencySet& cover,
                                          ClosureOracle& oracle, const KeysResult& keys,
                                          WorkMeter& work) {
  SynthesisResult result;
  const std::size_t n = problem.nameCount;
  std::unordered_map<AttributeSet, std::size_t, AttributeSetHash> byLhs;
  for (std::size_t d = 0; d < cover.size(); ++d) {
    AttributeSet lhs = cover.lhsSet(d, n);
    work.used += 1 + n / 64;
    // The map keeps places in groups, not pointers, so growth of the vector cannot invalidate
    // them. A cover A -> B, C -> D, A -> E gives the schemas {A,B,E} and {C,D}.
    auto [place, added] = byLhs.try_emplace(lhs, result.groups.size());
    if (added) result.groups.push_back({{}, lhs});
    SynthesisGroup& group = result.groups[place->second];
    group.dependencies.push_back(static_cast<std::uint32_t>(d));
    group.schema.insert(cover.rhs(d));
  }
  for (const SynthesisGroup& group : result.groups) result.candidates.push_back(group.schema);
  result.keyHolder = schemaHoldingKey(problem, result.candidates, oracle, work, &keys);
  if (work.exhausted()) return result;
  if (!result.keyHolder) {
    result.addedKey = keys.smallest;
    result.candidates.push_back(*result.addedKey);
  }
  result.held = heldSchemas(result.candidates, work);
  if (work.exhausted()) return result;
  // The schema holding a key stays, or the one that holds it does.
  std::size_t key = result.keyHolder.value_or(result.candidates.size() - 1);
  for (const HeldSchema& dropped : result.held.dropped) {
    if (dropped.schema == key) key = dropped.heldBy;
  }
  // With kept = {0, 2} and key = 2, keySchema becomes 1.
  for (std::size_t i = 0; i < result.held.kept.size(); ++i) {
    std::size_t candidate = result.held.kept[i];
    if (candidate == key) result.keySchema = i;
    result.schemas.push_back(result.candidates[candidate]);
  }
  result.decided = true;
  return result;
}

}  // namespace lossless
