// Fourth normal form of one schema: a level-wise search of its subsets that are not superkeys.
#include "design/fourth_normal_form.hpp"

#include <bit>
#include <unordered_set>

#include "design/projection.hpp"

namespace lossless {

FourthNormalForm fourthNormalForm(const AttributeSet& schema, const DependencyBasis& basis,
                                  WorkMeter& work) {
  FourthNormalForm result;
  SchemaProjection projection(schema);
  if (!projection.masked()) return result;
  const std::size_t n = basis.nameCount();
  const unsigned width = static_cast<unsigned>(projection.names().size());
  // A superset of a superkey is a superkey: each level grows only sets whose every subset one
  // name smaller is not a superkey.
  std::vector<std::uint64_t> level{0};
  while (!level.empty()) {
    std::vector<std::uint64_t> open;
    for (std::uint64_t mask : level) {
      AttributeSet x = projection.setOf(mask, n);
      std::vector<AttributeSet> blocks = basis.basis(x, work);
      if (work.exhausted()) return result;
      if (schema.isSubsetOf(basis.closure(x, blocks))) continue;  // a superkey
      open.push_back(mask);
      AttributeSet rest = schema - x;
      NameId lowest = rest.ids().front();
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
