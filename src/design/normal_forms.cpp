// Per schema: keys, prime names and normal form, decided directly when the schema is plainly in
// BCNF, else by a level-wise search of its subsets.
#include "design/normal_forms.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "design/keys.hpp"
#include "design/projected_cover.hpp"
#include "design/projection.hpp"

namespace lossless {

namespace {

// R with more names than this is decided from the cover at once: a search of its subsets up to
// its keys' sizes would pass any budget.
constexpr std::size_t kSearchedRelationNames = 32;

// What a set of the search keeps and costs beyond its closure: its places in the level
// vectors and in the hash set of open sets, and the lookups of its subsets.
constexpr std::uint64_t kSearchSetWork = 64;

struct Generator {
  std::uint64_t lhs;
  unsigned rhs;   // position in the schema
  bool superkey;  // lhs alone is a superkey of the schema
};

// Every key and every left-reduced dependency X -> A of the projection. A set containing a
// superkey is never extended: it can neither be a key nor a left-reduced left side. Names
// that stand in no left side of the cover are left out of the sets searched: such a name adds
// only itself to a closure, so it is in no left-reduced X and, unless the others determine
// it, in every key (fixed).
struct SchemaSearch {
  std::vector<std::uint64_t> keys;
  std::vector<Generator> generators;

