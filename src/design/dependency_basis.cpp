// The dependency basis of X under functional and multivalued dependencies, by Beeri's algorithm.
#include "design/dependency_basis.hpp"

#include <algorithm>

namespace lossless {

// Turns the dependencies into pairs of sets and uses them to refine a partition of the names
// outside X, from which implication and closure are read off. The constructor fixes the splits and
// the determined names, and the queries leave them unchanged. Both impliesMultivalued and the
// first closure run basis and then pass once over its blocks.
DependencyBasis::DependencyBasis(const DesignProblem& problem)
    : nameCount_(problem.nameCount), determined_(problem.nameCount) {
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
  std::vector<AttributeSet> blocks;
  // An empty block is not stored, since the sort below reads the first name of each block.
  if (!(all - x).empty()) blocks.push_back(all - x);
  // Each round cuts a block or ends: at most |U| rounds.
  for (bool cut = true; cut && !work.exhausted();) {
    cut = false;
    for (const MultivaluedSets& split : splits_) {
      work.used += blocks.size() * (1 + nameCount_ / 64);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        const AttributeSet& block = blocks[i];
        if (block.intersects(split.lhs) || !block.intersects(split.rhs) ||
            block.isSubsetOf(split.rhs)) {
          continue;
        }
        // Taken before push_back, which may move the blocks and leave the reference dangling. With
        // W = {B}, the block {B, C, D} becomes {B} in place and {C, D} at the end; the new piece
        // misses W, so this split passes over it.
        AttributeSet inside = block & split.rhs;
        blocks.push_back(block - split.rhs);
        blocks[i] = std::move(inside);
        cut = true;
      }
    }
  }
  std::sort(blocks.begin(), blocks.end(), [](const AttributeSet& a, const AttributeSet& b) {
    return a.ids().front() < b.ids().front();
  });
  return blocks;
}

bool DependencyBasis::impliesMultivalued(const AttributeSet& x, const AttributeSet& y,
                                         WorkMeter& work) const {
  AttributeSet wanted = y - x;
  for (const AttributeSet& block : basis(x, work)) {
    // A block partly inside Y - X refutes the dependency: with blocks {B} and {C, D}, Y - X = {B,
    // C} fails on the second.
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
    // A single-name block alone is not enough: over A, B, C with just A ->> B, the blocks of A are
    // {B} and {C}, yet A determines neither.
    if (block.count() == 1 && block.isSubsetOf(determined_)) result |= block;
  }
  return result;
}

}  // namespace lossless
