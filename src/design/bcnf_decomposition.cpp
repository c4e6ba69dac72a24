// A decomposition of R into Boyce-Codd normal form by splitting on violations.
#include "design/bcnf_decomposition.hpp"

#include <algorithm>
#include <bit>
#include <string>
#include <unordered_set>

#include "design/keys.hpp"
#include "design/projection.hpp"

namespace lossless {

namespace {

// A wide schema's projection is found by eliminating the names outside it when there are at
// most this many.
constexpr std::size_t kEliminatedNames = 256;

// X -> A on S, given X+ (or a part of it holding S when X is a superkey): a violation when X+
// lacks a name of S.
std::optional<BcnfSplit> violation(const AttributeSet& schema, const AttributeSet& lhs, NameId rhs,
                                   const AttributeSet& closure,
                                   std::optional<std::uint32_t> coverDependency) {
  AttributeSet missing = schema - closure;
  if (missing.empty()) return std::nullopt;
  BcnfSplit split;
  split.schema = schema;
  split.lhs = lhs;
  split.rhs = rhs;
  split.coverDependency = coverDependency;
  split.closure = closure & schema;
  split.missing = missing.ids().front();
  return split;
}

NameId lowest(const AttributeSet& set) {
  NameId first = kNotFound;
  set.forEach([&](NameId id) {
    if (first == kNotFound) first = id;
  });
  return first;
}

// The subsets of a schema of at most 64 names, level by level, never past a superkey: the
// first X whose closure within S adds a name is a violation, and a smallest one, so its left
// side is reduced. None: the schema is in BCNF. Only names of the cover's left sides are
// searched: one in none adds nothing but itself to a closure, so a set with it adds a name
// only when the set without it, a level lower, does; the first violation is the same.
std::optional<BcnfSplit> searchSubsets(const AttributeSet& schema, const DependencySet& cover,
                                       ClosureOracle& oracle, WorkMeter& work, bool& undecided) {
  SchemaProjection projection(schema);
  const std::uint64_t full = projection.full();
  const std::size_t n = oracle.nameCount();
  AttributeSet used(n);
  for (std::size_t d = 0; d < cover.size(); ++d) {
    for (NameId id : cover.lhs(d)) used.insert(id);
    work.used += 1 + cover.lhs(d).size() / 8;
  }
  // The places in the projection of the names searched, in order.
  std::vector<unsigned> places;
  for (std::size_t i = 0; i < projection.names().size(); ++i) {
    if (used.contains(projection.names()[i])) places.push_back(static_cast<unsigned>(i));
  }
  auto spread = [&](std::uint64_t x) {
    std::uint64_t mask = 0;
    for (; x != 0; x &= x - 1)
      mask |= std::uint64_t{1} << places[static_cast<std::size_t>(std::countr_zero(x))];
    return mask;
  };
  const auto width = static_cast<unsigned>(places.size());
  std::vector<std::uint64_t> level{0};
  while (!level.empty()) {
    std::vector<std::uint64_t> open;
    for (std::uint64_t packed : level) {
      const std::uint64_t x = spread(packed);
      std::uint64_t c = projection.closure(x, oracle, work);
      if (work.exhausted()) {
        undecided = true;
        return std::nullopt;
      }
      if (c == full) continue;
      if (c != x) {
        NameId a = projection.names()[static_cast<std::size_t>(std::countr_zero(c & ~x))];
        return violation(schema, projection.setOf(x, n), a, projection.setOf(c, n), std::nullopt);
      }
      open.push_back(packed);
    }
    std::vector<std::uint64_t> next = nextLevel(open, width, work);
    if (work.exhausted()) {
      undecided = true;
      return std::nullopt;
    }
    level = std::move(next);
  }
  return std::nullopt;
}

}  // namespace

std::optional<DependencySet> projectionOnto(const AttributeSet& schema, const DependencySet& cover,
                                            std::size_t nameCount, WorkMeter& work) {
  DependencySet current = cover;
  std::vector<NameId> lhs;
  for (NameId z = 0; z < nameCount; ++z) {
    if (schema.contains(z)) continue;
    auto [next, givers, users] = resolveOn(current, z, work);
    std::unordered_set<std::string> seen;
    for (std::uint32_t g : givers) {
      for (std::uint32_t u : users) {
        if (++work.used > work.limit) return std::nullopt;
        NameId b = current.rhs(u);
        combinedLhs(current, g, u, z, lhs);
        if (std::binary_search(lhs.begin(), lhs.end(), b)) continue;
        std::string key(reinterpret_cast<const char*>(lhs.data()), lhs.size() * sizeof(NameId));
        key.append(reinterpret_cast<const char*>(&b), sizeof b);
        if (seen.insert(std::move(key)).second) next.add(lhs, b);
      }
    }
    current = std::move(next);
  }
  return current;
}

std::optional<BcnfSplit> bcnfViolation(const DesignProblem& problem, const AttributeSet& schema,
                                       const DependencySet& cover, ClosureOracle& oracle,
                                       WorkMeter& work, bool& undecided, std::size_t& coverFrom) {
  undecided = false;
  const std::size_t n = problem.nameCount;
  // The cover's left sides within S: X -> A with A in S, or X -> B for any B that X+ adds to S.
  // One that gives no violation on S gives none on a part of S either.
  for (; coverFrom < cover.size(); ++coverFrom) {
    const std::size_t d = coverFrom;
    auto lhs = cover.lhs(d);
    ++work.used;
    bool within = true;
    for (std::size_t i = 0; i < lhs.size() && within; ++i) within = schema.contains(lhs[i]);
    if (!within) continue;
    AttributeSet x = cover.lhsSet(d, n);
    AttributeSet closure = oracle.closure(x, work, &schema);
    if (work.exhausted()) {
      undecided = true;
      return std::nullopt;
    }
    NameId rhs = cover.rhs(d);
    bool fromCover = schema.contains(rhs);
    if (!fromCover) rhs = lowest((closure & schema) - x);
    if (rhs == kNotFound) continue;
    auto split = violation(schema, x, rhs, closure,
                           fromCover ? std::optional(static_cast<std::uint32_t>(d)) : std::nullopt);
    if (split) {
      ++coverFrom;  // X is a superkey of X+ & S, and adds nothing to X + (S - X+)
      return split;
    }
  }
  // A wide schema with few names outside it: every dependency of a cover of its projection
  // with a left side that is not a superkey is a violation, and without one S is in BCNF.
  if (schema.count() > kMaskNames && n - schema.count() <= kEliminatedNames) {
    std::optional<DependencySet> onSchema = projectionOnto(schema, cover, n, work);
    if (!onSchema) {
      undecided = true;
      return std::nullopt;
    }
    for (std::size_t d = 0; d < onSchema->size(); ++d) {
      AttributeSet x = onSchema->lhsSet(d, n);
      NameId rhs = onSchema->rhs(d);
      if (schema.isSubsetOf(oracle.closure(x, work, &schema))) continue;
      for (NameId b : x.ids()) {  // reduced, for a shorter left side
        x.erase(b);
        if (!oracle.implies(x, rhs, work)) x.insert(b);
      }
      if (work.exhausted()) break;
      return violation(schema, x, rhs, oracle.closure(x, work, &schema), std::nullopt);
    }
    if (work.exhausted()) undecided = true;
    return std::nullopt;
  }
  // A dependency holds on S only when some A of S is in (S - A)+.
  std::vector<NameId> determined;
  for (NameId a : schema.ids()) {
    AttributeSet rest = schema;
    rest.erase(a);
    if (oracle.implies(rest, a, work)) determined.push_back(a);
    if (work.exhausted()) {
      undecided = true;
      return std::nullopt;
    }
  }
  if (determined.empty()) return std::nullopt;
  if (schema.count() <= kMaskNames) return searchSubsets(schema, cover, oracle, work, undecided);
  // A wide schema: a smallest X within S - A that determines A, for each such A.
  for (NameId a : determined) {
    AttributeSet x = schema;
    x.erase(a);
    for (NameId b : x.ids()) {
      x.erase(b);
      if (!oracle.implies(x, a, work)) x.insert(b);
      if (work.exhausted()) {
        undecided = true;
        return std::nullopt;
      }
    }
    auto split = violation(schema, x, a, oracle.closure(x, work, &schema), std::nullopt);
    if (split) return split;
  }
  undecided = true;
  return std::nullopt;
}

BcnfResult decomposeBoyceCodd(const DesignProblem& problem, const DependencySet& cover,
                              ClosureOracle& oracle, WorkMeter& work) {
  BcnfResult result;
  // Each schema to look at, with the first cover dependency that may still give a violation.
  std::vector<std::pair<AttributeSet, std::size_t>> pending;
  if (!problem.relation.empty()) pending.push_back({problem.relation, 0});
  while (!pending.empty()) {
    auto [schema, coverFrom] = std::move(pending.back());
    pending.pop_back();
    bool undecided = false;
    // A schema of one name is in BCNF; one of two is not when the empty set determines a name.
    std::optional<BcnfSplit> split;
    if (schema.count() > 1) {
      split = bcnfViolation(problem, schema, cover, oracle, work, undecided, coverFrom);
    }
    if (undecided || work.exhausted()) {
      result.stoppedAt = std::move(schema);
      return result;
    }
    // What the design keeps counts as work: a leaf's set, and a split's five sets with its
    // two parts waiting.
    if (!split) {
      result.leaves.push_back(std::move(schema));
      work.keep(setBytes(problem.nameCount));
      continue;
    }
    work.keep(7 * setBytes(problem.nameCount));
    split->first = split->closure;
    split->second = split->lhs | (schema - split->closure);
    pending.push_back({split->second, coverFrom});
    pending.push_back({split->first, coverFrom});
    result.splits.push_back(std::move(*split));
  }
  result.held = heldSchemas(result.leaves, work);
  if (work.exhausted()) return result;
  for (std::size_t i : result.held.kept) {
    result.schemas.push_back(result.leaves[i]);
    work.keep(setBytes(problem.nameCount));
  }
  if (work.exhausted()) return result;
  result.decided = true;
  return result;
}

}  // namespace lossless
