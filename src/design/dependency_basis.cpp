// The dependency basis of X under functional and multivalued dependencies, by Beeri's algorithm.
#include "design/dependency_basis.hpp"

#include <algorithm>

namespace lossless {

// Turns every dependency into a left and right set in splits_; basis() cuts the names outside X
// with these until none applies, and impliesMultivalued() and closure() read their answers off the
// resulting blocks. determined_ records which names a nontrivial functional dependency gives,
// which the splits alone no longer tell. functional_ must be built before engine_, which refers to
// the set it points to.
DependencyBasis::DependencyBasis(const DesignProblem& problem)
    : nameCount_(problem.nameCount),
      determined_(problem.nameCount),
      functionalOnly_(problem.multivalued.empty()),
      functional_(std::make_unique<DependencySet>(problem.dependencies)),
      engine_(std::make_unique<ClosureEngine>(nameCount_, *functional_)) {
  const DependencySet& f = problem.dependencies;
  for (std::size_t d = 0; d < f.size(); ++d) {
    AttributeSet lhs = f.lhsSet(d, nameCount_);
    if (lhs.contains(f.rhs(d))) continue;  // trivial
    AttributeSet rhs(nameCount_);
    rhs.insert(f.rhs(d));
    determined_.insert(f.rhs(d));
    splits_.push_back({std::move(lhs), std::move(rhs)});
  }
  for (const MultivaluedSets& m : problem.multivalued) splits_.push_back(m);
}

std::vector<AttributeSet> DependencyBasis::basis(const AttributeSet& x, WorkMeter& work) const {
  AttributeSet all(nameCount_);
  for (NameId id = 0; id < nameCount_; ++id) all.insert(id);
  // Making U and U - X visits every name; each block made or kept costs its words.
  work.used += nameCount_ + 2 * setWords(nameCount_);
  std::vector<AttributeSet> blocks;
  if (!(all - x).empty()) blocks.push_back(all - x);
  // Each round cuts a block or ends: at most |U| rounds.
  for (bool cut = true; cut && !work.exhausted();) {
    cut = false;
    for (const MultivaluedSets& split : splits_) {
      work.used += blocks.size() * (1 + nameCount_ / 64);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        const AttributeSet& block = blocks[i];
        // Both parts of a cut are thus nonempty. With X = {A} and A ->> B over A, B, C, D, the
        // block {B, C, D} becomes {B} and {C, D}.
        if (block.intersects(split.lhs) || !block.intersects(split.rhs) ||
            block.isSubsetOf(split.rhs)) {
          continue;
        }
        AttributeSet inside = block & split.rhs;
        work.used += 2 * setWords(nameCount_);
        work.keep(setBytes(nameCount_));
        // This may reallocate blocks and leave the reference block dangling, so inside is computed
        // first and stored through the index.
        blocks.push_back(block - split.rhs);
        blocks[i] = std::move(inside);
        cut = true;
      }
    }
  }
  std::vector<std::pair<NameId, std::size_t>> lowest;
  for (std::size_t i = 0; i < blocks.size(); ++i) lowest.push_back({blocks[i].lowest(), i});
  // Blocks are disjoint and nonempty, so their lowest names differ and the index never decides the
  // order.
  std::sort(lowest.begin(), lowest.end());
  work.used += blocks.size();
  std::vector<AttributeSet> sorted;
  sorted.reserve(blocks.size());
  for (const auto& [id, i] : lowest) sorted.push_back(std::move(blocks[i]));
  blocks = std::move(sorted);
  return blocks;
}

bool DependencyBasis::impliesMultivalued(const AttributeSet& x, const AttributeSet& y,
                                         WorkMeter& work) const {
  AttributeSet wanted = y - x;
  for (const AttributeSet& block : basis(x, work)) {
    // With blocks {B} and {C, D}, wanted {C} fails and {C, D} passes. If work ran out, true still
    // holds, as coarser blocks are unions of the final ones, but false may be premature.
    if (block.intersects(wanted) && !block.isSubsetOf(wanted)) return false;
  }
  return true;
}

AttributeSet DependencyBasis::closure(const AttributeSet& x, WorkMeter& work) const {
  return closure(x, basis(x, work));
}

AttributeSet DependencyBasis::closure(const AttributeSet& x,
                                      const std::vector<AttributeSet>& blocks) const {
  AttributeSet result = x;
  for (const AttributeSet& block : blocks) {
    // A block of one name from a multivalued dependency alone does not make that name determined.
    if (block.count() == 1 && block.isSubsetOf(determined_)) result |= block;
  }
  return result;
}

}  // namespace lossless
