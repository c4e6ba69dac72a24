// The candidate keys of R by Lucchesi and Osborn's method.
#include "design/keys.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <span>
#include <string>
#include <unordered_set>

namespace lossless {

namespace {

// A combined dependency kept costs its names, its place in the set and in the table of those
// seen; about this much beyond its names.
constexpr std::uint64_t kCombinedBytes = 96;

bool keyOrder(const AttributeSet& a, const AttributeSet& b) {
  std::size_t ca = a.count(), cb = b.count();
  if (ca != cb) return ca < cb;
  return a.ids() < b.ids();
}

// Marks a mask that names no key.
constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

// The keys found over at most 64 names, in a prefix tree (names in increasing id): whether a
// set holds one walks only the paths within the set, however many keys there are. Each node
// knows its children and those that end a key as words, and the names every key below it
// has, so that a path that cannot end within the set is not entered.
class KeyTree {
 public:
  // Adds a key none of those added lies within; the bytes it keeps.
  std::uint64_t add(std::uint64_t key) {
    if (key == 0) {
      emptyKey_ = true;
      return 0;
    }
    std::uint64_t kept = 0;
    std::uint32_t at = 0;
    nodes_[0].below &= key;
    for (std::uint64_t bits = key; bits != 0; bits &= bits - 1) {
      const std::uint64_t bit = bits & (~bits + 1);
      const std::size_t rank = childRank(nodes_[at], bit);
      if ((bits & (bits - 1)) == 0) {  // the last name: the key ends here
        insertChild(at, rank, bit, 0);
        nodes_[at].keyChildren |= bit;
        return kept + sizeof(std::uint32_t);
      }
      std::uint32_t next;
      if (nodes_[at].children & bit) {
        next = nodes_[at].child[rank];
      } else {
        next = static_cast<std::uint32_t>(nodes_.size());
        insertChild(at, rank, bit, next);
        nodes_.emplace_back();
        kept += sizeof(Node) + sizeof(std::uint32_t);
      }
      at = next;
      nodes_[at].below &= key;
    }
    return kept;
  }

  // A key within s, or kNoKey. Depth first, lowest name first; a unit of work per node entered.
  std::uint64_t within(std::uint64_t s, WorkMeter& work) {
    if (emptyKey_) return 0;
    std::uint64_t entered = 0;
    std::uint64_t found = kNoKey;
    frames_.clear();
    auto enter = [&](std::uint32_t v, std::uint64_t path) {
      const Node& node = nodes_[v];
      ++entered;
      if (const std::uint64_t ends = node.keyChildren & s) {
        found = path | (ends & (~ends + 1));
      } else {
        frames_.push_back({v, path, node.children & ~node.keyChildren & s});
      }
    };
    enter(0, 0);
    while (!frames_.empty() && found == kNoKey) {
      Frame& frame = frames_.back();
      if (frame.left == 0) {
        frames_.pop_back();
        continue;
      }
      const std::uint64_t bit = frame.left & (~frame.left + 1);
      frame.left &= frame.left - 1;
      const Node& node = nodes_[frame.node];
      const std::uint32_t c = node.child[childRank(node, bit)];
      if ((nodes_[c].below & ~s) == 0) enter(c, frame.path | bit);
    }
    work.used += entered;
    return found;
  }

 private:
  struct Node {
    std::uint64_t children = 0;       // the names that lead on from here
    std::uint64_t keyChildren = 0;    // those that end a key
    std::uint64_t below = kNoKey;     // the names of every key through here
    std::vector<std::uint32_t> child;  // the nodes, by increasing name (0 where a key ends)
  };
  struct Frame {
    std::uint32_t node;
    std::uint64_t path;  // the names leading to the node
    std::uint64_t left;  // its children within the set not yet entered
  };

  static std::size_t childRank(const Node& node, std::uint64_t bit) {
    return static_cast<std::size_t>(std::popcount(node.children & (bit - 1)));
  }
  void insertChild(std::uint32_t at, std::size_t rank, std::uint64_t bit, std::uint32_t child) {
    Node& node = nodes_[at];
    node.children |= bit;
    node.child.insert(node.child.begin() + static_cast<std::ptrdiff_t>(rank), child);
  }

