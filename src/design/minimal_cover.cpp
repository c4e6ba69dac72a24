// A minimal cover of F: left-reduced first, then redundant dependencies dropped.
#include "design/minimal_cover.hpp"

#include <algorithm>

#include "design/closure_oracle.hpp"
#include "design/dependency_table.hpp"

namespace lossless {

namespace {

// Above this many names the table of what single names reach would be too big; repeats are
// then only dropped.
constexpr std::size_t kReachNames = 8192;

// Adds lhs -> rhs to out unless it was added before. What the table of those added keeps
// counts as work.
class DistinctAdder {
 public:
  DistinctAdder(DependencySet& out, WorkMeter& work) : out_(out), work_(work), seen_(out) {}
  // True when lhs -> rhs was new and added. lhs comes sorted and without repeats, as out
  // keeps it.
  bool add(std::span<const NameId> lhs, NameId rhs) {
    // Counted as a key of its names that the table once kept.
    work_.keep((lhs.size() + 1) * sizeof(NameId) + 64);
    if (!seen_.absent(lhs, rhs)) return false;
    out_.add(lhs, rhs);
    seen_.insert(out_.size() - 1);
    return true;
  }

 private:
  DependencySet& out_;
  WorkMeter& work_;
  DependencyTable seen_;  // over out
};

// What each name reaches along the dependencies with one left-hand name. The names of one
// strongly connected component reach the same names, so each component is closed once, in the
// order Tarjan's algorithm finishes them: after every component it reaches.
class SingleNameReach {
 public:
  SingleNameReach(std::size_t n, const DependencySet& small, WorkMeter& work)
      : start_(n + 1, 0), component_(n, kNone) {
    for (std::size_t d = 0; d < small.size(); ++d) {
      if (small.lhs(d).size() == 1) ++start_[small.lhs(d)[0] + 1];
    }
    for (std::size_t i = 0; i < n; ++i) start_[i + 1] += start_[i];
    next_.resize(start_[n]);
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t d = 0; d < small.size(); ++d) {
      if (small.lhs(d).size() == 1) next_[fill[small.lhs(d)[0]]++] = small.rhs(d);
    }
    std::vector<std::uint32_t> index(n, kNone), low(n, 0);
    std::vector<NameId> stack;
    std::vector<std::pair<NameId, std::uint32_t>> calls;  // name, next edge to follow
    std::uint32_t counter = 0;
    for (NameId root = 0; root < n; ++root) {
      if (index[root] != kNone) continue;
      calls.push_back({root, start_[root]});
      index[root] = low[root] = counter++;
      stack.push_back(root);
      while (!calls.empty()) {
        auto& [v, edge] = calls.back();
        if (edge < start_[v + 1]) {
          NameId w = next_[edge++];
          ++work.used;
          if (index[w] == kNone) {
            index[w] = low[w] = counter++;
            stack.push_back(w);
            calls.push_back({w, start_[w]});
          } else if (component_[w] == kNone) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        NameId done = v;
        calls.pop_back();
        if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
        if (low[done] != index[done]) continue;
        finish(done, stack, n, work);
      }
    }
  }

