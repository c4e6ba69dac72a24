// Functional dependencies with one right-hand name each, and the linear-time closure X+.
#include "design/closure.hpp"

#include <algorithm>

#include "platform/system.hpp"

namespace lossless {

// Appends one dependency across three parallel arrays: its left names go at the end of lhsIds_,
// the new end offset into start_, the right name into rhs_. As start_ opens with a 0, dependency d
// owns the ids from start_[d] up to start_[d + 1]. On an empty set, adding {5, 2, 5} -> 7 leaves
// lhsIds_ {2, 5}, start_ {0, 2} and rhs_ {7}.
void DependencySet::add(std::span<const NameId> lhs, NameId rhs) {
  constexpr std::size_t kSmall = 4;
  if (lhs.size() <= kSmall) {
    // The usual left side is a name or three: sorted on the stack, then appended.
    NameId small[kSmall];
    std::copy(lhs.begin(), lhs.end(), small);
    for (std::size_t i = 1; i < lhs.size(); ++i) {
      for (std::size_t at = i; at > 0 && small[at] < small[at - 1]; --at) {
        std::swap(small[at], small[at - 1]);
      }
    }
    for (std::size_t i = 0; i < lhs.size(); ++i) {
      if (i == 0 || small[i] != small[i - 1]) lhsIds_.push_back(small[i]);
    }
  } else {
    std::size_t begin = lhsIds_.size();
    lhsIds_.insert(lhsIds_.end(), lhs.begin(), lhs.end());
    // Taken only after the insert, which may reallocate lhsIds_; that is why the old end is held
    // as an index.
    auto first = lhsIds_.begin() + static_cast<std::ptrdiff_t>(begin);
    std::sort(first, lhsIds_.end());
    lhsIds_.erase(std::unique(first, lhsIds_.end()), lhsIds_.end());
  }
  start_.push_back(static_cast<std::uint32_t>(lhsIds_.size()));
  rhs_.push_back(rhs);
}

void DependencySet::reserve(std::size_t dependencies, std::size_t lhsNames) {
  // A million dependencies fill megabytes at once: fewer, larger pages.
  reserveOnLargePages(rhs_, dependencies);
  // One entry more than the dependencies, for the leading 0.
  reserveOnLargePages(start_, dependencies + 1);
  reserveOnLargePages(lhsIds_, lhsNames);
}

AttributeSet DependencySet::lhsSet(std::size_t d, std::size_t nameCount) const {
  AttributeSet set(nameCount);
  for (NameId id : lhs(d)) set.insert(id);
  return set;
}

DesignProblem designProblem(const InputModel& model) {
  DesignProblem problem;
  problem.nameCount = model.names.size();
  problem.attributeCount = model.columnCount;
  problem.relation = AttributeSet(problem.nameCount);
  for (NameId id = 0; id < model.columnCount; ++id) problem.relation.insert(id);
  for (const Schema& schema : model.schemas) {
    AttributeSet set(problem.nameCount);
    for (NameId id : schema.names) set.insert(id);
    problem.schemas.push_back(std::move(set));
  }
  std::size_t count = 0, lhsNames = 0;
  for (const FunctionalDependency& d : model.dependencies) {
    count += d.rhs.size();
    // The left side is stored again for each right-hand name: 2 names on the left and 3 on the
    // right make 3 dependencies and 6 ids. Repeated left names make this an upper bound.
    lhsNames += d.rhs.size() * d.lhs.size();
  }
  problem.dependencies.reserve(count, lhsNames);
  problem.lineSizes.reserve(model.dependencies.size());
  for (const FunctionalDependency& d : model.dependencies) {
    for (NameId a : d.rhs) problem.dependencies.add(d.lhs, a);
    // Pushed even when it is 0, so that entries stay aligned with the input lines: sizes {2, 0, 1}
    // put dependencies 0 and 1 on the first line and 2 on the third.
    problem.lineSizes.push_back(static_cast<std::uint32_t>(d.rhs.size()));
  }
  for (const MultivaluedDependency& d : model.multivalued) {
    MultivaluedSets sets{AttributeSet(problem.nameCount), AttributeSet(problem.nameCount)};
    for (NameId id : d.lhs) sets.lhs.insert(id);
    for (NameId id : d.rhs) sets.rhs.insert(id);
    problem.multivalued.push_back(std::move(sets));
  }
  return problem;
}

// Builds the index from each name to the dependencies using it, by a counting sort. Left-hand ids
// must be below nameCount. The dependency set is held by reference and state_ is sized once, so
// the set must outlive the engine and not grow.
ClosureEngine::ClosureEngine(std::size_t nameCount, const DependencySet& dependencies)
    : nameCount_(nameCount),
      dependencies_(dependencies),
      userStart_(nameCount + 1, 0),
      state_(dependencies.size()) {
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    state_[d] = {0, 0, static_cast<std::uint32_t>(dependencies.lhs(d).size()), dependencies.rhs(d)};
    // Counted one place up, so that the running sum turns counts into starts: with 3 names, left
    // sides {0, 2} and {2} count to {0, 1, 0, 2} and sum to {0, 1, 1, 3}.
    for (NameId id : dependencies.lhs(d)) ++userStart_[id + 1];
    if (dependencies.lhs(d).empty()) noLhs_.push_back(static_cast<std::uint32_t>(d));
  }
  for (std::size_t i = 0; i < nameCount; ++i) userStart_[i + 1] += userStart_[i];
  users_.resize(userStart_[nameCount]);
  std::vector<std::uint32_t> next(userStart_.begin(), userStart_.end() - 1);
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    for (NameId id : dependencies.lhs(d)) users_[next[id]++] = static_cast<std::uint32_t>(d);
  }
}

