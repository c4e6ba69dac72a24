// A minimal cover of F: left-reduced first, then redundant dependencies dropped.
#include "design/minimal_cover.hpp"

#include <algorithm>
#include <memory>

#include "design/closure_oracle.hpp"
#include "design/dependency_table.hpp"
#include "design/mask_closure.hpp"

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

// Records steps into CoverSteps: all counted, the first limit kept.
class StepRecorder {
 public:
  explicit StepRecorder(CoverSteps* steps) : steps_(steps) {}
  bool on() const { return steps_ != nullptr && steps_->limit > 0; }
  // Counts a step; true when it is to be kept.
  bool take() {
    if (!on()) return false;
    return steps_->count++ < steps_->limit;
  }
  void split(std::span<const NameId> lhs, std::vector<NameId> rhs, std::uint32_t origin) {
    if (!take()) return;
    push({CoverStepKind::Split, {lhs.begin(), lhs.end()}, std::move(rhs), 0, {}, origin});
  }
  void implied(std::span<const NameId> lhs, NameId rhs, std::uint32_t origin) {
    if (!take()) return;
    push({CoverStepKind::Implied, {lhs.begin(), lhs.end()}, {rhs}, 0, {}, origin});
  }
  // x: the set to close later.
  void reduce(const AttributeSet& lhs, NameId rhs, NameId dropped, const AttributeSet& x,
              std::uint32_t origin) {
    if (!take()) return;
    push({CoverStepKind::Reduce, lhs.ids(), {rhs}, dropped, x, origin});
  }
  void drop(std::span<const NameId> lhs, NameId rhs, std::size_t nameCount, std::uint32_t origin) {
    if (!take()) return;
    AttributeSet x(nameCount);
    for (NameId id : lhs) x.insert(id);
    push({CoverStepKind::Drop, {lhs.begin(), lhs.end()}, {rhs}, 0, std::move(x), origin});
  }

 private:
  void push(CoverStep step) { steps_->steps.push_back(std::move(step)); }
  CoverSteps* steps_;
};

bool trivial(std::span<const NameId> lhs, NameId rhs) {
  for (NameId id : lhs)
    if (id == rhs) return true;
  return false;
}

}  // namespace

