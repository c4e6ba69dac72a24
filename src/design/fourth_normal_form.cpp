// Fourth normal form of one schema: a level-wise search of its subsets that are not superkeys.
#include "design/fourth_normal_form.hpp"

#include <bit>
#include <unordered_set>

#include "design/projection.hpp"

namespace lossless {

namespace {

// What a set of a level keeps: its word in the level.
constexpr std::uint64_t kLevelSetBytes = sizeof(std::uint64_t);

// Without multivalued dependencies, true when the schema plainly is in BCNF, so in 4NF: no
// name A of it is in (schema - A)+, or every non-trivial dependency of F with its left side in
// the schema has a superkey there (a closure within the schema that grows at all first fires
// one of those). Both are sufficient, not necessary.
bool plainlyBoyceCodd(const AttributeSet& schema, const DependencyBasis& basis,
                      WorkMeter& work) {
  const std::size_t n = basis.nameCount();
  bool holds = false;
  (schema & basis.determined()).forEach([&](NameId a) {
    if (holds || work.exhausted()) return;
    AttributeSet rest = schema;
    rest.erase(a);
    AttributeSet target(n);
    target.insert(a);
    work.used += 3 * setWords(n);
    holds = basis.functionalClosure(rest, work, &target).contains(a);
  });
  if (work.exhausted()) return false;
  if (!holds) return true;
  const DependencySet& f = basis.functional();
  for (std::size_t d = 0; d < f.size(); ++d) {
    bool within = true, trivial = false;
    for (NameId id : f.lhs(d)) {
      within = within && schema.contains(id);
      trivial = trivial || id == f.rhs(d);
    }
    work.used += 1 + f.lhs(d).size();
    if (!within || trivial || !schema.contains(f.rhs(d))) continue;
    work.used += setWords(n);
    if (!schema.isSubsetOf(basis.functionalClosure(f.lhsSet(d, n), work, &schema))) return false;
    if (work.exhausted()) return false;
  }
  return true;
}

}  // namespace

FourthNormalForm fourthNormalForm(const AttributeSet& schema, const DependencyBasis& basis,
                                  WorkMeter& work) {
  FourthNormalForm result;
  SchemaProjection projection(schema);
  if (!projection.masked()) return result;
  const std::size_t n = basis.nameCount();
  const unsigned width = static_cast<unsigned>(projection.names().size());
  const bool functionalOnly = basis.functionalOnly();
  if (functionalOnly && plainlyBoyceCodd(schema, basis, work)) {
    result.decided = true;
    result.fourth = true;
    return result;
  }
  if (work.exhausted()) return result;
  // A superset of a superkey is a superkey: each level grows only sets whose every subset one
  // name smaller is not a superkey.
  std::vector<std::uint64_t> level{0};
  while (!level.empty()) {
    work.keep(level.size() * kLevelSetBytes);
    std::vector<std::uint64_t> open;
    for (std::uint64_t mask : level) {
      // The set is made from the mask by a look-up per name of the schema.
      work.used += width + setWords(n);
      AttributeSet x = projection.setOf(mask, n);
      AttributeSet rest = schema - x;
      NameId lowest = rest.lowest();
      if (functionalOnly) {
        // DEP(X) is each name of X+ - X alone and U - X+: X is a witness when it is not a
        // superkey and determines a name of the schema beyond itself.
        AttributeSet c = basis.functionalClosure(x, work, &schema);
        if (work.exhausted()) return result;
        if (schema.isSubsetOf(c)) continue;  // a superkey
        open.push_back(mask);
        if (!rest.intersects(c)) continue;
        result.decided = true;
        result.lhs = std::move(x);
        if (c.contains(lowest)) {
          result.rhs = AttributeSet(n);
          result.rhs.insert(lowest);
        } else {
          result.rhs = rest - c;
        }
        return result;
      }
      std::vector<AttributeSet> blocks = basis.basis(x, work);
      if (work.exhausted()) return result;
      if (schema.isSubsetOf(basis.closure(x, blocks))) continue;  // a superkey
      open.push_back(mask);
      std::size_t meeting = 0;
      const AttributeSet* witness = nullptr;
      for (const AttributeSet& block : blocks) {
        if (!block.intersects(rest)) continue;
        ++meeting;
        if (block.contains(lowest)) witness = &block;
      }
      if (meeting >= 2) {
        result.decided = true;
        result.lhs = std::move(x);
        result.rhs = *witness & rest;
        return result;
      }
    }
    std::vector<std::uint64_t> next = nextLevel(open, width, work);
    if (work.exhausted()) return result;
    level = std::move(next);
  }
  result.decided = true;
  result.fourth = true;
  return result;
}

}  // namespace lossless
