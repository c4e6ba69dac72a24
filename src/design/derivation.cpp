// How a dependency that holds follows from the given ones.
#include "design/derivation.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lossless {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool sameSet(std::span<const NameId> sortedIds, const AttributeSet& set) {
  if (sortedIds.size() != set.count()) return false;
  return std::all_of(sortedIds.begin(), sortedIds.end(),
                     [&](NameId id) { return set.contains(id); });
}

}  // namespace

Derivation deriveDependency(const DependencySet& dependencies, std::size_t nameCount,
                            const AttributeSet& lhs, NameId rhs) {
  Derivation result;
  const std::size_t count = dependencies.size();
  for (std::size_t d = 0; d < count; ++d) {
    if (dependencies.rhs(d) == rhs && sameSet(dependencies.lhs(d), lhs)) {
      result.given = result.follows = true;
      return result;
    }
  }

  // The closure of X by counting each dependency's left-hand names not yet reached; each name
  // remembers the dependency that added it.
  std::vector<std::vector<std::size_t>> users(nameCount);
  std::vector<std::size_t> missing(count);
  std::vector<std::size_t> queue;
  std::vector<std::size_t> addedBy(nameCount, kNone);
  std::vector<std::size_t> step(count, kNone);
  AttributeSet reached = lhs;
  std::size_t steps = 0;
  auto apply = [&](std::size_t d) {
    step[d] = steps++;
    NameId name = dependencies.rhs(d);
    if (reached.contains(name)) return;
    reached.insert(name);
    addedBy[name] = d;
    queue.push_back(name);
  };
  for (std::size_t d = 0; d < count; ++d) {
    for (NameId name : dependencies.lhs(d)) {
      if (!lhs.contains(name)) {
        users[name].push_back(d);
        ++missing[d];
      }
    }
  }
  for (std::size_t d = 0; d < count; ++d) {
    if (missing[d] == 0) apply(d);
  }
  for (std::size_t next = 0; next < queue.size() && !reached.contains(rhs); ++next) {
    for (std::size_t d : users[queue[next]]) {
      if (--missing[d] == 0) apply(d);
    }
  }
  // Later names may still be queued; the closure so far already holds A when A follows.
  result.follows = reached.contains(rhs);
  if (!result.follows || lhs.contains(rhs)) return result;

  // Back from A: the dependency that added each needed name, and what its left side needs.
  std::vector<bool> needed(count, false);
  std::vector<NameId> pending{rhs};
  std::vector<bool> seen(nameCount, false);
  seen[rhs] = true;
  while (!pending.empty()) {
    NameId name = pending.back();
    pending.pop_back();
    std::size_t d = addedBy[name];
    if (d == kNone || needed[d]) continue;
    needed[d] = true;
    for (NameId source : dependencies.lhs(d)) {
      if (!seen[source]) {
        seen[source] = true;
        pending.push_back(source);
      }
    }
  }
  for (std::size_t d = 0; d < count; ++d) {
    if (needed[d]) result.used.push_back(d);
  }
  std::sort(result.used.begin(), result.used.end(),
            [&](std::size_t a, std::size_t b) { return step[a] < step[b]; });
  return result;
}

}  // namespace lossless
