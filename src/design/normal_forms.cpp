// Per schema: keys, prime names and normal form, by a level-wise search of its subsets.
#include "design/normal_forms.hpp"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "design/projection.hpp"

namespace lossless {

namespace {

struct Generator {
  std::uint64_t lhs;
  unsigned rhs;  // position in the schema
};

// Every key and every left-reduced dependency X -> A of the projection. A set containing a
// superkey is never extended: it can neither be a key nor a left-reduced left side.
struct SchemaSearch {
  std::vector<std::uint64_t> keys;
  std::vector<Generator> generators;

  bool run(SchemaProjection& projection, ClosureOracle& oracle, WorkMeter& work) {
    const std::uint64_t full = projection.full();
    const unsigned width = static_cast<unsigned>(projection.names().size());
    std::vector<std::uint64_t> level{0};
    while (!level.empty()) {
      std::vector<std::uint64_t> open;  // this level's sets that are not superkeys
      for (std::uint64_t x : level) {
        std::uint64_t c = projection.closure(x, oracle, work);
        for (std::uint64_t rest = c & ~x; rest != 0; rest &= rest - 1) {
          unsigned a = static_cast<unsigned>(std::countr_zero(rest));
          bool reduced = true;
          for (std::uint64_t bs = x; bs != 0 && reduced; bs &= bs - 1) {
            std::uint64_t smaller = x & ~(bs & (~bs + 1));
            reduced = !((projection.closure(smaller, oracle, work) >> a) & 1u);
          }
          if (reduced) generators.push_back({x, a});
        }
        if (c == full) {
          keys.push_back(x);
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
          std::uint64_t y = x | (std::uint64_t{1} << j);
          bool allOpen = true;
          for (std::uint64_t bs = x; bs != 0 && allOpen; bs &= bs - 1) {
            allOpen = openSet.count(y & ~(bs & (~bs + 1))) != 0;
          }
          ++work.used;
          if (allOpen) next.push_back(y);
        }
        if (work.exhausted()) return false;
      }
      level = std::move(next);
    }
    return true;
  }
};

bool properSubset(std::uint64_t a, std::uint64_t b) { return a != b && (a & ~b) == 0; }

SchemaForm classify(const SchemaSearch& search, const SchemaProjection& projection,
                    std::size_t nameCount) {
  SchemaForm form;
  form.decided = true;
  std::uint64_t prime = 0;
  for (std::uint64_t key : search.keys) prime |= key;
  std::vector<std::uint64_t> keys = search.keys;
  std::stable_sort(keys.begin(), keys.end(), [](std::uint64_t a, std::uint64_t b) {
    return std::popcount(a) < std::popcount(b);
  });
  for (std::uint64_t key : keys) form.keys.push_back(projection.setOf(key, nameCount));
  form.prime = projection.setOf(prime, nameCount);
  auto superkey = [&](std::uint64_t x) {
    return std::any_of(keys.begin(), keys.end(), [&](std::uint64_t k) { return (k & ~x) == 0; });
  };
  auto violation = [&](const Generator& g, ViolationReason reason, std::uint64_t key) {
    return Violation{projection.setOf(g.lhs, nameCount), projection.names()[g.rhs], reason,
                     projection.setOf(key, nameCount), AttributeSet()};
  };
  std::optional<Violation> bcnf, third, second;
  for (const Generator& g : search.generators) {
    bool nonPrime = !((prime >> g.rhs) & 1u);
    if (superkey(g.lhs)) continue;
    if (!bcnf) bcnf = violation(g, ViolationReason::NotSuperkey, 0);
    if (nonPrime && !third) third = violation(g, ViolationReason::NotPrime, 0);
    if (nonPrime && !second) {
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
  return form;
}

}  // namespace

std::vector<SchemaForm> normalForms(const DesignProblem& problem, ClosureOracle& oracle,
                                    std::uint64_t maxWork) {
  std::vector<SchemaForm> forms;
  for (const AttributeSet& schema : problem.schemas) {
    SchemaProjection projection(schema);
    SchemaSearch search;
    WorkMeter work{0, maxWork};
    SchemaForm form;
    if (projection.masked() && search.run(projection, oracle, work)) {
      form = classify(search, projection, problem.nameCount);
    }
    form.names = schema;
    forms.push_back(std::move(form));
  }
  return forms;
}

}  // namespace lossless
