// Dependency preservation by the polynomial test, schema by schema until nothing changes.
#include "design/preservation.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "design/dependency_table.hpp"
#include "design/projection.hpp"
#include "platform/concurrent.hpp"

namespace lossless {

namespace {

// A table of single-name fixpoints costs nameCount^2 bits: 8 MB at this size.
constexpr std::size_t kRememberedFixpoints = 8192;

bool within(std::span<const NameId> small, const AttributeSet& large) {
  for (NameId id : small)
    if (!large.contains(id)) return false;
  return true;
}

class PreservationTester {
 public:
  PreservationTester(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work)
      : problem_(problem), oracle_(oracle), work_(work), holders_(problem.nameCount) {
    // A schema listed again adds nothing to Z: each distinct schema is kept once. Compared
    // where they are, not copied.
    auto hash = [](const AttributeSet* s) { return s->hash(); };
    auto same = [](const AttributeSet* a, const AttributeSet* b) { return *a == *b; };
    std::unordered_set<const AttributeSet*, decltype(hash), decltype(same)> seen(
        problem.schemas.size(), hash, same);
    for (const AttributeSet& schema : problem.schemas) {
      if (!seen.insert(&schema).second) continue;
      schemas_.push_back(&schema);
      projections_.push_back(std::make_unique<SchemaProjection>(schema));
      schema.forEach([&](NameId id) { holders_[id].push_back(schemas_.size() - 1); });
    }
    everySchema_ = !oracle.closure(AttributeSet(problem.nameCount), work).empty();
  }

  // True when one schema holds lhs and rhs together: lhs -> rhs is then preserved at once, that
  // schema enforces it. Looked up among the schemas holding the least held of those names.
  bool heldWhole(std::span<const NameId> lhs, NameId rhs) {
    NameId rarest = rhs;
    for (NameId id : lhs) {
      if (holders_[id].size() < holders_[rarest].size()) rarest = id;
    }
    for (std::size_t i : holders_[rarest]) {
      work_.used += 1 + lhs.size();
      const AttributeSet& schema = *schemas_[i];
      if (schema.contains(rhs) && within(lhs, schema)) return true;
    }
    return false;
  }

  // The final Z for lhs, stopping early once it holds rhs (kNotFound: never). Valid until the
  // next call.
  const AttributeSet& grow(const AttributeSet& lhs, NameId rhs) {
    work_.used += 1 + problem_.nameCount / 64;  // the copies of Z
    z_ = lhs;
    if (rhs != kNotFound && z_.contains(rhs)) return z_;
    // Z is often the fixpoint of one of its names, and then no schema is needed: the schemas
    // the names touch are queued only after, in the order they would have been.
    absorbed_.clear();
    deferTouches_ = true;
    bool done = false;
    lhs.forEach([&](NameId id) { done = done || absorb(id, rhs); });
    deferTouches_ = false;
    if (done) return z_;
    queue_.clear();
    queued_.assign(schemas_.size(), false);
    lhs.forEach([&](NameId id) { touch(id); });
    // With names the empty set determines, a schema Z does not meet still adds to Z.
    for (std::size_t i = 0; i < queued_.size() && everySchema_; ++i) {
      if (!queued_[i]) {
        queued_[i] = true;
        queue_.push_back(i);
      }
    }
    for (NameId id : absorbed_) touch(id);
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
        AttributeSet gained = projection.closure(z_ & *schemas_[i], oracle_, work_) - z_;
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
    work_.used += z_.size() / 64 + 1;
    const bool grew = z_.unite(fixpoint, added_);
    if (grew && rhs != kNotFound && added_.contains(rhs)) return true;
    if (z_.isSubsetOf(fixpoint)) return true;  // Z now holds the fixpoint, so is it
    added_.forEach([&](NameId id) {
      if (deferTouches_) {
        absorbed_.push_back(id);
      } else {
        touch(id);
      }
    });
    return false;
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
      work_.keep(setBytes(problem_.nameCount));
    }
  }

 private:
  const DesignProblem& problem_;
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::vector<const AttributeSet*> schemas_;       // the distinct schemas
  std::vector<std::vector<std::size_t>> holders_;  // per name, the distinct schemas holding it
  std::vector<std::unique_ptr<SchemaProjection>> projections_;
  bool everySchema_ = false;  // the empty set determines some name
  std::vector<std::size_t> queue_;
  std::vector<bool> queued_;
  AttributeSet z_;
  AttributeSet added_;  // what the last fixpoint absorbed added to Z
  bool deferTouches_ = false;     // while the left side's own fixpoints are absorbed
  std::vector<NameId> absorbed_;  // names they added, to be touched after
  std::vector<std::unique_ptr<AttributeSet>> fixpoints_;  // per name, when computed
};

// F's repeated places (markRepeatedPlaces), found on a thread of their own while the list of
// lost dependencies is made, and handed over in blocks as they are found. Without a thread
// they are all found when the first is asked for.
class RepeatedPlaces {
 public:
  explicit RepeatedPlaces(const DependencySet& f)
      : f_(f), repeated_(f.size()), finder_([this] { return find(); }, true) {}
  RepeatedPlaces(const RepeatedPlaces&) = delete;
  RepeatedPlaces& operator=(const RepeatedPlaces&) = delete;
  // A list cut short leaves the rest unfound; finder_, destroyed next, waits for its thread.
  ~RepeatedPlaces() { stop_.store(true, std::memory_order_relaxed); }

  // True when place d holds the dependency of an earlier place; asked for in order of d.
  bool operator[](std::size_t d) {
    if (d >= known_) waitFor(d);
    return repeated_[d] != 0;
  }