DependencySet reducedDependencies(const DesignProblem& problem, WorkMeter& work,
                                  std::vector<std::uint32_t>* origins, CoverSteps* steps) {
  const DependencySet& f = problem.dependencies;
  const std::size_t n = problem.nameCount;
  DependencySet out;
  DistinctAdder adder(out, work);
  StepRecorder record(steps);
  auto drop = [&](std::size_t d) {
    if (record.on()) record.drop(f.lhs(d), f.rhs(d), n, static_cast<std::uint32_t>(d));
  };
  auto keep = [&](std::size_t d) {
    if (adder.add(f.lhs(d), f.rhs(d))) {
      if (origins) origins->push_back(static_cast<std::uint32_t>(d));
    } else {
      drop(d);
    }
  };
  if (n > kReachNames) {
    for (std::size_t d = 0; d < f.size(); ++d) {
      if (trivial(f.lhs(d), f.rhs(d))) {
        drop(d);
      } else {
        keep(d);
      }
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
    if (trivial(lhs, rhs)) {
      drop(d);
      continue;
    }
    if (lhs.size() >= 2) {
      bool given = base.contains(rhs);
      for (NameId id : lhs) given = given || reach.of(id).contains(rhs);
      if (given) {
        drop(d);
        continue;
      }
    }
    keep(d);
  }
  return out;
}

namespace {

// The splits of the lines as read with two or more right-hand names (a line with none gives
// no dependency), then the dependencies after the lines, which multivalued ones imply.
void recordSplits(const DesignProblem& problem, StepRecorder& record) {
  if (!record.on()) return;
  const DependencySet& f = problem.dependencies;
  std::uint32_t first = 0;
  for (std::uint32_t size : problem.lineSizes) {
    if (size >= 2) {
      std::vector<NameId> rhs;
      for (std::uint32_t d = first; d < first + size; ++d) rhs.push_back(f.rhs(d));
      record.split(f.lhs(first), std::move(rhs), first);
    }
    first += size;
  }
  for (auto d = static_cast<std::uint32_t>(first); d < f.size(); ++d) {
    record.implied(f.lhs(d), f.rhs(d), d);
  }
}

// The closures of the steps kept, under the cover (equivalent to F, and smallest).
void closeSteps(std::size_t nameCount, const DependencySet& cover, CoverSteps& steps) {
  ClosureEngine engine(nameCount, cover);
  WorkMeter work;  // bounded by the steps kept, not by the cover's budget
  for (CoverStep& step : steps.steps) {
    if (step.kind == CoverStepKind::Reduce || step.kind == CoverStepKind::Drop) {
      step.closure = engine.closure(step.closure, work);
    }
  }
}

}  // namespace

MinimalCover minimalCover(const DesignProblem& problem, std::uint64_t maxWork,
                          std::size_t maxSteps) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  MinimalCover result;
  result.steps.limit = maxSteps;
  StepRecorder record(&result.steps);
  // An undecided cover shows no steps: they would not lead to it.
  auto undecided = [&](DependencySet dependencies, std::vector<std::uint32_t> origins) {
    result.dependencies = std::move(dependencies);
    result.origins = std::move(origins);
    result.steps.steps.clear();
    result.steps.count = 0;
    return std::move(result);
  };
  recordSplits(problem, record);
  std::vector<std::uint32_t> reducedOrigins;
  DependencySet reduced = reducedDependencies(problem, work, &reducedOrigins, &result.steps);
  if (work.exhausted()) return undecided(std::move(reduced), std::move(reducedOrigins));
  // Left-reduce: drop a left-hand name when the others still give the right-hand name.
  DependencySet leftReduced;
  std::vector<std::uint32_t> leftOrigins;
  {
    ClosureOracle oracle(n, reduced);
    DistinctAdder adder(leftReduced, work);
    // A name that no dependency gives and no other left side uses is inert for its
    // dependency d: while it is missing, d cannot fire and it fires nothing else, so
    // removing it leaves A in the closure exactly when the other names of the left side
    // that are not inert give A. That is decided once per dependency, by one closure,
    // and stays decided (see docs/explain.md, "Choices made"); a left side of many such names costs
    // a closure, not one per name.
    std::vector<std::uint32_t> givers(n, 0), users(n, 0);
    for (std::size_t d = 0; d < reduced.size(); ++d) {
      ++givers[reduced.rhs(d)];
      for (NameId id : reduced.lhs(d)) ++users[id];
    }
    auto inert = [&](NameId id) { return givers[id] == 0 && users[id] == 1; };
    for (std::size_t d = 0; d < reduced.size(); ++d) {
      const NameId a = reduced.rhs(d);
      AttributeSet x = reduced.lhsSet(d, n);
      work.used += setWords(n);
      enum class Inert { Unknown, Removed, Kept } inertAnswer = Inert::Unknown;
      for (NameId b : reduced.lhs(d)) {
        x.erase(b);
        bool implied = false;
        if (!inert(b)) {
          implied = oracle.implies(x, a, work);
        } else if (inertAnswer != Inert::Unknown) {
          implied = inertAnswer == Inert::Removed;
          ++work.used;
        } else {
          AttributeSet core = x;
          x.forEach([&](NameId id) {
            if (inert(id)) core.erase(id);
          });
          work.used += setWords(n) + x.count();
          implied = oracle.implies(core, a, work);
          inertAnswer = implied ? Inert::Removed : Inert::Kept;
        }
        if (!implied) {
          x.insert(b);
        } else if (record.on()) {
          AttributeSet before = x;
          before.insert(b);
          record.reduce(before, a, b, x, reducedOrigins[d]);
        }
        if (work.exhausted()) break;
      }
      if (work.exhausted()) return undecided(std::move(reduced), std::move(reducedOrigins));
      std::vector<NameId> lhs = x.ids();
      if (adder.add(lhs, reduced.rhs(d))) {
        leftOrigins.push_back(reducedOrigins[d]);
      } else if (record.on()) {
        record.drop(lhs, reduced.rhs(d), n, reducedOrigins[d]);  // now the same as one before
      }
    }
  }
  // Drop each dependency, in order, that the remaining ones give.
  ClosureEngine engine(n, leftReduced);
  // Over at most 64 names the closures are bit operations on a prefix tree of the left sides.
  std::unique_ptr<MaskClosure> masks;
  if (n <= MaskClosure::kMaxNames) masks = std::make_unique<MaskClosure>(leftReduced);
  std::vector<bool> dropped(leftReduced.size(), false);
  // Only a dependency with A on the right can give A: the last one left is needed.
  std::vector<std::uint32_t> givers(n, 0);
  for (std::size_t d = 0; d < leftReduced.size(); ++d) ++givers[leftReduced.rhs(d)];
  bool decided = true;
  for (std::size_t d = 0; d < leftReduced.size() && decided; ++d) {
    NameId a = leftReduced.rhs(d);
    if (givers[a] == 1) continue;
    dropped[d] = true;
    bool implied = false;
    if (masks) {
      masks->setEnabled(static_cast<std::uint32_t>(d), false);
      std::uint64_t x = 0;
      for (NameId id : leftReduced.lhs(d)) x |= std::uint64_t{1} << id;
      const std::uint64_t bit = std::uint64_t{1} << a;
      work.used += 1 + leftReduced.lhs(d).size();
      implied = (masks->closure(x, work, bit) & bit) != 0;
      if (!implied) masks->setEnabled(static_cast<std::uint32_t>(d), true);
    } else {
      AttributeSet x = leftReduced.lhsSet(d, n);
      work.used += setWords(n);
      implied = engine.implies(x, a, work, &dropped);
    }
    if (implied) {
      --givers[a];
      if (record.on()) record.drop(leftReduced.lhs(d), a, n, leftOrigins[d]);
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
  if (!decided) {
    result.steps.steps.clear();
    result.steps.count = 0;
  } else if (record.on()) {
    closeSteps(n, result.dependencies, result.steps);
  }
  return result;
}

}  // namespace lossless