  bool run(SchemaProjection& projection, std::uint64_t searched, std::uint64_t fixed,
           ClosureOracle& oracle, WorkMeter& work) {
    const std::uint64_t full = projection.full();
    const unsigned width = static_cast<unsigned>(projection.names().size());
    std::vector<std::uint64_t> level{0};
    while (!level.empty()) {
      std::vector<std::uint64_t> open;  // this level's sets that are not superkeys
      for (std::uint64_t x : level) {
        work.used += kSearchSetWork;
        std::uint64_t c = projection.closure(x, oracle, work);
        const bool superkey = c == full;  // x itself, not x with the fixed names
        for (std::uint64_t rest = c & ~x; rest != 0; rest &= rest - 1) {
          unsigned a = static_cast<unsigned>(std::countr_zero(rest));
          bool reduced = true;
          for (std::uint64_t bs = x; bs != 0 && reduced; bs &= bs - 1) {
            std::uint64_t smaller = x & ~(bs & (~bs + 1));
            reduced = !((projection.closure(smaller, oracle, work) >> a) & 1u);
          }
          if (reduced) {
            generators.push_back({x, a, superkey});
            work.keep(sizeof(Generator));
          }
        }
        if ((c | fixed) == full) {
          keys.push_back(x | fixed);
        } else {
          open.push_back(x);
        }
        if (work.exhausted()) return false;
      }
      std::unordered_set<std::uint64_t> openSet(open.begin(), open.end());
      std::vector<std::uint64_t> next;
      for (std::uint64_t x : open) {
        unsigned from = x == 0 ? 0 : 64 - static_cast<unsigned>(std::countl_zero(x));
        for (unsigned j = from; j < width; ++j) {
          if (!((searched >> j) & 1u)) continue;
          std::uint64_t y = x | (std::uint64_t{1} << j);
          bool allOpen = true;
          for (std::uint64_t bs = x; bs != 0 && allOpen; bs &= bs - 1) {
            allOpen = openSet.count(y & ~(bs & (~bs + 1))) != 0;
          }
          work.used += 1 + static_cast<std::uint64_t>(std::popcount(x));
          if (allOpen) {
            next.push_back(y);
            work.used += kSearchSetWork;
          }
        }
        if (work.exhausted()) return false;
      }
      level = std::move(next);
    }
    return true;
  }
};

bool properSubset(std::uint64_t a, std::uint64_t b) { return a != b && (a & ~b) == 0; }

// The form from what the search found; nothing when the bound is hit first (a schema may have
// many keys and many generators).
std::optional<SchemaForm> classify(const SchemaSearch& search, const SchemaProjection& projection,
                                   std::size_t nameCount, WorkMeter& work) {
  SchemaForm form;
  form.decided = true;
  std::uint64_t prime = 0;
  for (std::uint64_t key : search.keys) prime |= key;
  std::vector<std::uint64_t> keys = search.keys;
  std::stable_sort(keys.begin(), keys.end(), [](std::uint64_t a, std::uint64_t b) {
    return std::popcount(a) < std::popcount(b);
  });
  work.keep(keys.size() * setBytes(nameCount));
  for (std::uint64_t key : keys) form.keys.push_back(projection.setOf(key, nameCount));
  form.prime = projection.setOf(prime, nameCount);
  auto violation = [&](const Generator& g, ViolationReason reason, std::uint64_t key) {
    return Violation{projection.setOf(g.lhs, nameCount), projection.names()[g.rhs], reason,
                     projection.setOf(key, nameCount), AttributeSet()};
  };
  std::optional<Violation> bcnf, third, second;
  for (const Generator& g : search.generators) {
    bool nonPrime = !((prime >> g.rhs) & 1u);
    if (g.superkey) continue;
    if (!bcnf) bcnf = violation(g, ViolationReason::NotSuperkey, 0);
    if (nonPrime && !third) third = violation(g, ViolationReason::NotPrime, 0);
    if (nonPrime && !second) {
      work.used += keys.size();
      if (work.exhausted()) return std::nullopt;
      for (std::uint64_t key : keys) {
        if (properSubset(g.lhs, key)) {
          second = violation(g, ViolationReason::PartialKey, key);
          break;
        }
      }
    }
  }
  if (second) {
    form.form = NormalForm::First;
    form.violation = second;
  } else if (third) {
    form.form = NormalForm::Second;
    form.violation = third;
  } else if (bcnf) {
    form.form = NormalForm::Third;
    form.violation = bcnf;
  } else {
    form.form = NormalForm::BoyceCodd;
  }
  if (!form.violation) return form;
  // Every generator that breaks the same form, in the order found: the witness first.
  const ViolationReason reason = form.violation->reason;
  for (const Generator& g : search.generators) {
    if (g.superkey) continue;
    const bool nonPrime = !((prime >> g.rhs) & 1u);
    if (reason != ViolationReason::NotSuperkey && !nonPrime) continue;
    std::uint64_t partOf = 0;
    if (reason == ViolationReason::PartialKey) {
      work.used += keys.size();
      if (work.exhausted()) return std::nullopt;
      auto key = std::find_if(keys.begin(), keys.end(),
                              [&](std::uint64_t k) { return properSubset(g.lhs, k); });
      if (key == keys.end()) continue;
      partOf = *key;
    }
    if (form.violationCount++ < kListedViolations) {
      form.violations.push_back(violation(g, reason, partOf));
    }
  }
  return form;
}

// A schema in BCNF with these keys (each a set of every name).
SchemaForm boyceCodd(const AttributeSet& schema, std::vector<AttributeSet> keys) {
  SchemaForm form;
  form.decided = true;
  form.form = NormalForm::BoyceCodd;
  form.prime = AttributeSet(schema.size());
  for (const AttributeSet& key : keys) form.prime |= key;
  // As the search lists them: fewest names first, then by their ids.
  std::sort(keys.begin(), keys.end(), [](const AttributeSet& a, const AttributeSet& b) {
    std::size_t ca = a.count(), cb = b.count();
    return ca != cb ? ca < cb : a.ids() < b.ids();
  });
  form.keys = std::move(keys);
  return form;
}

// The bytes a decided form keeps beyond its names: its keys, prime names and witness.
std::uint64_t formBytes(const SchemaForm& form, std::size_t nameCount) {
  return (form.keys.size() + 3) * setBytes(nameCount);
}

// The schema decided without a search, when it plainly is in BCNF; nothing otherwise.
class Shortcuts {
 public:
  Shortcuts(const DesignProblem& problem, ClosureOracle& oracle)
      : oracle_(oracle),
        cover_(oracle.engine().dependencies()),
        n_(problem.nameCount),
        given_(n_),
        inLhs_(n_),
        userStart_(n_ + 1, 0),
        stamp_(cover_.size(), 0),
        found_(cover_.size(), 0) {
    for (std::size_t d = 0; d < cover_.size(); ++d) {
      given_.insert(cover_.rhs(d));
      for (NameId id : cover_.lhs(d)) {
        inLhs_.insert(id);
        ++userStart_[id + 1];
      }
      if (cover_.lhs(d).empty()) noLhs_.push_back(static_cast<std::uint32_t>(d));
    }
    for (std::size_t i = 0; i < n_; ++i) userStart_[i + 1] += userStart_[i];
    users_.resize(userStart_[n_]);
    std::vector<std::uint32_t> next(userStart_.begin(), userStart_.end() - 1);
    for (std::size_t d = 0; d < cover_.size(); ++d) {
      for (NameId id : cover_.lhs(d)) users_[next[id]++] = static_cast<std::uint32_t>(d);
    }
  }