 private:
  static constexpr std::size_t kBlock = 4096;
  static constexpr std::size_t kFailed = SIZE_MAX;

  bool find() {
    try {
      markRepeatedPlaces(f_, repeated_, kBlock, [this](std::size_t count) {
        if (stop_.load(std::memory_order_relaxed)) return false;
        publish(count);
        return true;
      });
    } catch (...) {
      publish(kFailed);  // the waiting side rethrows it from get()
      throw;
    }
    return true;
  }
  void publish(std::size_t count) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      found_ = count;
    }
    changed_.notify_all();
  }
  void waitFor(std::size_t d) {
    if (!finder_.beside()) {
      finder_.get();
      known_ = f_.size();
      return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return found_ > d; });
    known_ = found_;
    lock.unlock();
    if (known_ == kFailed) finder_.get();
  }

  const DependencySet& f_;
  std::vector<std::uint8_t> repeated_;  // bytes, not bits: the two threads write and read apart
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t found_ = 0;  // places found so far, under mutex_; kFailed when finding failed
  std::size_t known_ = 0;  // what the reading side last saw of found_
  Concurrent<bool> finder_;  // last: started once the rest is there
};

// What a lost dependency keeps, counted as if its final Z were its own: its lists and the
// entry holding them. A bound on what it keeps, and the same count as when nothing was shared.
std::uint64_t lostBytes(const LostDependency& lost) {
  constexpr std::uint64_t kEntryBytes = 64;
  return (lost.lhs.size() + lost.closure->size()) * sizeof(NameId) + kEntryBytes + 32;
}

// Each distinct final Z once: the lost dependencies with the same Z share it. Found by the
// set's hash, so that a Z already kept is not copied into a list just to be looked up.
class SharedClosures {
 public:
  using Ids = std::shared_ptr<const std::vector<NameId>>;

  Ids of(const AttributeSet& z) {
    std::vector<Ids>& alike = kept_[z.hash()];
    for (const Ids& ids : alike)
      if (holdsExactly(z, *ids)) return ids;
    return alike.emplace_back(std::make_shared<const std::vector<NameId>>(z.ids()));
  }

 private:
  static bool holdsExactly(const AttributeSet& z, const std::vector<NameId>& ids) {
    if (ids.size() != z.count()) return false;
    for (NameId id : ids)
      if (!z.contains(id)) return false;
    return true;
  }

  std::unordered_map<std::size_t, std::vector<Ids>> kept_;  // by hash
};

}  // namespace

PreservationResult dependencyPreservation(const DesignProblem& problem, ClosureOracle& oracle,
                                          std::uint64_t maxWork, bool listLost) {
  WorkMeter work{0, maxWork};
  const std::size_t n = problem.nameCount;
  const DependencySet& cover = oracle.engine().dependencies();
  PreservationTester tester(problem, oracle, work);
  tester.rememberSingles();
  PreservationResult result;
  SharedClosures closures;
  std::vector<std::vector<std::uint32_t>> kept(n);  // preserved cover dependencies by rhs
  for (std::size_t d = 0; d < cover.size(); ++d) {
    const NameId rhs = cover.rhs(d);
    if (tester.heldWhole(cover.lhs(d), rhs)) {
      kept[rhs].push_back(static_cast<std::uint32_t>(d));
      if (work.exhausted()) return result;
      continue;
    }
    AttributeSet lhs = cover.lhsSet(d, n);
    const AttributeSet& z = tester.grow(lhs, rhs);
    if (work.exhausted()) return result;
    if (z.contains(rhs)) {
      kept[rhs].push_back(static_cast<std::uint32_t>(d));
    } else {
      result.lostFromCover.push_back({lhs.ids(), rhs, closures.of(z), d});
      work.keep(lostBytes(result.lostFromCover.back()));
    }
  }
  result.preserving = result.lostFromCover.empty();
  result.listComplete = *result.preserving || listLost;
  if (*result.preserving || !listLost) return result;
  // F's own dependencies, each distinct one once; one whose left side holds the left side of a
  // preserved cover dependency with its right-hand name is preserved at once.
  const DependencySet& f = problem.dependencies;
  RepeatedPlaces repeated(f);
  AttributeSet lhs(n);
  for (std::size_t d = 0; d < f.size(); ++d) {
    auto ids = f.lhs(d);
    NameId rhs = f.rhs(d);
    // Counted as the string key it once was: the bound cuts the list where it always did.
    work.keep((ids.size() + 1) * sizeof(NameId) + 64);
    if (repeated[d]) continue;
    lhs.clear();
    for (NameId id : ids) lhs.insert(id);
    bool given = lhs.contains(rhs) || tester.heldWhole(ids, rhs);
    for (std::size_t i = 0; i < kept[rhs].size() && !given; ++i) {
      work.used += 1 + cover.lhs(kept[rhs][i]).size();
      given = within(cover.lhs(kept[rhs][i]), lhs);
    }
    const AttributeSet& z = given ? lhs : tester.grow(lhs, rhs);
    if (work.exhausted()) {
      result.listComplete = false;
      break;
    }
    if (!given && !z.contains(rhs)) {
      result.lost.push_back({lhs.ids(), rhs, closures.of(z), d});
      work.keep(lostBytes(result.lost.back()));
    }
  }
  return result;
}

AttributeSet schemasDerive(const DesignProblem& problem, ClosureOracle& oracle,
                           const AttributeSet& x, WorkMeter& work) {
  PreservationTester tester(problem, oracle, work);
  return tester.grow(x, kNotFound);
}

}  // namespace lossless
