// The order in which an explanation shows the names of a set: as the user typed them.
#include "explain/name_order.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace lossless {

NameOrder::NameOrder(const InputModel& model)
    : model_(model), rank_(model.names.size(), kNotFound) {
  // The store holds every line's names in file order: schemas, then dependencies.
  std::uint32_t next = 0;
  for (NameId id : model.nameStore) {
    if (id < rank_.size() && rank_[id] == kNotFound) {
      ranksAreIds_ = ranksAreIds_ && id == next;
      rank_[id] = next++;
    }
  }
  std::size_t start = 0;
  for (const FunctionalDependency& dependency : model.dependencies) {
    lineStart_.push_back(start);
    start += dependency.rhs.size();
  }
}

std::vector<NameId> NameOrder::typed(const AttributeSet& set) const {
  std::vector<NameId> ids = set.ids();
  if (ranksAreIds_) return ids;
  return typed(ids);
}

std::vector<NameId> NameOrder::typed(std::span<const NameId> ids) const {
  std::vector<NameId> out(ids.begin(), ids.end());
  std::stable_sort(out.begin(), out.end(), [&](NameId a, NameId b) {
    return std::pair{rank_[a], a} < std::pair{rank_[b], b};
  });
  return out;
}

std::vector<NameId> NameOrder::like(std::span<const NameId> ids, NameList line) const {
  std::vector<NameId> out = typed(ids);
  // Each name's first place in the line (line.size() when it lacks it): looked up along a
  // short line, the usual left side, and through a map in a long one.
  std::vector<std::pair<std::size_t, std::size_t>> placed(out.size());  // place, then rank
  if (line.size() <= 16) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      placed[i] = {static_cast<std::size_t>(std::find(line.begin(), line.end(), out[i]) -
                                            line.begin()),
                   i};
    }
  } else {
    std::unordered_map<NameId, std::size_t> place;
    for (std::size_t i = 0; i < line.size(); ++i) place.try_emplace(line[i], i);
    for (std::size_t i = 0; i < out.size(); ++i) {
      auto found = place.find(out[i]);
      placed[i] = {found == place.end() ? line.size() : found->second, i};
    }
  }
  std::sort(placed.begin(), placed.end());
  std::vector<NameId> sorted(out.size());
  for (std::size_t i = 0; i < placed.size(); ++i) sorted[i] = out[placed[i].second];
  return sorted;
}

std::vector<NameId> NameOrder::schema(std::size_t row) const {
  std::vector<NameId> out;
  std::unordered_set<NameId> seen;
  for (NameId id : model_.schemas[row].names) {
    if (seen.insert(id).second) out.push_back(id);
  }
  return out;
}

FunctionalDependency NameOrder::lineOf(std::size_t fromF) const {
  auto after = std::upper_bound(lineStart_.begin(), lineStart_.end(), fromF);
  // Lines without right-hand names give no dependency: the last line starting at or before
  // fromF that gives one.
  std::size_t line = static_cast<std::size_t>(after - lineStart_.begin()) - 1;
  while (model_.dependencies[line].rhs.empty()) --line;
  return model_.dependencies[line];
}

std::vector<NameId> NameOrder::lhs(std::span<const NameId> ids,
                                   std::optional<std::size_t> fromF) const {
  if (!fromF) return typed(ids);
  return like(ids, lineOf(*fromF).lhs);
}

std::vector<NameId> NameOrder::coverLhs(const MinimalCover& cover, std::size_t d) const {
  std::optional<std::size_t> origin;
  if (cover.origins.size() == cover.dependencies.size()) origin = cover.origins[d];
  return lhs(cover.dependencies.lhs(d), origin);
}

namespace {

std::vector<NameId> distinctSorted(NameList ids) {
  std::vector<NameId> out(ids.begin(), ids.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::uint64_t mixed(NameId id) {
  std::uint64_t x = (id + std::uint64_t{1}) * 0x9E3779B97F4A7C15ULL;
  return (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ULL;
}

// A hash of the set of ids listed, whatever their order and repeats: a sum over the distinct
// ids, so that a short list (the usual left side) is hashed where it is, not copied and sorted.
std::uint64_t setHash(std::span<const NameId> ids) {
  std::uint64_t h = 0;
  if (ids.size() > 16) {
    for (NameId id : distinctSorted(ids)) h += mixed(id);
    return h;
  }
  for (auto it = ids.begin(); it != ids.end(); ++it) {
    if (std::find(ids.begin(), it, *it) == it) h += mixed(*it);  // not a repeat
  }
  return h;
}

}  // namespace

std::vector<NameId> NameOrder::foundLhs(std::span<const NameId> ids, NameList fallback) const {
  if (!indexed_) {
    indexed_ = true;
    lhsIndex_.reserve(model_.dependencies.size());
    for (std::uint32_t line = 0; line < model_.dependencies.size(); ++line) {
      lhsIndex_.push_back({setHash(model_.dependencies[line].lhs), line});
    }
    std::sort(lhsIndex_.begin(), lhsIndex_.end());
  }
  std::vector<NameId> sorted = distinctSorted(ids);
  const std::uint64_t h = setHash(sorted);
  auto first = std::lower_bound(lhsIndex_.begin(), lhsIndex_.end(), std::pair{h, 0u});
  for (auto it = first; it != lhsIndex_.end() && it->first == h; ++it) {
    NameList line = model_.dependencies[it->second].lhs;
    if (distinctSorted(line) == sorted) return like(ids, line);
  }
  return like(ids, fallback);
}

}  // namespace lossless
