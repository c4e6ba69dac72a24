// The functional dependencies that D implies, by Ganter's search for an implication basis.
#include "design/implied_dependencies.hpp"

#include <optional>

namespace lossless {

namespace {

// Closure under a dependency set that grows during the search: every dependency is tried
// until none adds a name.
AttributeSet closeUnder(const DependencySet& g, AttributeSet x, WorkMeter& work) {
  const std::size_t n = x.size();
  for (bool grew = true; grew;) {
    grew = false;
    work.used += g.size() * (1 + n / 64);
    for (std::size_t d = 0; d < g.size(); ++d) {
      if (x.contains(g.rhs(d))) continue;
      bool holds = true;
      for (NameId id : g.lhs(d)) holds = holds && x.contains(id);
      if (holds) {
        x.insert(g.rhs(d));
        grew = true;
      }
    }
  }
  return x;
}

}  // namespace

ImpliedDependencies impliedDependencies(const DesignProblem& problem, std::uint64_t maxWork) {
  ImpliedDependencies result;
  const DependencySet& f = problem.dependencies;
  for (std::size_t d = 0; d < f.size(); ++d) result.dependencies.add(f.lhs(d), f.rhs(d));
  DependencyBasis basis(problem);
  if (problem.multivalued.empty() || basis.determined().empty()) {
    result.decided = true;
    return result;
  }
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  DependencySet& g = result.dependencies;
  AttributeSet all(n);
  for (NameId id = 0; id < n; ++id) all.insert(id);
  // The lectically next set closed under g after a, or nothing when a was the last.
  auto next = [&](AttributeSet a) -> std::optional<AttributeSet> {
    for (NameId i = static_cast<NameId>(n); i-- > 0;) {
      if (a.contains(i)) {
        a.erase(i);
        continue;
      }
      AttributeSet b = a;
      b.insert(i);
      b = closeUnder(g, std::move(b), work);
      bool smallerKept = true;
      (b - a).forEach([&](NameId id) { smallerKept = smallerKept && id >= i; });
      if (smallerKept) return b;
    }
    return std::nullopt;
  };
  std::optional<AttributeSet> a = closeUnder(g, AttributeSet(n), work);
  while (a && !work.exhausted()) {
    AttributeSet gained = basis.closure(*a, work) - *a;
    if (work.exhausted()) break;
    std::vector<NameId> lhs = a->ids();
    gained.forEach([&](NameId id) { g.add(lhs, id); });
    if (*a == all) break;
    a = next(*a);
  }
  result.decided = !work.exhausted();
  return result;
}

}  // namespace lossless