  std::vector<Node> nodes_{1};
  std::vector<Frame> frames_;
  bool emptyKey_ = false;
};

// The keys that held the last few sets tried: a set tried next often holds one of them.
// Comparing them all costs about a unit of work (they lie together).
class RecentKeys {
 public:
  bool within(std::uint64_t s) const {
    return std::any_of(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(size_),
                       [&](std::uint64_t k) { return (k & ~s) == 0; });
  }
  void add(std::uint64_t key) {
    keys_[next_] = key;
    next_ = (next_ + 1) % keys_.size();
    size_ = std::max(size_, next_ == 0 ? keys_.size() : next_);
  }

 private:
  std::array<std::uint64_t, 8> keys_{};
  std::size_t next_ = 0;
  std::size_t size_ = 0;
};

class KeyFinder {
 public:
  KeyFinder(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work)
      : problem_(problem),
        within_(oracle.engine().dependencies()),
        oracle_(oracle),
        work_(work),
        byFirst_(problem.nameCount),
        givers_(problem.nameCount),
        free_(problem.nameCount) {
    AttributeSet inLhs(problem.nameCount);
    for (std::size_t d = 0; d < within_.size(); ++d) {
      givers_[within_.rhs(d)].push_back(static_cast<std::uint32_t>(d));
      for (NameId id : within_.lhs(d)) inLhs.insert(id);
    }
    // A name in no left side that some X -> it with X within R gives is in no key: R - it
    // still determines it. Dropped from any superkey without a closure.
    for (std::size_t d = 0; d < within_.size(); ++d) {
      NameId b = within_.rhs(d);
      auto lhs = within_.lhs(d);
      if (!inLhs.contains(b) && std::all_of(lhs.begin(), lhs.end(), [&](NameId id) {
            return problem.relation.contains(id);
          })) {
        free_.insert(b);
      }
    }
  }

  // The names in every key and in none, and the core's closure, into result; from here on
  // the closures tried are recorded there too.
  void hints(KeysResult& result) {
    const AttributeSet& r = problem_.relation;
    result.inEvery = AttributeSet(problem_.nameCount);
    r.forEach([&](NameId id) {
      if (givers_[id].empty()) result.inEvery.insert(id);
    });
    result.inNone = free_ & r;
    WorkMeter side;  // one closure, beside the bound
    result.coreClosure = oracle_.closure(result.inEvery, side);
    result_ = &result;
  }

  void run(KeysResult& result, std::size_t listedKeys = kListedKeys) {
    hints(result);
    if (std::optional<AttributeSet> first = firstKey()) add(std::move(*first));
    if (problem_.nameCount <= MaskClosure::kMaxNames) {
      searchMasks();
    } else {
      searchSets();
    }
    result.complete = !keys_.empty() && !work_.exhausted();
    result.count = keys_.size();
    result.prime = AttributeSet(problem_.nameCount);
    for (const AttributeSet& key : keys_) result.prime |= key;
    if (keys_.empty()) {
      result.smallest = problem_.relation;
      return;
    }
    result.smallest = *std::min_element(keys_.begin(), keys_.end(), keyOrder);
    std::vector<std::size_t> order(keys_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t listed = std::min(order.size(), listedKeys);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(listed),
                      order.end(),
                      [&](std::size_t a, std::size_t b) { return keyOrder(keys_[a], keys_[b]); });
    work_.keep(listed * setBytes(problem_.nameCount));
    for (std::size_t i = 0; i < listed; ++i) result.keys.push_back(keys_[order[i]]);
  }

