// Closures over at most 64 names as bit operations, with the left sides in a prefix tree.
#pragma once

#include <cstdint>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

// The dependencies' left sides in a prefix tree (names in increasing id), each node with the
// right-hand names of the dependencies whose left side ends there. X+ is grown a round at a
// time: a round walks only the paths within the closure so far, so that a small closure
// costs a few nodes however many dependencies there are. For universes of at most 64 names.
class MaskClosure {
 public:
  static constexpr std::size_t kMaxNames = 64;

  explicit MaskClosure(const DependencySet& dependencies);

  // X+; with target non-zero, stops as soon as the closure holds all of target (the rest may
  // then be missing). A unit of work per node, and per eight children compared (they lie
  // together, and comparing one is a shift and a mask).
  std::uint64_t closure(std::uint64_t x, WorkMeter& work, std::uint64_t target = 0) const;
  // Leaves dependency d (its place in the set built from) out of later closures, or takes it
  // back in.
  void setEnabled(std::uint32_t d, bool enabled);

 private:
  struct Node {
    std::uint64_t rhs = 0;         // right-hand names of the left sides ending here
    std::uint32_t firstChild = 0;  // children are nodes firstChild .. firstChild+childCount-1
    std::uint32_t childCount = 0;
    std::uint32_t name = 0;        // the name that leads here from the parent
  };
  std::vector<Node> nodes_;  // node 0 is the root: the empty left side
  std::vector<std::uint32_t> nodeOf_;  // per dependency, the node its left side ends at
  std::vector<NameId> rhsOf_;
  std::vector<bool> enabled_;
  std::vector<std::uint32_t> parent_;
  // Per node, the enabled dependencies in its subtree: a subtree with none is not walked.
  std::vector<std::int32_t> live_;
  // Per node, its dependencies: depsAt_[depsStart_[v] .. depsStart_[v+1]).
  std::vector<std::uint32_t> depsStart_;
  std::vector<std::uint32_t> depsAt_;
  mutable std::vector<std::uint32_t> stack_;
  mutable std::vector<std::uint32_t> visited_;
  mutable std::vector<std::uint32_t> stamp_;  // per node, the call that last visited it
  mutable std::uint32_t call_ = 0;
};

// The single word of a set of at most 64 names, and back.
inline std::uint64_t maskOfSet(const AttributeSet& set) {
  std::uint64_t mask = 0;
  set.forEach([&](NameId id) { mask |= std::uint64_t{1} << id; });
  return mask;
}
AttributeSet setOfMask(std::uint64_t mask, std::size_t nameCount);

}  // namespace lossless