  const AttributeSet& of(NameId name) const { return reach_[component_[name]]; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // Pops the component rooted at root and closes it.
  void finish(NameId root, std::vector<NameId>& stack, std::size_t n, WorkMeter& work) {
    const auto id = static_cast<std::uint32_t>(reach_.size());
    AttributeSet set(n);
    std::size_t first = stack.size();
    do {
      --first;
      component_[stack[first]] = id;
      set.insert(stack[first]);
    } while (stack[first] != root);
    for (std::size_t i = first; i < stack.size(); ++i) {
      for (std::uint32_t e = start_[stack[i]]; e < start_[stack[i] + 1]; ++e) {
        std::uint32_t other = component_[next_[e]];
        if (other != id) set |= reach_[other];
        work.used += n / 64 + 1;
      }
    }
    stack.resize(first);
    reach_.push_back(std::move(set));
  }

  std::vector<std::uint32_t> start_;
  std::vector<NameId> next_;
  std::vector<std::uint32_t> component_;
  std::vector<AttributeSet> reach_;
};

bool trivial(std::span<const NameId> lhs, NameId rhs) {
  for (NameId id : lhs)
    if (id == rhs) return true;
  return false;
}

}  // namespace

DependencySet reducedDependencies(const DesignProblem& problem, WorkMeter& work,
                                  std::vector<std::uint32_t>* origins) {
  const DependencySet& f = problem.dependencies;
  const std::size_t n = problem.nameCount;
  DependencySet out;
  DistinctAdder adder(out, work);
  auto keep = [&](std::size_t d) {
    if (adder.add(f.lhs(d), f.rhs(d)) && origins) origins->push_back(static_cast<std::uint32_t>(d));
  };
  if (n > kReachNames) {
    for (std::size_t d = 0; d < f.size(); ++d) {
      if (!trivial(f.lhs(d), f.rhs(d))) keep(d);
    }
    return out;
  }
  // What each name reaches through the dependencies with at most one left-hand name.
  DependencySet small;
  DistinctAdder smallAdder(small, work);
  for (std::size_t d = 0; d < f.size(); ++d) {
    if (f.lhs(d).size() <= 1 && !trivial(f.lhs(d), f.rhs(d))) smallAdder.add(f.lhs(d), f.rhs(d));
  }
  AttributeSet base = ClosureEngine(n, small).closure(AttributeSet(n), work);
  SingleNameReach reach(n, small, work);
  for (std::size_t d = 0; d < f.size(); ++d) {
    auto lhs = f.lhs(d);
    NameId rhs = f.rhs(d);
    if (trivial(lhs, rhs)) continue;
    if (lhs.size() >= 2) {
      bool given = base.contains(rhs);
      for (NameId id : lhs) given = given || reach.of(id).contains(rhs);
      if (given) continue;
    }
    keep(d);
  }
  return out;
}

MinimalCover minimalCover(const DesignProblem& problem, std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  MinimalCover result;
  std::vector<std::uint32_t> reducedOrigins;
  DependencySet reduced = reducedDependencies(problem, work, &reducedOrigins);
  if (work.exhausted()) {
    result.dependencies = std::move(reduced);
    result.origins = std::move(reducedOrigins);
    return result;
  }
  // Left-reduce: drop a left-hand name when the others still give the right-hand name.
  DependencySet leftReduced;
  std::vector<std::uint32_t> leftOrigins;
  {
    ClosureOracle oracle(n, reduced);
    DistinctAdder adder(leftReduced, work);
    for (std::size_t d = 0; d < reduced.size(); ++d) {
      AttributeSet x = reduced.lhsSet(d, n);
      work.used += setWords(n);
      for (NameId b : reduced.lhs(d)) {
        x.erase(b);
        if (!oracle.implies(x, reduced.rhs(d), work)) x.insert(b);
      }
      if (work.exhausted()) {
        result.dependencies = std::move(reduced);
        result.origins = std::move(reducedOrigins);
        return result;
      }
      std::vector<NameId> lhs = x.ids();
      if (adder.add(lhs, reduced.rhs(d))) leftOrigins.push_back(reducedOrigins[d]);
    }
  }
  // Drop each dependency, in order, that the remaining ones give.
  ClosureEngine engine(n, leftReduced);
  std::vector<bool> dropped(leftReduced.size(), false);
  // Only a dependency with A on the right can give A: the last one left is needed.
  std::vector<std::uint32_t> givers(n, 0);
  for (std::size_t d = 0; d < leftReduced.size(); ++d) ++givers[leftReduced.rhs(d)];
  bool decided = true;
  for (std::size_t d = 0; d < leftReduced.size() && decided; ++d) {
    NameId a = leftReduced.rhs(d);
    if (givers[a] == 1) continue;
    dropped[d] = true;
    AttributeSet x = leftReduced.lhsSet(d, n);
    work.used += setWords(n);
    if (engine.implies(x, a, work, &dropped)) {
      --givers[a];
    } else {
      dropped[d] = false;
    }
    decided = !work.exhausted();
  }
  for (std::size_t d = 0; d < leftReduced.size(); ++d) {
    if (dropped[d]) continue;
    result.dependencies.add(leftReduced.lhs(d), leftReduced.rhs(d));
    result.origins.push_back(leftOrigins[d]);
  }
  result.decided = decided;
  return result;
}

}  // namespace lossless