  // From each key K and each X -> A with A in K, the superkey X + (K - A): when it holds no key
  // found so far, a new key is cut out of it. Over at most 64 names each set is a word: making
  // one and comparing it with the keys that held the last ones is a unit of work, and only
  // when none of them lies within it is the tree of keys walked.
  void searchMasks() {
    std::vector<std::uint64_t> lhsMask(within_.size());
    for (std::size_t d = 0; d < within_.size(); ++d) {
      for (NameId id : within_.lhs(d)) lhsMask[d] |= std::uint64_t{1} << id;
    }
    work_.used += within_.size();
    work_.keep(within_.size() * sizeof(std::uint64_t));
    RecentKeys recent;
    for (std::size_t i = 0; i < keyMasks_.size() && !work_.exhausted(); ++i) {
      const std::uint64_t key = keyMasks_[i];
      for (std::uint64_t names = key; names != 0; names &= names - 1) {
        const auto a = static_cast<NameId>(std::countr_zero(names));
        const std::uint64_t rest = key & ~(std::uint64_t{1} << a);
        for (std::uint32_t d : givers_[a]) {
          if (work_.exhausted()) return;
          ++work_.used;
          const std::uint64_t s = rest | lhsMask[d];
          if (recent.within(s)) continue;
          if (const std::uint64_t held = keyTree_.within(s, work_); held != kNoKey) {
            recent.add(held);
            continue;
          }
          if (std::optional<AttributeSet> found = minimize(setOfMask(s, problem_.nameCount))) {
            add(std::move(*found));
          }
        }
      }
    }
  }

  // The same over sets of more than 64 names, with the keys indexed by their lowest name.
  void searchSets() {
    for (std::size_t i = 0; i < keys_.size() && !work_.exhausted(); ++i) {
      AttributeSet key = keys_[i];
      key.forEach([&](NameId a) {
        for (std::uint32_t d : givers_[a]) {
          if (work_.exhausted()) return;
          AttributeSet s = key;
          s.erase(a);
          for (NameId id : within_.lhs(d)) s.insert(id);
          work_.used += setWords(problem_.nameCount);
          if (holdsKey(s)) continue;
          if (std::optional<AttributeSet> found = minimize(std::move(s))) add(std::move(*found));
        }
      });
    }
  }

  // One key: from the names nothing gives (they are in every key), the first name not yet
  // determined is added until R is, and the set is then cut down. Nothing when the bound is
  // hit first.
  std::optional<AttributeSet> firstKey() {
    const AttributeSet& r = problem_.relation;
    AttributeSet k(problem_.nameCount);
    r.forEach([&](NameId id) {
      if (givers_[id].empty()) k.insert(id);
    });
    for (;;) {
      AttributeSet c = tried(k);
      if (work_.exhausted()) return std::nullopt;
      AttributeSet missing = r - c;
      if (missing.empty()) break;
      k.insert(missing.ids().front());
    }
    return minimize(std::move(k));
  }

  // A key within the superkey s: each name is dropped, in id order, when the rest still
  // determine R. A name nothing determines is in every key and stays; a free name goes at
  // once. Nothing when the bound is hit first.
  std::optional<AttributeSet> minimize(AttributeSet s) {
    s -= free_;
    for (NameId b : s.ids()) {
      if (givers_[b].empty()) continue;
      s.erase(b);
      if (!determines(s, b)) s.insert(b);
      if (work_.exhausted()) return std::nullopt;
    }
    return s;
  }

 private:
  // The closure of s as far as R needs it, counted and, among the first kListedTrials closures,
  // kept whole in the result once per set.
  AttributeSet tried(const AttributeSet& s) {
    AttributeSet c = oracle_.closure(s, work_, &problem_.relation);
    record(s, [&] { return problem_.relation.isSubsetOf(c); });
    return c;
  }

  // Whether s determines b, where s with b is a superkey: then whether s is one. The closure
  // stops once it holds b; tried and recorded like those of tried().
  bool determines(const AttributeSet& s, NameId b) {
    const bool holds = oracle_.implies(s, b, work_);
    record(s, [&] { return holds; });
    return holds;
  }