  // The names standing in some left side of the cover.
  const AttributeSet& inLhs() const { return inLhs_; }

  std::optional<SchemaForm> decide(const AttributeSet& schema, WorkMeter& work) {
    if (nothingHolds(schema, work)) return boyceCodd(schema, {schema});
    if (work.exhausted()) return std::nullopt;
    return superkeysOnly(schema, work);
  }

 private:
  // True when no non-trivial dependency holds on the schema: no name A of it is in
  // (schema - A)+. A name no dependency gives is never. The schema is then in BCNF, and its
  // only key is itself: any smaller set would determine a name outside it.
  bool nothingHolds(const AttributeSet& schema, WorkMeter& work) {
    bool holds = false;
    (schema & given_).forEach([&](NameId a) {
      if (holds || work.exhausted()) return;
      AttributeSet rest = schema;
      rest.erase(a);
      holds = oracle_.implies(rest, a, work);
    });
    return !holds && !work.exhausted();
  }

  // When the left side X of every dependency of the cover with X within the schema is a
  // superkey of it, the schema is in BCNF: a closure within the schema that grows at all first
  // fires one of those dependencies, so every set that determines a name of the schema beyond
  // itself is a superkey. Its keys are then the smallest of those left sides (the schema
  // itself when there is none).
  std::optional<SchemaForm> superkeysOnly(const AttributeSet& schema, WorkMeter& work) {
    std::vector<AttributeSet> sides;
    std::unordered_set<AttributeSet, AttributeSetHash> seen;
    for (std::uint32_t d : dependenciesWithin(schema, work)) {
      AttributeSet x = cover_.lhsSet(d, n_);
      work.keep(2 * setBytes(n_));
      if (!seen.insert(x).second) continue;
      if (!schema.isSubsetOf(oracle_.closure(x, work, &schema))) return std::nullopt;
      if (work.exhausted()) return std::nullopt;
      sides.push_back(std::move(x));
    }
    if (sides.empty()) return boyceCodd(schema, {schema});
    std::vector<AttributeSet> keys;
    for (const AttributeSet& x : sides) {
      work.used += sides.size() * setWords(n_);
      if (work.exhausted()) return std::nullopt;
      bool smallest = std::none_of(sides.begin(), sides.end(), [&](const AttributeSet& y) {
        return y != x && y.isSubsetOf(x);
      });
      if (smallest) keys.push_back(x);
    }
    return boyceCodd(schema, std::move(keys));
  }

  // The dependencies of the cover whose left side the schema holds, in cover order: found
  // from the schema's names, by counting for each dependency its left-hand names met.
  std::vector<std::uint32_t> dependenciesWithin(const AttributeSet& schema, WorkMeter& work) {
    std::vector<std::uint32_t> within = noLhs_;
    ++call_;
    schema.forEach([&](NameId b) {
      work.used += 1 + userStart_[b + 1] - userStart_[b];
      for (std::uint32_t i = userStart_[b]; i < userStart_[b + 1]; ++i) {
        std::uint32_t d = users_[i];
        if (stamp_[d] != call_) {
          stamp_[d] = call_;
          found_[d] = 0;
        }
        if (++found_[d] == cover_.lhs(d).size()) within.push_back(d);
      }
    });
    std::sort(within.begin(), within.end());
    return within;
  }

