// A decomposition of R into third normal form by synthesis from a minimal cover.
#include "design/synthesis.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

namespace lossless {

SynthesisResult synthesizeThirdNormalForm(const DesignProblem& problem, const DependencySet& cover,
                                          ClosureOracle& oracle, const KeysResult& keys,
                                          WorkMeter& work) {
  SynthesisResult result;
  const std::size_t n = problem.nameCount;
  // The groups by a hash of their left side's ids, compared as the cover keeps them: a left
  // side costs its names here, not a set of every name.
  std::unordered_multimap<std::uint64_t, std::size_t> byLhs;
  for (std::size_t d = 0; d < cover.size(); ++d) {
    std::span<const NameId> lhs = cover.lhs(d);
    std::uint64_t h = lhs.size();
    for (NameId id : lhs) h = (h ^ id) * 0x9E3779B97F4A7C15ULL + (h >> 29);
    work.used += 1 + lhs.size();
    std::optional<std::size_t> found;
    for (auto [at, end] = byLhs.equal_range(h); at != end && !found; ++at) {
      std::span<const NameId> other = cover.lhs(result.groups[at->second].dependencies.front());
      work.used += 1 + other.size();
      if (std::equal(lhs.begin(), lhs.end(), other.begin(), other.end())) found = at->second;
    }
    if (!found) {
      found = result.groups.size();
      byLhs.emplace(h, *found);
      result.groups.push_back({{}, cover.lhsSet(d, n)});
      work.used += setWords(n);
      work.keep(setBytes(n) + 64);  // its schema, its list and its place in the table
      if (work.exhausted()) return result;
    }
    SynthesisGroup& group = result.groups[*found];
    group.dependencies.push_back(static_cast<std::uint32_t>(d));
    work.keep(sizeof(std::uint32_t));
    group.schema.insert(cover.rhs(d));
  }
  for (const SynthesisGroup& group : result.groups) {
    result.candidates.push_back(group.schema);
    work.keep(setBytes(n));
    if (work.exhausted()) return result;
  }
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
  for (std::size_t i = 0; i < result.held.kept.size(); ++i) {
    std::size_t candidate = result.held.kept[i];
    if (candidate == key) result.keySchema = i;
    result.schemas.push_back(result.candidates[candidate]);
    work.keep(setBytes(n));
    if (work.exhausted()) return result;
  }
  result.decided = true;
  return result;
}

}  // namespace lossless
