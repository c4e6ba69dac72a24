// A minimal cover of the dependencies that hold on one schema.
#include "design/projected_cover.hpp"

namespace lossless {

std::optional<DependencySet> projectedCover(const DependencySet& leftReduced,
                                            std::span<const NameId> names, WorkMeter& work) {
  const std::size_t width = names.size();
  ClosureEngine engine(width, leftReduced);
  std::vector<bool> dropped(leftReduced.size(), false);
  for (std::size_t d = 0; d < leftReduced.size(); ++d) {
    // Marked before the test so that d cannot prove itself; earlier drops stay out too. With 0 ->
    // 1, 1 -> 2, 0 -> 2, only the last goes, as the first two give it.
    dropped[d] = true;
    if (!engine.implies(leftReduced.lhsSet(d, width), leftReduced.rhs(d), work, &dropped)) {
      dropped[d] = false;
    }
    // Running out gives up the whole cover, since a test cut short proves nothing.
    if (work.exhausted()) return std::nullopt;
  }
  DependencySet cover;
  std::vector<NameId> lhs;
  for (std::size_t d = 0; d < leftReduced.size(); ++d) {
    if (dropped[d]) continue;
    lhs.clear();
    for (NameId local : leftReduced.lhs(d)) lhs.push_back(names[local]);
    cover.add(lhs, names[leftReduced.rhs(d)]);
  }
  return cover;
}

}  // namespace lossless