  // Counts a closure tried; among the first kListedTrials, keeps the set and its whole closure
  // in the result once per set.
  template <typename Superkey>
  void record(const AttributeSet& s, Superkey superkey) {
    const auto kept = [&] {
      return std::any_of(result_->trials.begin(), result_->trials.end(),
                         [&](const KeyTrial& trial) { return trial.candidate == s; });
    };
    // A set closed again is counted, not listed again.
    if (result_ && result_->trialCount++ < kListedTrials && !kept()) {
      WorkMeter side;  // a few whole closures, beside the bound
      result_->trials.push_back({s, oracle_.closure(s, side), superkey()});
    }
  }


  // Counts each key compared against the work bound: with many keys this is the search's
  // main cost.
  bool holdsKey(const AttributeSet& s) {
    bool found = false;
    const std::uint64_t words = 1 + problem_.nameCount / 64;
    s.forEach([&](NameId b) {
      if (found) return;
      work_.used += byFirst_[b].size() * words;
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
    if (problem_.nameCount <= MaskClosure::kMaxNames) {
      const std::uint64_t mask = maskOfSet(key);
      keyMasks_.push_back(mask);
      work_.keep(keyTree_.add(mask) + sizeof mask);
    }
    keys_.push_back(std::move(key));
    work_.keep(setBytes(problem_.nameCount) + 4);
  }

  const DesignProblem& problem_;
  const DependencySet& within_;
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::vector<AttributeSet> keys_;
  KeyTree keyTree_;                                  // over at most 64 names
  std::vector<std::uint64_t> keyMasks_;              // the keys as words, over at most 64 names
  std::vector<std::vector<std::uint32_t>> byFirst_;  // keys by their lowest name
  std::vector<std::vector<std::uint32_t>> givers_;   // dependencies by right-hand name
  AttributeSet free_;                                // names in no key, dropped at once
  KeysResult* result_ = nullptr;                     // where the closures tried go
};

// The bytes of a dependency's key in the table of those seen: its names, then its right side.
std::string dependencyKey(std::span<const NameId> lhs, NameId rhs) {
  std::string key(reinterpret_cast<const char*>(lhs.data()), lhs.size() * sizeof(NameId));
  key.append(reinterpret_cast<const char*>(&rhs), sizeof rhs);
  return key;
}

// The combined dependencies X -> B of one elimination step, each left-reduced under F (its
// closures over every name) and kept once.
class Combiner {
 public:
  Combiner(ClosureOracle& oracle, WorkMeter& work) : oracle_(oracle), work_(work) {}

  // X -> B cut down to a left-reduced X; false when it is trivial or was combined before.
  bool reduce(std::vector<NameId>& lhs, NameId b) {
    if (std::binary_search(lhs.begin(), lhs.end(), b)) return false;
    AttributeSet x(oracle_.nameCount());
    for (NameId id : lhs) x.insert(id);
    for (NameId id : lhs) {
      x.erase(id);
      if (!oracle_.implies(x, b, work_)) x.insert(id);
    }
    lhs = x.ids();
    work_.keep(lhs.size() * sizeof(NameId) + kCombinedBytes);
    return seen_.insert(dependencyKey(lhs, b)).second;
  }

 private:
  ClosureOracle& oracle_;
  WorkMeter& work_;
  std::unordered_set<std::string> seen_;
};

// Drops, in order, each of the dependencies from index `from` on that the others still give.
DependencySet withoutRedundant(std::size_t nameCount, const DependencySet& set, std::size_t from,
                               WorkMeter& work) {
  ClosureEngine engine(nameCount, set);
  std::vector<bool> dropped(set.size(), false);
  for (std::size_t d = from; d < set.size() && !work.exhausted(); ++d) {
    dropped[d] = true;
    if (!engine.implies(set.lhsSet(d, nameCount), set.rhs(d), work, &dropped)) dropped[d] = false;
  }
  DependencySet out;
  for (std::size_t d = 0; d < set.size(); ++d) {
    if (!dropped[d]) out.add(set.lhs(d), set.rhs(d));
  }
  return out;
}

// About the least that combining every giver with every user costs: each pair keeps its
// dependency and makes a closure per name of its left side, which has at least as many names
// as the giver's or the user's less z, and one more to test it for redundancy. A double: it
// may pass what 64 bits hold.
double combiningCost(const DependencySet& set, const std::vector<std::uint32_t>& givers,
                     const std::vector<std::uint32_t>& users, std::size_t nameCount) {
  std::vector<double> a, b;
  for (std::uint32_t g : givers) a.push_back(static_cast<double>(set.lhs(g).size()));
  for (std::uint32_t u : users) b.push_back(static_cast<double>(set.lhs(u).size() - 1));
  std::sort(b.begin(), b.end());
  std::vector<double> above(b.size() + 1, 0);  // above[i]: the sum of b[i..]
  for (std::size_t i = b.size(); i-- > 0;) above[i] = above[i + 1] + b[i];
  double names = 0;  // the sum over all pairs of max(a, b)
  for (double x : a) {
    auto i = static_cast<std::size_t>(std::upper_bound(b.begin(), b.end(), x) - b.begin());
    names += x * static_cast<double>(i) + above[i];
  }
  const auto closure = static_cast<double>(setWords(nameCount));
  return static_cast<double>(a.size()) * static_cast<double>(b.size()) *
             (static_cast<double>(kCombinedBytes) + closure) +
         names * closure;
}

}  // namespace

Resolution resolveOn(const DependencySet& current, NameId z, WorkMeter& work) {
  Resolution result;
  for (std::size_t d = 0; d < current.size(); ++d) {
    auto lhs = current.lhs(d);
    bool uses = std::binary_search(lhs.begin(), lhs.end(), z);
    if (current.rhs(d) == z) {
      if (!uses) result.givers.push_back(static_cast<std::uint32_t>(d));
    } else if (uses) {
      result.users.push_back(static_cast<std::uint32_t>(d));
    } else {
      result.rest.add(lhs, current.rhs(d));
    }
  }
  work.used += current.size();
  return result;
}

void combinedLhs(const DependencySet& current, std::uint32_t giver, std::uint32_t user, NameId z,
                 std::vector<NameId>& lhs) {
  auto given = current.lhs(giver);
  lhs.assign(given.begin(), given.end());
  for (NameId id : current.lhs(user)) {
    if (id != z) lhs.push_back(id);
  }
  std::sort(lhs.begin(), lhs.end());
  lhs.erase(std::unique(lhs.begin(), lhs.end()), lhs.end());
}

std::optional<DependencySet> dependenciesWithin(const DesignProblem& problem,
                                                const DependencySet& cover, WorkMeter& work) {
  ClosureOracle oracle(problem.nameCount, cover);
  DependencySet current;
  for (std::size_t d = 0; d < cover.size(); ++d) current.add(cover.lhs(d), cover.rhs(d));
  for (NameId z = static_cast<NameId>(problem.attributeCount); z < problem.nameCount; ++z) {
    // Resolve on z: every X -> z with every Y -> B where z is in Y gives X ∪ (Y − z) -> B.
    auto [next, givers, users] = resolveOn(current, z, work);
    // Every pair keeps its dependency and left-reduces it with a closure per name: give up
    // before starting what the bound cannot finish.
    if (combiningCost(current, givers, users, problem.nameCount) >
        static_cast<double>(work.left())) {
      return std::nullopt;
    }
    const std::size_t kept = next.size();
    Combiner combiner(oracle, work);
    std::vector<NameId> lhs;
    for (std::uint32_t g : givers) {
      for (std::uint32_t u : users) {
        if (work.exhausted()) return std::nullopt;
        NameId b = current.rhs(u);
        combinedLhs(current, g, u, z, lhs);
        if (combiner.reduce(lhs, b)) next.add(lhs, b);
      }
    }
    // Only the combined dependencies that the rest do not give are kept.
    if (next.size() > kept) next = withoutRedundant(problem.nameCount, next, kept, work);
    if (work.exhausted()) return std::nullopt;
    current = std::move(next);
  }
  return current;
}

KeysResult candidateKeys(const DesignProblem& problem, ClosureOracle& oracle,
                         std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  return candidateKeys(problem, oracle, work, kListedKeys);
}

KeysResult candidateKeys(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work,
                         std::size_t listed) {
  KeysResult result;
  if (problem.nameCount == problem.attributeCount) {
    KeyFinder(problem, oracle, work).run(result, listed);
    return result;
  }
  const std::uint64_t maxWork = work.left();
  // Removing the names outside R may use half the bound: the other half is left to find keys,
  // at least one even when the removal gives up.
  WorkMeter removal{0, maxWork / 2};
  const std::uint64_t before = work.used;
  std::optional<DependencySet> within =
      dependenciesWithin(problem, oracle.engine().dependencies(), removal);
  work.used = before + removal.used;
  if (!within) {
    // Still one key when the rest of the bound allows, cut out of R with closures over every
    // name; the others are not decided.
    KeyFinder finder(problem, oracle, work);
    finder.hints(result);
    if (std::optional<AttributeSet> key = finder.firstKey()) {
      result.smallest = *key;
      result.keys = {std::move(*key)};
      result.count = 1;
      result.prime = result.smallest;
    } else {
      result.smallest = problem.relation;
    }
    return result;
  }
  ClosureOracle withinOracle(problem.nameCount, *within);
  KeyFinder(problem, withinOracle, work).run(result, listed);
  // Closures within R were enough for the search; those shown are whole, names outside R too.
  WorkMeter side;
  result.coreClosure = oracle.closure(result.inEvery, side);
  for (KeyTrial& trial : result.trials) trial.closure = oracle.closure(trial.candidate, side);
  return result;
}

std::optional<bool> primeName(const DesignProblem& problem, ClosureOracle& oracle, NameId name,
                              WorkMeter& work) {
  const AttributeSet& r = problem.relation;
  const DependencySet& f = oracle.engine().dependencies();
  AttributeSet given(problem.nameCount);
  for (std::size_t d = 0; d < f.size(); ++d) given.insert(f.rhs(d));
  work.used += f.size();
  if (!given.contains(name)) return true;  // nothing gives it: in every key
  // Every key holds the names nothing gives; when those determine name, no key needs it.
  const AttributeSet start = oracle.closure(r - given, work);
  if (start.contains(name)) return false;
  // Each closed set C without name: when C + name determines R, a key lies within it that
  // holds name (C alone does not determine R). Otherwise larger closed sets without name, one
  // at a time, depth first: a prime name is often found on the first path.
  struct Frame {
    AttributeSet closed;
    std::vector<NameId> rest;  // the names that may still be added to it
    std::size_t next = 0;
  };
  std::vector<Frame> frames;
  std::unordered_set<AttributeSet, AttributeSetHash> seen;
  const std::uint64_t frameBytes = 3 * setBytes(problem.nameCount) + 32;
  auto enter = [&](AttributeSet closed) {
    AttributeSet with = closed;
    with.insert(name);
    if (r.isSubsetOf(oracle.closure(with, work, &r))) return true;
    std::vector<NameId> rest = (r - closed).ids();
    rest.erase(std::find(rest.begin(), rest.end(), name));
    work.keep(frameBytes + rest.size() * sizeof(NameId));
    seen.insert(closed);
    frames.push_back({std::move(closed), std::move(rest)});
    return false;
  };
  if (enter(start)) return true;
  while (!frames.empty()) {
    if (work.exhausted()) return std::nullopt;
    Frame& frame = frames.back();
    if (frame.next == frame.rest.size()) {
      frames.pop_back();
      continue;
    }
    AttributeSet next = frame.closed;
    next.insert(frame.rest[frame.next++]);
    next = oracle.closure(next, work);
    if (next.contains(name) || seen.count(next) != 0) continue;
    if (enter(std::move(next))) return true;
  }
  return false;
}

}  // namespace lossless
