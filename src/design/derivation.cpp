// How a dependency that holds follows from the given ones.
#include "design/derivation.hpp"

#include <algorithm>
#include <limits>

namespace lossless {

namespace {

// Derives X -> A by growing the closure of X through a queue, where each added name remembers the
// dependency that first gave it, and then following those links back from A. The constructor
// indexes the dependencies by left-hand and by right-hand name, once for all calls. The counters,
// steps and links are members that derive overwrites, so two calls on one finder must not overlap.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Lists of dependency indices by name, as starts into one array (each list in index order).
template <typename NamesOf>
void index(std::size_t nameCount, std::size_t count, NamesOf namesOf,
           std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items) {
  // The first pass sizes the ranges and the second fills them, so namesOf must visit the same
  // names both times.
  start.assign(nameCount + 1, 0);
  for (std::size_t d = 0; d < count; ++d) {
    namesOf(d, [&](NameId name) { ++start[name + 1]; });
  }
  for (std::size_t name = 0; name < nameCount; ++name) start[name + 1] += start[name];
  items.resize(start[nameCount]);
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (std::size_t d = 0; d < count; ++d) {
    namesOf(d, [&](NameId name) { items[next[name]++] = static_cast<std::uint32_t>(d); });
  }
}

}  // namespace

DerivationFinder::DerivationFinder(const DependencySet& dependencies, std::size_t nameCount)
    : dependencies_(dependencies),
      stamp_(dependencies.size(), 0),
      missing_(dependencies.size(), 0),
      step_(dependencies.size(), 0),
      addedBy_(nameCount, kNone) {
  const std::size_t count = dependencies.size();
  index(
      nameCount, count,
      [&](std::size_t d, auto visit) {
        // A name repeated on a left side is listed as often as it stands there, which matches
        // derive: it starts missing_ at the full length of that side.
        for (NameId name : dependencies.lhs(d)) visit(name);
      },
      userStart_, users_);
  index(
      nameCount, count, [&](std::size_t d, auto visit) { visit(dependencies.rhs(d)); }, rhsStart_,
      byRhs_);
  for (std::size_t d = 0; d < count; ++d) {
    // An empty left side is listed under no name, so the queue could not reach it; derive applies
    // these before it reads the queue.
    if (dependencies.lhs(d).empty()) noLhs_.push_back(static_cast<std::uint32_t>(d));
  }
}

bool DerivationFinder::given(const AttributeSet& lhs, NameId rhs) const {
  const std::size_t size = lhs.count();
  for (std::uint32_t i = rhsStart_[rhs]; i < rhsStart_[rhs + 1]; ++i) {
    auto names = dependencies_.lhs(byRhs_[i]);
    if (names.size() == size &&
        std::all_of(names.begin(), names.end(), [&](NameId id) { return lhs.contains(id); })) {
      return true;
    }
  }
  return false;
}

Derivation DerivationFinder::derive(const AttributeSet& lhs, NameId rhs) {
  Derivation result;
  if (given(lhs, rhs)) {
    result.given = result.follows = true;
    return result;
  }
  // Tested after the given ones, so a trivial dependency that is listed is reported as given;
  // otherwise it follows with nothing used.
  if (lhs.contains(rhs)) {
    result.follows = true;
    return result;
  }
  // The closure of X, each name added remembering its dependency. Names of X start the queue
  // with no dependency; stamps tell this call's counts from earlier ones.
  ++call_;
  std::vector<NameId> queue = lhs.ids();
  std::vector<bool> reached(addedBy_.size(), false);
  for (NameId name : queue) {
    reached[name] = true;
    addedBy_[name] = kNone;
  }
  std::uint32_t steps = 0;
  auto apply = [&](std::uint32_t d) {
    stamp_[d] = call_;
    step_[d] = steps++;
    NameId name = dependencies_.rhs(d);
    // The first dependency to give a name keeps it. Its left side was reached before it was
    // applied, so links lead back to earlier steps and cannot form a loop.
    if (reached[name]) return;
    reached[name] = true;
    addedBy_[name] = d;
    queue.push_back(name);
  };
  for (std::uint32_t d : noLhs_) apply(d);
  // Stops once A is reached, as later names cannot be needed for it.
  for (std::size_t next = 0; next < queue.size() && !reached[rhs]; ++next) {
    NameId name = queue[next];
    for (std::uint32_t i = userStart_[name]; i < userStart_[name + 1]; ++i) {
      std::uint32_t d = users_[i];
      if (stamp_[d] != call_) {
        stamp_[d] = call_;
        missing_[d] = static_cast<std::uint32_t>(dependencies_.lhs(d).size());
        step_[d] = kNone;
      }
      // A name leaves the queue once, so the count meets zero once: for A,B -> C it goes from 2 to
      // 1 at A and to 0 at B.
      if (--missing_[d] == 0) apply(d);
    }
  }
  result.follows = reached[rhs];
  if (!result.follows) return result;

  // Back from A: the dependency that added each needed name, and what its left side needs.
  std::vector<NameId> pending{rhs};
  std::vector<bool> seen(addedBy_.size(), false);
  seen[rhs] = true;
  while (!pending.empty()) {
    NameId name = pending.back();
    pending.pop_back();
    // Links left by earlier calls do no harm: the names met here were all reached in this call,
    // which set their entries anew.
    std::uint32_t d = addedBy_[name];
    if (d == kNone) continue;
    result.used.push_back(d);
    for (NameId source : dependencies_.lhs(d)) {
      // A name needed by several left sides is followed once, which keeps its dependency from
      // being listed twice.
      if (!seen[source]) {
        seen[source] = true;
        pending.push_back(source);
      }
    }
  }
  // The walk back finds the last step first. From A to C it lists B -> C before A -> B; sorting by
  // step puts A -> B first, so each left side is available when its dependency is used.
  std::sort(result.used.begin(), result.used.end(),
            [&](std::size_t a, std::size_t b) { return step_[a] < step_[b]; });
  return result;
}

}  // namespace lossless
