// The candidate keys of R by Lucchesi and Osborn's method.
#include "design/keys.hpp"

#include <algorithm>
#include <unordered_set>

namespace lossless {

namespace {

bool keyOrder(const AttributeSet& a, const AttributeSet& b) {
  std::size_t ca = a.count(), cb = b.count();
  if (ca != cb) return ca < cb;
  return a.ids() < b.ids();
}

class KeyFinder {
 public:
  KeyFinder(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work)
      : problem_(problem),
        within_(oracle.engine().dependencies()),
        oracle_(oracle),
        work_(work),
        byFirst_(problem.nameCount),
        givers_(problem.nameCount) {
    for (std::size_t d = 0; d < within_.size(); ++d) {
      givers_[within_.rhs(d)].push_back(static_cast<std::uint32_t>(d));
    }
  }

  void run(KeysResult& result) {
    add(minimize(problem_.relation));
    for (std::size_t i = 0; i < keys_.size() && !work_.exhausted(); ++i) {
      AttributeSet key = keys_[i];
      key.forEach([&](NameId a) {
        for (std::uint32_t d : givers_[a]) {
          if (work_.exhausted()) return;
          AttributeSet s = key;
          s.erase(a);
          for (NameId id : within_.lhs(d)) s.insert(id);
          ++work_.used;
          if (!holdsKey(s)) add(minimize(std::move(s)));
        }
      });
    }
    result.complete = !work_.exhausted();
    result.count = keys_.size();
    result.smallest = *std::min_element(keys_.begin(), keys_.end(), keyOrder);
    std::vector<AttributeSet> listed = keys_;
    std::sort(listed.begin(), listed.end(), keyOrder);
    if (listed.size() > kListedKeys) listed.resize(kListedKeys);
    result.keys = std::move(listed);
  }

  // A key within the superkey s: each name is dropped, in id order, when the rest still
  // determine R. A name nothing determines is in every key and stays.
  AttributeSet minimize(AttributeSet s) {
    for (NameId b : s.ids()) {
      if (givers_[b].empty()) continue;
      s.erase(b);
      if (!problem_.relation.isSubsetOf(oracle_.closure(s, work_, &problem_.relation))) s.insert(b);
    }
    return s;
  }

 private:
  // Counts each key compared against the work bound: with many keys this is the search's
  // main cost.
  bool holdsKey(const AttributeSet& s) {
    bool found = false;
    s.forEach([&](NameId b) {
      if (found) return;
      work_.used += byFirst_[b].size();
      for (std::uint32_t k : byFirst_[b]) {
        if (keys_[k].isSubsetOf(s)) {
          found = true;
          return;
        }
      }
    });
    return found;
  }

  void add(AttributeSet key) {
    std::vector<NameId> ids = key.ids();
    // The empty key is the only key: it needs no index.
    if (!ids.empty()) byFirst_[ids.front()].push_back(static_cast<std::uint32_t>(keys_.size()));
    keys_.push_back(std::move(key));
  }

  const DesignProblem& problem_;
  const DependencySet& within_;
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::vector<AttributeSet> keys_;
  std::vector<std::vector<std::uint32_t>> byFirst_;  // keys by their lowest name
  std::vector<std::vector<std::uint32_t>> givers_;   // dependencies by right-hand name
};

}  // namespace

std::optional<DependencySet> dependenciesWithin(const DesignProblem& problem,
                                                const DependencySet& cover, WorkMeter& work) {
  DependencySet current;
  for (std::size_t d = 0; d < cover.size(); ++d) current.add(cover.lhs(d), cover.rhs(d));
  for (NameId z = static_cast<NameId>(problem.attributeCount); z < problem.nameCount; ++z) {
    // Resolve on z: every X -> z with every Y -> B where z is in Y gives X + (Y - z) -> B.
    DependencySet next;
    std::vector<std::uint32_t> givers, users;
    for (std::size_t d = 0; d < current.size(); ++d) {
      auto lhs = current.lhs(d);
      bool uses = std::binary_search(lhs.begin(), lhs.end(), z);
      if (current.rhs(d) == z) {
        if (!uses) givers.push_back(static_cast<std::uint32_t>(d));
      } else if (uses) {
        users.push_back(static_cast<std::uint32_t>(d));
      } else {
        next.add(lhs, current.rhs(d));
      }
    }
    std::unordered_set<std::string> seen;
    std::vector<NameId> lhs;
    for (std::uint32_t g : givers) {
      for (std::uint32_t u : users) {
        if (++work.used > work.limit) return std::nullopt;
        NameId b = current.rhs(u);
        auto gl = current.lhs(g);
        if (std::binary_search(gl.begin(), gl.end(), b)) continue;
        lhs.assign(gl.begin(), gl.end());
        for (NameId id : current.lhs(u))
          if (id != z) lhs.push_back(id);
        std::sort(lhs.begin(), lhs.end());
        lhs.erase(std::unique(lhs.begin(), lhs.end()), lhs.end());
        if (std::binary_search(lhs.begin(), lhs.end(), b)) continue;
        std::string key(reinterpret_cast<const char*>(lhs.data()), lhs.size() * sizeof(NameId));
        key.append(reinterpret_cast<const char*>(&b), sizeof b);
        if (seen.insert(std::move(key)).second) next.add(lhs, b);
      }
    }
    work.used += current.size();
    current = std::move(next);
  }
  return current;
}

KeysResult candidateKeys(const DesignProblem& problem, ClosureOracle& oracle,
                         std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  KeysResult result;
  if (problem.nameCount == problem.attributeCount) {
    KeyFinder(problem, oracle, work).run(result);
    return result;
  }
  std::optional<DependencySet> within =
      dependenciesWithin(problem, oracle.engine().dependencies(), work);
  if (!within) {
    // Still one key, cut out of R with closures over every name; the rest is not decided.
    WorkMeter unbounded;
    KeyFinder finder(problem, oracle, unbounded);
    result.smallest = finder.minimize(problem.relation);
    result.keys = {result.smallest};
    result.count = 1;
    return result;
  }
  ClosureOracle withinOracle(problem.nameCount, *within);
  KeyFinder(problem, withinOracle, work).run(result);
  return result;
}

}  // namespace lossless
