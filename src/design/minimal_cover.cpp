// A minimal cover of F: left-reduced first, then redundant dependencies dropped.
#include "design/minimal_cover.hpp"

#include <unordered_set>

#include "design/closure_oracle.hpp"

namespace lossless {

namespace {

// Above this many names the table of what single names reach would be too big; repeats are
// then only dropped.
constexpr std::size_t kReachNames = 8192;

struct DependencyKey {
  std::vector<NameId> ids;  // left-hand names, then the right-hand name
  bool operator==(const DependencyKey&) const = default;
};
struct DependencyKeyHash {
  std::size_t operator()(const DependencyKey& key) const {
    std::uint64_t h = key.ids.size();
    for (NameId id : key.ids) h = (h ^ id) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

// Adds lhs -> rhs to out unless it was added before.
class DistinctAdder {
 public:
  explicit DistinctAdder(DependencySet& out) : out_(out) {}
  void add(std::span<const NameId> lhs, NameId rhs) {
    DependencyKey key{std::vector<NameId>(lhs.begin(), lhs.end())};
    key.ids.push_back(rhs);
    if (seen_.insert(std::move(key)).second) out_.add(lhs, rhs);
  }

 private:
  DependencySet& out_;
  std::unordered_set<DependencyKey, DependencyKeyHash> seen_;
};

bool trivial(std::span<const NameId> lhs, NameId rhs) {
  for (NameId id : lhs) if (id == rhs) return true;
  return false;
}

}  // namespace

DependencySet reducedDependencies(const DesignProblem& problem, WorkMeter& work) {
  const DependencySet& f = problem.dependencies;
  const std::size_t n = problem.nameCount;
  DependencySet out;
  DistinctAdder adder(out);
  if (n > kReachNames) {
    for (std::size_t d = 0; d < f.size(); ++d) {
      if (!trivial(f.lhs(d), f.rhs(d))) adder.add(f.lhs(d), f.rhs(d));
    }
    return out;
  }
  // What each name reaches through the dependencies with at most one left-hand name.
  DependencySet small;
  DistinctAdder smallAdder(small);
  for (std::size_t d = 0; d < f.size(); ++d) {
    if (f.lhs(d).size() <= 1 && !trivial(f.lhs(d), f.rhs(d))) smallAdder.add(f.lhs(d), f.rhs(d));
  }
  ClosureEngine engine(n, small);
  AttributeSet base = engine.closure(AttributeSet(n), work);
  std::vector<AttributeSet> reach(n);
  std::vector<bool> used(n, false);
  for (std::size_t d = 0; d < f.size(); ++d) {
    if (f.lhs(d).size() < 2) continue;
    for (NameId id : f.lhs(d)) used[id] = true;
  }
  for (NameId a = 0; a < n; ++a) {
    if (!used[a]) continue;
    AttributeSet x = base;
    x.insert(a);
    reach[a] = engine.closure(x, work);
  }
  for (std::size_t d = 0; d < f.size(); ++d) {
    auto lhs = f.lhs(d);
    NameId rhs = f.rhs(d);
    if (trivial(lhs, rhs)) continue;
    if (lhs.size() >= 2) {
      bool given = base.contains(rhs);
      for (NameId id : lhs) given = given || reach[id].contains(rhs);
      if (given) continue;
    }
    adder.add(lhs, rhs);
  }
  return out;
}

MinimalCover minimalCover(const DesignProblem& problem, std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  MinimalCover result;
  DependencySet reduced = reducedDependencies(problem, work);
  if (work.exhausted()) {
    result.dependencies = std::move(reduced);
    return result;
  }
  // Left-reduce: drop a left-hand name when the others still give the right-hand name.
  DependencySet leftReduced;
  {
    ClosureOracle oracle(n, reduced);
    DistinctAdder adder(leftReduced);
    for (std::size_t d = 0; d < reduced.size(); ++d) {
      AttributeSet x = reduced.lhsSet(d, n);
      for (NameId b : reduced.lhs(d)) {
        x.erase(b);
        if (!oracle.implies(x, reduced.rhs(d), work)) x.insert(b);
      }
      if (work.exhausted()) {
        result.dependencies = std::move(reduced);
        return result;
      }
      std::vector<NameId> lhs = x.ids();
      adder.add(lhs, reduced.rhs(d));
    }
  }
  // Drop each dependency, in order, that the remaining ones give.
  ClosureEngine engine(n, leftReduced);
  std::vector<bool> dropped(leftReduced.size(), false);
  bool decided = true;
  for (std::size_t d = 0; d < leftReduced.size() && decided; ++d) {
    dropped[d] = true;
    AttributeSet x = leftReduced.lhsSet(d, n);
    if (!engine.implies(x, leftReduced.rhs(d), work, &dropped)) dropped[d] = false;
    decided = !work.exhausted();
  }
  for (std::size_t d = 0; d < leftReduced.size(); ++d) {
    if (!dropped[d]) result.dependencies.add(leftReduced.lhs(d), leftReduced.rhs(d));
  }
  result.decided = decided;
  return result;
}

}  // namespace lossless