  ClosureOracle& oracle_;
  const DependencySet& cover_;
  std::size_t n_;
  AttributeSet given_;  // the right-hand names of the cover
  AttributeSet inLhs_;
  std::vector<std::uint32_t> userStart_;  // per name, where its dependencies start in users_
  std::vector<std::uint32_t> users_;      // dependencies by left-hand name
  std::vector<std::uint32_t> noLhs_;      // dependencies with an empty left side
  std::vector<std::uint64_t> stamp_;      // per dependency, the call that last counted it
  std::vector<std::uint32_t> found_;      // its left-hand names met in that call
  std::uint64_t call_ = 0;
};

// A BCNF schema's dependencies are those of its keys: every left-reduced one is K -> A with K a
// key and A outside it. Their minimal cover, over the schema's names.
std::optional<DependencySet> keysCover(const SchemaForm& form, const AttributeSet& schema,
                                       WorkMeter& work) {
  std::vector<NameId> names = schema.ids();
  std::vector<std::uint32_t> local(schema.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) local[names[i]] = static_cast<std::uint32_t>(i);
  DependencySet generators;  // over the schema's positions
  std::vector<NameId> lhs;
  for (const AttributeSet& key : form.keys) {
    lhs.clear();
    key.forEach([&](NameId id) { lhs.push_back(local[id]); });
    for (NameId a : names) {
      if (key.contains(a)) continue;
      work.keep((lhs.size() + 1) * sizeof(NameId));
      if (work.exhausted()) return std::nullopt;
      generators.add(lhs, local[a]);
    }
  }
  return projectedCover(generators, names, work);
}

// One schema: the shortcuts, then the search (at most kMaskNames names); with the form, a
// minimal cover of the dependencies that hold on it.
SchemaForm searchSchema(const AttributeSet& schema, Shortcuts& shortcuts, ClosureOracle& oracle,
                        WorkMeter& work) {
  SchemaProjection projection(schema);
  if (work.exhausted() || !projection.masked()) return {};
  std::uint64_t searched = projection.maskOf(shortcuts.inLhs());
  // The names in no left side that the others do not determine: in every key.
  std::uint64_t fixed = projection.full() & ~searched & ~projection.closure(searched, oracle, work);
  SchemaSearch search;
  if (!search.run(projection, searched, fixed, oracle, work)) return {};
  SchemaForm form = classify(search, projection, oracle.nameCount(), work).value_or(SchemaForm{});
  if (form.decided) {
    DependencySet generators;  // over the schema's positions
    std::vector<NameId> lhs;
    for (const Generator& g : search.generators) {
      lhs.clear();
      for (std::uint64_t bs = g.lhs; bs != 0; bs &= bs - 1) {
        lhs.push_back(static_cast<NameId>(std::countr_zero(bs)));
      }
      generators.add(lhs, g.rhs);
    }
    form.cover = projectedCover(generators, projection.names(), work);
  }
  return form;
}

// One schema: the shortcuts, then the search. R holding every name is searched in three
// quarters of the work, as the search lists every left-reduced violation; past that, or beyond
// kSearchedRelationNames names, it is decided directly with the rest.
SchemaForm decideSchema(const DesignProblem& problem, const AttributeSet& schema,
                        Shortcuts& shortcuts, ClosureOracle& oracle, WorkMeter& work) {
  if (std::optional<SchemaForm> form = shortcuts.decide(schema, work)) {
    form->cover = keysCover(*form, schema, work);
    return *form;
  }
  if (work.exhausted()) return {};
  if (problem.nameCount != problem.attributeCount || schema != problem.relation) {
    return searchSchema(schema, shortcuts, oracle, work);
  }
  if (schema.count() <= kSearchedRelationNames) {
    WorkMeter searchWork{0, work.left() / 4 * 3};
    SchemaForm form = searchSchema(schema, shortcuts, oracle, searchWork);
    work.used += searchWork.used;
    if (form.decided) return form;
  }
  return relationForm(problem, oracle, work).value_or(SchemaForm{});
}

}  // namespace

std::optional<SchemaForm> relationForm(const DesignProblem& problem, ClosureOracle& oracle,
                                       WorkMeter& work) {
  if (problem.nameCount != problem.attributeCount) return std::nullopt;
  const AttributeSet& r = problem.relation;
  const std::size_t n = problem.nameCount;
  // The keys may use three quarters: with all of them no name needs a test of its own.
  WorkMeter keysWork{0, work.left() / 4 * 3};
  KeysResult keys = candidateKeys(problem, oracle, keysWork, SIZE_MAX);
  work.used += keysWork.used;
  if (work.exhausted() || keys.keys.empty()) return std::nullopt;
  // The cover's dependencies whose left side is not a superkey: they break BCNF.
  const DependencySet& cover = oracle.engine().dependencies();
  std::vector<std::uint32_t> breaking;
  for (std::size_t d = 0; d < cover.size(); ++d) {
    auto lhs = cover.lhs(d);
    if (std::binary_search(lhs.begin(), lhs.end(), cover.rhs(d))) continue;  // trivial
    if (!r.isSubsetOf(oracle.closure(cover.lhsSet(d, n), work, &r))) {
      breaking.push_back(static_cast<std::uint32_t>(d));
    }
    if (work.exhausted()) return std::nullopt;
  }
  if (breaking.empty()) {
    if (!keys.complete) return std::nullopt;
    return boyceCodd(r, std::move(keys.keys));
  }
  // The prime names: those of the keys when all were found, else each name decided on its own
  // (a name in no left side that something gives is in no key).
  AttributeSet prime = keys.prime;
  if (!keys.complete) {
    for (NameId a : (r - prime - keys.inNone).ids()) {
      std::optional<bool> isPrime = primeName(problem, oracle, a, work);
      if (!isPrime) return std::nullopt;
      if (*isPrime) prime.insert(a);
    }
  }
  SchemaForm form;
  form.decided = true;
  form.keys = std::move(keys.keys);
  form.keysComplete = keys.complete;
  work.keep(form.keys.size() * setBytes(n));
  // Each violation counted once, its left side reduced (the set the oracle is built on need
  // not be a minimal cover when the cover was not finished).
  std::unordered_set<std::string> seen;
  auto list = [&](AttributeSet lhs, NameId a, ViolationReason reason, const AttributeSet& key) {
    for (NameId c : lhs.ids()) {
      lhs.erase(c);
      if (!oracle.implies(lhs, a, work)) lhs.insert(c);
    }
    std::vector<NameId> ids = lhs.ids();
    ids.push_back(a);
    if (!seen.insert(std::string(reinterpret_cast<const char*>(ids.data()),
                                 ids.size() * sizeof(NameId)))
             .second) {
      return;
    }
    work.keep(ids.size() * sizeof(NameId) + 64);
    if (form.violationCount++ < kListedViolations) {
      form.violations.push_back(Violation{std::move(lhs), a, reason, key, AttributeSet()});
    }
  };
  const AttributeSet none(n);
  std::vector<std::uint32_t> notPrimeGiven;  // break 3NF
  for (std::uint32_t d : breaking) {
    if (!prime.contains(cover.rhs(d))) notPrimeGiven.push_back(d);
  }
  if (notPrimeGiven.empty()) {
    form.form = NormalForm::Third;
    for (std::uint32_t d : breaking) {
      list(cover.lhsSet(d, n), cover.rhs(d), ViolationReason::NotSuperkey, none);
    }
  } else {
    // A partial dependency: a dependency of the cover with a left side within a key found,
    // not all of it. When none is one, a key less one name that determines a name that is not
    // prime, cut down to a left-reduced part of the key: the first found. Every key found is
    // tried; with all of them, none means 2NF.
    for (std::uint32_t d : notPrimeGiven) {
      const AttributeSet x = cover.lhsSet(d, n);
      work.used += form.keys.size() * setWords(n);
      auto key = std::find_if(form.keys.begin(), form.keys.end(), [&](const AttributeSet& k) {
        return x != k && x.isSubsetOf(k);
      });
      if (key != form.keys.end()) list(x, cover.rhs(d), ViolationReason::PartialKey, *key);
      if (work.exhausted()) return std::nullopt;
    }
    for (std::size_t k = 0; k < form.keys.size() && form.violationCount == 0; ++k) {
      const AttributeSet& key = form.keys[k];
      for (NameId b : key.ids()) {
        AttributeSet part = key;
        part.erase(b);
        const AttributeSet given = oracle.closure(part, work) - key - prime;
        if (work.exhausted()) return std::nullopt;
        if (!given.empty()) {
          list(part, given.ids().front(), ViolationReason::PartialKey, key);
          break;
        }
      }
    }
    if (form.violationCount > 0) {
      form.form = NormalForm::First;
    } else if (!keys.complete) {
      return std::nullopt;  // a key not found might still have a part that gives one
    } else {
      form.form = NormalForm::Second;
      for (std::uint32_t d : notPrimeGiven) {
        list(cover.lhsSet(d, n), cover.rhs(d), ViolationReason::NotPrime, none);
      }
    }
  }
  if (work.exhausted()) return std::nullopt;
  form.violation = form.violations.front();
  form.prime = std::move(prime);
  return form;  // the cover shown is the minimal cover, when it was finished
}


std::optional<SchemaForm> plainBoyceCodd(const DesignProblem& problem, const AttributeSet& schema,
                                         ClosureOracle& oracle, WorkMeter& work) {
  Shortcuts shortcuts(problem, oracle);
  return shortcuts.decide(schema, work);
}

std::vector<SchemaForm> normalForms(const DesignProblem& problem, ClosureOracle& oracle,
                                    std::uint64_t maxWork) {
  WorkMeter total{0, maxWork};
  // Every form keeps the names of its schema.
  total.keep(problem.schemas.size() * setBytes(problem.nameCount));
  Shortcuts shortcuts(problem, oracle);
  // A schema listed again is decided once: the first time it stands. Schemas are compared
  // where they are, not copied: there may be many, over many names.
  auto hash = [](const AttributeSet* s) { return s->hash(); };
  auto same = [](const AttributeSet* a, const AttributeSet* b) { return *a == *b; };
  std::unordered_map<const AttributeSet*, std::size_t, decltype(hash), decltype(same)> first(
      problem.schemas.size(), hash, same);
  for (std::size_t i = 0; i < problem.schemas.size(); ++i) first.emplace(&problem.schemas[i], i);
  std::size_t distinctLeft = first.size();
  first.clear();
  std::vector<SchemaForm> forms;
  for (std::size_t i = 0; i < problem.schemas.size(); ++i) {
    const AttributeSet& schema = problem.schemas[i];
    auto [earlier, isNew] = first.emplace(&schema, i);
    SchemaForm form;
    if (!isNew) {
      form = forms[earlier->second];
      total.keep(formBytes(form, problem.nameCount));
    } else if (total.exhausted()) {
      --distinctLeft;  // not decided: nothing is left for it
    } else {
      // What is left, shared evenly by the distinct schemas still to decide, so that a schema
      // that needs little leaves its part to the later ones.
      WorkMeter work{0, total.left() / distinctLeft--};
      form = decideSchema(problem, schema, shortcuts, oracle, work);
      total.used += work.used;
      if (form.decided) total.keep(formBytes(form, problem.nameCount));
    }
    form.names = schema;
    forms.push_back(std::move(form));
  }
  return forms;
}

}  // namespace lossless
