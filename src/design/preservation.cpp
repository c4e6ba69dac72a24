// Dependency preservation by the polynomial test, schema by schema until nothing changes.
#include "design/preservation.hpp"

#include <memory>
#include <unordered_set>

#include "design/projection.hpp"

namespace lossless {

namespace {

// A table of single-name fixpoints costs nameCount^2 bits: 8 MB at this size.
constexpr std::size_t kRememberedFixpoints = 8192;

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

  // The final Z for lhs, stopping early once it holds rhs (kNotFound: never).
  AttributeSet grow(const AttributeSet& lhs, NameId rhs) {
    work_.used += 1 + problem_.nameCount / 64;  // the copies of Z
    z_ = lhs;
    if (rhs != kNotFound && z_.contains(rhs)) return z_;
    queue_.clear();
    queued_.assign(problem_.schemas.size(), false);
    z_.forEach([&](NameId id) { touch(id); });
    // With names the empty set determines, a schema Z does not meet still adds to Z.
    for (std::size_t i = 0; i < queued_.size() && everySchema_; ++i) {
      if (!queued_[i]) {
        queued_[i] = true;
        queue_.push_back(i);
      }
    }
    for (NameId id : lhs.ids()) {
      if (absorb(id, rhs)) return z_;
    }
    while (!queue_.empty() && !work_.exhausted()) {
      std::size_t i = queue_.back();
      queue_.pop_back();
      queued_[i] = false;
      ++work_.used;
      SchemaProjection& projection = *projections_[i];
      if (projection.masked()) {
        const std::vector<NameId>& names = projection.names();
        std::uint64_t inside = 0;
        for (std::size_t j = 0; j < names.size(); ++j) {
          if (z_.contains(names[j])) inside |= std::uint64_t{1} << j;
        }
        std::uint64_t gained = projection.closure(inside, oracle_, work_) & ~inside;
        for (std::uint64_t g = gained; g != 0; g &= g - 1) {
          NameId name = names[static_cast<std::size_t>(std::countr_zero(g))];
          z_.insert(name);
          if (name == rhs) return z_;
          touch(name);
        }
        for (std::uint64_t g = gained; g != 0; g &= g - 1) {
          if (absorb(names[static_cast<std::size_t>(std::countr_zero(g))], rhs)) return z_;
        }
      } else {
        AttributeSet gained = projection.closure(z_ & problem_.schemas[i], oracle_, work_) - z_;
        z_ |= gained;
        if (rhs != kNotFound && z_.contains(rhs)) return z_;
        gained.forEach([&](NameId id) { touch(id); });
      }
    }
    return z_;
  }

 private:
  void touch(NameId id) {
    for (std::size_t i : holders_[id]) {
      if (!queued_[i]) {
        queued_[i] = true;
        queue_.push_back(i);
      }
    }
  }

  // Z for a single name is known once computed, and every Z holding that name holds it too;
  // when Z is then within it, Z is that fixpoint. True when Z is final or holds rhs.
  bool absorb(NameId name, NameId rhs) {
    if (fixpoints_.empty() || !fixpoints_[name]) return false;
    const AttributeSet& fixpoint = *fixpoints_[name];
    AttributeSet added = fixpoint - z_;
    work_.used += added.size() / 64 + 1;
    if (!added.empty()) {
      z_ |= added;
      if (rhs != kNotFound && added.contains(rhs)) return true;
      added.forEach([&](NameId id) { touch(id); });
    }
    return z_ == fixpoint;
  }

 public:
  // Z for every single name a schema holds, each computed with the ones before it.
  void rememberSingles() {
    if (problem_.nameCount > kRememberedFixpoints) return;
    fixpoints_.resize(problem_.nameCount);
    for (NameId id = 0; id < problem_.nameCount && !work_.exhausted(); ++id) {
      if (holders_[id].empty()) continue;
      AttributeSet single(problem_.nameCount);
      single.insert(id);
      fixpoints_[id] = std::make_unique<AttributeSet>(grow(single, kNotFound));
    }
  }

 private:
  const DesignProblem& problem_;
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::vector<std::vector<std::size_t>> holders_;  // per name, the schemas holding it
  std::vector<std::unique_ptr<SchemaProjection>> projections_;
  bool everySchema_ = false;  // the empty set determines some name
  std::vector<std::size_t> queue_;
  std::vector<bool> queued_;
  AttributeSet z_;
  std::vector<std::unique_ptr<AttributeSet>> fixpoints_;  // per name, when computed
};

bool within(std::span<const NameId> small, const AttributeSet& large) {
  for (NameId id : small)
    if (!large.contains(id)) return false;
  return true;
}

}  // namespace

PreservationResult dependencyPreservation(const DesignProblem& problem, ClosureOracle& oracle,
                                          std::uint64_t maxWork, bool listLost) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  const DependencySet& cover = oracle.engine().dependencies();
  PreservationTester tester(problem, oracle, work);
  tester.rememberSingles();
  PreservationResult result;
  std::vector<std::vector<std::uint32_t>> kept(n);  // preserved cover dependencies by rhs
  for (std::size_t d = 0; d < cover.size(); ++d) {
    AttributeSet lhs = cover.lhsSet(d, n);
    AttributeSet z = tester.grow(lhs, cover.rhs(d));
    if (work.exhausted()) return result;
    if (z.contains(cover.rhs(d))) {
      kept[cover.rhs(d)].push_back(static_cast<std::uint32_t>(d));
    } else {
      result.lostFromCover.push_back({lhs.ids(), cover.rhs(d), z.ids(), d});
    }
  }
  result.preserving = result.lostFromCover.empty();
  result.listComplete = *result.preserving || listLost;
  if (*result.preserving || !listLost) return result;
  // F's own dependencies, each distinct one once; one whose left side holds the left side of a
  // preserved cover dependency with its right-hand name is preserved at once.
  const DependencySet& f = problem.dependencies;
  std::unordered_set<std::string> seen;
  for (std::size_t d = 0; d < f.size(); ++d) {
    auto ids = f.lhs(d);
    std::string key(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(NameId));
    NameId rhs = f.rhs(d);
    key.append(reinterpret_cast<const char*>(&rhs), sizeof rhs);
    if (!seen.insert(std::move(key)).second) continue;
    AttributeSet lhs = f.lhsSet(d, n);
    bool given = lhs.contains(rhs);
    for (std::size_t i = 0; i < kept[rhs].size() && !given; ++i) {
      given = within(cover.lhs(kept[rhs][i]), lhs);
    }
    if (given) continue;
    AttributeSet z = tester.grow(lhs, rhs);
    if (work.exhausted()) {
      result.listComplete = false;
      break;
    }
    if (!z.contains(rhs)) result.lost.push_back({lhs.ids(), rhs, z.ids(), d});
  }
  return result;
}

AttributeSet schemasDerive(const DesignProblem& problem, ClosureOracle& oracle,
                           const AttributeSet& x, WorkMeter& work) {
  PreservationTester tester(problem, oracle, work);
  return tester.grow(x, kNotFound);
}

}  // namespace lossless
