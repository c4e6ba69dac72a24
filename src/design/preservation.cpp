// Dependency preservation by the polynomial test, schema by schema until nothing changes.
#include "design/preservation.hpp"

#include <memory>
#include <unordered_set>

#include "design/closure_oracle.hpp"
#include "design/projection.hpp"

namespace lossless {

namespace {

class PreservationTester {
 public:
  PreservationTester(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work)
      : problem_(problem), oracle_(oracle), work_(work), holders_(problem.nameCount) {
    for (std::size_t i = 0; i < problem.schemas.size(); ++i) {
      projections_.push_back(std::make_unique<SchemaProjection>(problem.schemas[i]));
      problem.schemas[i].forEach([&](NameId id) { holders_[id].push_back(i); });
    }
    everySchema_ = !oracle.closure(AttributeSet(problem.nameCount), work).empty();
  }

  // The final Z for lhs, stopping early once it holds rhs.
  AttributeSet grow(const AttributeSet& lhs, NameId rhs) {
    AttributeSet z = lhs;
    if (z.contains(rhs)) return z;
    std::vector<std::size_t> queue;
    std::vector<bool> queued(problem_.schemas.size(), false);
    auto touch = [&](NameId id) {
      for (std::size_t i : holders_[id]) {
        if (!queued[i]) {
          queued[i] = true;
          queue.push_back(i);
        }
      }
    };
    z.forEach(touch);
    // With names the empty set determines, a schema Z does not meet still adds to Z.
    for (std::size_t i = 0; i < queued.size() && everySchema_; ++i) {
      if (!queued[i]) {
        queued[i] = true;
        queue.push_back(i);
      }
    }
    while (!queue.empty() && !work_.exhausted()) {
      std::size_t i = queue.back();
      queue.pop_back();
      queued[i] = false;
      AttributeSet gained = projections_[i]->closure(z & problem_.schemas[i], oracle_, work_) - z;
      ++work_.used;
      z |= gained;
      if (z.contains(rhs)) return z;
      gained.forEach(touch);
    }
    return z;
  }

 private:
  const DesignProblem& problem_;
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::vector<std::vector<std::size_t>> holders_;  // per name, the schemas holding it
  std::vector<std::unique_ptr<SchemaProjection>> projections_;
  bool everySchema_ = false;  // the empty set determines some name
};

}  // namespace

PreservationResult dependencyPreservation(const DesignProblem& problem, const DependencySet& cover,
                                          std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  ClosureOracle oracle(n, cover);
  PreservationTester tester(problem, oracle, work);
  PreservationResult result;
  DependencySet kept;  // the cover's preserved dependencies
  for (std::size_t d = 0; d < cover.size(); ++d) {
    AttributeSet lhs = cover.lhsSet(d, n);
    AttributeSet z = tester.grow(lhs, cover.rhs(d));
    if (work.exhausted()) return result;
    if (z.contains(cover.rhs(d))) {
      kept.add(cover.lhs(d), cover.rhs(d));
    } else {
      result.lostFromCover.push_back({std::move(lhs), cover.rhs(d), std::move(z), d});
    }
  }
  result.preserving = result.lostFromCover.empty();
  result.listComplete = true;
  if (*result.preserving) return result;
  // F's own dependencies: those the preserved part of the cover gives are preserved at once.
  ClosureOracle keptOracle(n, kept);
  const DependencySet& f = problem.dependencies;
  std::unordered_set<std::string> seen;
  for (std::size_t d = 0; d < f.size(); ++d) {
    auto ids = f.lhs(d);
    std::string key(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(NameId));
    NameId rhs = f.rhs(d);
    key.append(reinterpret_cast<const char*>(&rhs), sizeof rhs);
    if (!seen.insert(std::move(key)).second) continue;
    AttributeSet lhs = f.lhsSet(d, n);
    if (keptOracle.implies(lhs, rhs, work)) continue;
    AttributeSet z = tester.grow(lhs, rhs);
    if (work.exhausted()) {
      result.listComplete = false;
      break;
    }
    if (!z.contains(rhs)) result.lost.push_back({std::move(lhs), rhs, std::move(z), d});
  }
  return result;
}

}  // namespace lossless