// Walks names breadth first and fires a dependency when its count of unreached left names drops to
// 0. With {0} -> 1 and {0, 1} -> 2, starting from {0}: visiting 0 adds 1 and lowers the second
// count to 1, then visiting 1 adds 2.
AttributeSet ClosureEngine::closure(const AttributeSet& x, WorkMeter& work,
                                    const AttributeSet* target,
                                    const std::vector<bool>* disabled) const {
  if (++call_ == 0) {  // the stamps wrapped around: forget them all
    for (State& state : state_) state.stamp = 0;
    call_ = 1;
  }
  AttributeSet result = x;
  std::size_t wanted = target ? (*target - x).count() : 0;
  if (target && wanted == 0) return result;
  queue_.clear();
  x.forEach([&](NameId id) { queue_.push_back(id); });
  // Adds a; true once the target is reached.
  auto add = [&](NameId a) {
    // Lets each name be queued, and counted against wanted, at most once.
    if (result.contains(a)) return false;
    result.insert(a);
    queue_.push_back(a);
    return target && target->contains(a) && --wanted == 0;
  };
  // Copying and scanning the sets costs a word per 64 names, which dominates
  // when the universe is large and the closures small.
  std::uint64_t visited = setWords(nameCount_);
  // These have no left name to be reached through, so the queue loop below would never fire them.
  for (std::uint32_t d : noLhs_) {
    if (disabled && (*disabled)[d]) continue;
    if (add(dependencies_.rhs(d))) {
      work.used += visited;
      return result;
    }
  }
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    NameId name = queue_[head];
    for (std::uint32_t i = userStart_[name]; i < userStart_[name + 1]; ++i) {
      std::uint32_t d = users_[i];
      State& state = state_[d];
      ++visited;
      // A count left by an earlier call is reset on first touch, which spares each call a pass
      // over the whole of state_.
      if (state.stamp != call_) {
        state.stamp = call_;
        state.missing = state.lhsCount;
      }
      if (--state.missing != 0 || (disabled && (*disabled)[d])) continue;
      if (add(state.rhs)) {
        work.used += visited;
        return result;
      }
    }
  }
  work.used += visited + queue_.size();
  return result;
}

// The closure may stop early and be partial, but it stops only once a is in it, so the membership
// test is exact.
bool ClosureEngine::implies(const AttributeSet& x, NameId a, WorkMeter& work,
                            const std::vector<bool>* disabled) const {
  if (x.contains(a)) return true;
  AttributeSet target(nameCount_);
  target.insert(a);
  return closure(x, work, &target, disabled).contains(a);
}

}  // namespace lossless
