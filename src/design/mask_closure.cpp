// Closures over at most 64 names as bit operations, with the left sides in a prefix tree.
#include "design/mask_closure.hpp"

#include <algorithm>
#include <bit>
#include <numeric>

namespace lossless {

MaskClosure::MaskClosure(const DependencySet& dependencies) {
  // Left sides in lexicographic order of their sorted ids: each node's children then come
  // together, in increasing name, as the tree is laid out level by level.
  std::vector<std::uint32_t> order(dependencies.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    auto la = dependencies.lhs(a), lb = dependencies.lhs(b);
    return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end());
  });
  // A first tree with children as linked lists, then laid out breadth first.
  struct Draft {
    std::uint64_t rhs = 0;
    std::uint32_t name = 0;
    std::uint32_t firstChild = UINT32_MAX, lastChild = UINT32_MAX, next = UINT32_MAX;
  };
  std::vector<Draft> draft(1);
  std::vector<std::uint32_t> draftOf(dependencies.size());
  std::vector<std::uint32_t> path;  // the draft nodes of the previous left side
  std::vector<NameId> previous;
  for (std::uint32_t d : order) {
    auto lhs = dependencies.lhs(d);
    std::size_t shared = 0;
    while (shared < lhs.size() && shared < previous.size() && lhs[shared] == previous[shared])
      ++shared;
    path.resize(shared);
    std::uint32_t at = shared == 0 ? 0 : path[shared - 1];
    for (std::size_t i = shared; i < lhs.size(); ++i) {
      auto child = static_cast<std::uint32_t>(draft.size());
      draft.push_back({0, lhs[i], UINT32_MAX, UINT32_MAX, UINT32_MAX});
      if (draft[at].firstChild == UINT32_MAX) {
        draft[at].firstChild = child;
      } else {
        draft[draft[at].lastChild].next = child;
      }
      draft[at].lastChild = child;
      path.push_back(child);
      at = child;
    }
    draft[at].rhs |= std::uint64_t{1} << dependencies.rhs(d);
    draftOf[d] = at;
    previous.assign(lhs.begin(), lhs.end());
  }
  nodes_.resize(draft.size());
  std::vector<std::uint32_t> placeOf(draft.size());
  std::vector<std::uint32_t> queue{0};
  placeOf[0] = 0;
  std::uint32_t placed = 1;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    std::uint32_t d = queue[head];
    Node& node = nodes_[placeOf[d]];
    node.rhs = draft[d].rhs;
    node.name = draft[d].name;
    node.firstChild = placed;
    for (std::uint32_t c = draft[d].firstChild; c != UINT32_MAX; c = draft[c].next) {
      placeOf[c] = placed++;
      ++node.childCount;
      queue.push_back(c);
    }
  }
  stamp_.assign(nodes_.size(), 0);
  parent_.assign(nodes_.size(), 0);
  for (std::uint32_t v = 0; v < nodes_.size(); ++v) {
    for (std::uint32_t c = nodes_[v].firstChild; c < nodes_[v].firstChild + nodes_[v].childCount;
         ++c)
      parent_[c] = v;
  }
  live_.assign(nodes_.size(), 0);
  nodeOf_.resize(dependencies.size());
  rhsOf_.resize(dependencies.size());
  enabled_.assign(dependencies.size(), true);
  depsStart_.assign(nodes_.size() + 1, 0);
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    nodeOf_[d] = placeOf[draftOf[d]];
    rhsOf_[d] = dependencies.rhs(d);
    ++depsStart_[nodeOf_[d] + 1];
    for (std::uint32_t v = nodeOf_[d];; v = parent_[v]) {
      ++live_[v];
      if (v == 0) break;
    }
  }
  for (std::size_t v = 0; v < nodes_.size(); ++v) depsStart_[v + 1] += depsStart_[v];
  depsAt_.resize(dependencies.size());
  std::vector<std::uint32_t> fill(depsStart_.begin(), depsStart_.end() - 1);
  for (std::size_t d = 0; d < dependencies.size(); ++d)
    depsAt_[fill[nodeOf_[d]]++] = static_cast<std::uint32_t>(d);
}

void MaskClosure::setEnabled(std::uint32_t d, bool enabled) {
  if (enabled_[d] == enabled) return;
  enabled_[d] = enabled;
  for (std::uint32_t v = nodeOf_[d];; v = parent_[v]) {
    live_[v] += enabled ? 1 : -1;
    if (v == 0) break;
  }
  const std::uint32_t v = nodeOf_[d];
  std::uint64_t rhs = 0;
  for (std::uint32_t i = depsStart_[v]; i < depsStart_[v + 1]; ++i) {
    if (enabled_[depsAt_[i]]) rhs |= std::uint64_t{1} << rhsOf_[depsAt_[i]];
  }
  nodes_[v].rhs = rhs;
}

std::uint64_t MaskClosure::closure(std::uint64_t x, WorkMeter& work, std::uint64_t target) const {
  // Each node within the closure is visited once: a round looks again only at the children
  // of the nodes visited so far whose name the round before added.
  std::uint64_t result = x | nodes_[0].rhs;
  std::uint64_t visited = 1;
  visited_.clear();
  if (++call_ == 0) {  // the stamps wrapped around: forget them all
    std::fill(stamp_.begin(), stamp_.end(), 0);
    call_ = 1;
  }
  auto descend = [&](std::uint32_t from) {
    stack_.assign(1, from);
    while (!stack_.empty()) {
      const std::uint32_t v = stack_.back();
      stack_.pop_back();
      const Node& node = nodes_[v];
      result |= node.rhs;
      if (target != 0 && (target & ~result) == 0) {  // reached: the rest is not needed
        stack_.clear();
        return;
      }
      visited_.push_back(v);
      visited += 1 + node.childCount / 8;
      for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
        if (((result >> nodes_[c].name) & 1u) && stamp_[c] != call_ && live_[c] != 0) {
          stamp_[c] = call_;
          stack_.push_back(c);
        }
      }
    }
  };
  std::uint64_t seen = result;  // the names the visited nodes' children were compared with
  descend(0);
  while (result != seen && (target == 0 || (target & ~result) != 0)) {
    const std::uint64_t added = result & ~seen;
    seen = result;
    const std::size_t known = visited_.size();
    for (std::size_t i = 0; i < known && (target == 0 || (target & ~result) != 0); ++i) {
      const Node& node = nodes_[visited_[i]];
      visited += node.childCount / 8;
      for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
        if (((added >> nodes_[c].name) & 1u) && stamp_[c] != call_ && live_[c] != 0) {
          stamp_[c] = call_;
          descend(c);
        }
      }
    }
  }
  work.used += visited;
  return result;
}

AttributeSet setOfMask(std::uint64_t mask, std::size_t nameCount) {
  AttributeSet set(nameCount);
  for (; mask != 0; mask &= mask - 1) set.insert(static_cast<NameId>(std::countr_zero(mask)));
  return set;
}

}  // namespace lossless
