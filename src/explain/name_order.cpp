// The order in which an explanation shows the names of a set: as the user typed them.
#include "explain/name_order.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/system.hpp"

namespace lossless {

NameOrder::NameOrder(const InputModel& model)
    : model_(model), rank_(model.names.size(), kNotFound) {
  // The store holds every line's names in file order: schemas, then dependencies.
  std::uint32_t next = 0;
  for (NameId id : model.nameStore) {
    if (id < rank_.size() && rank_[id] == kNotFound) {
      ranksAreIds_ = ranksAreIds_ && id == next;
      rank_[id] = next++;
      if (next == rank_.size()) break;  // every name placed: the rest of the store is repeats
    }
  }
  reserveOnLargePages(lineStart_, model.dependencies.size());
  std::size_t start = 0;
  for (const FunctionalDependency& dependency : model.dependencies) {
    lineStart_.push_back(start);
    start += dependency.rhs.size();
  }
  readCount_ = start;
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
      placed[i] = {
          static_cast<std::size_t>(std::find(line.begin(), line.end(), out[i]) - line.begin()), i};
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
  // One that multivalued dependencies imply has no line.
  if (!fromF || *fromF >= readCount_) return typed(ids);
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

std::size_t slotOf(std::uint64_t hash, std::size_t mask) { return (hash ^ (hash >> 29)) & mask; }

}  // namespace

std::vector<NameId> NameOrder::foundLhs(std::span<const NameId> ids, NameList fallback) const {
  if (!indexed_) {
    indexed_ = true;
    // Each hash's first line, in a table filled at most to three quarters; grown by doubling.
    firstLine_.assign(1024, {0, kNoLine});
    std::size_t count = 0;
    // The slot of the line some lines ahead is asked of the memory before it is needed; each
    // line's hash is kept from then until its turn.
    constexpr std::uint32_t kAhead = 8;
    const std::size_t lines = model_.dependencies.size();
    std::uint64_t hashes[kAhead];
    for (std::uint32_t line = 0; line < std::min<std::size_t>(lines, kAhead); ++line) {
      hashes[line] = setHash(model_.dependencies[line].lhs);
    }
    for (std::uint32_t line = 0; line < lines; ++line) {
      if (4 * (count + 1) > 3 * firstLine_.size()) growFirstLines();
      const std::uint64_t hash = hashes[line % kAhead];
      if (line + kAhead < lines) {
        const std::uint64_t ahead = setHash(model_.dependencies[line + kAhead].lhs);
        hashes[line % kAhead] = ahead;
        __builtin_prefetch(&firstLine_[slotOf(ahead, firstLine_.size() - 1)]);
      }
      if (placeFirstLine(hash, line)) ++count;
    }
  }
  std::vector<NameId> sorted = distinctSorted(ids);
  const std::uint64_t h = setHash(sorted);
  const std::size_t mask = firstLine_.size() - 1;
  for (std::size_t i = slotOf(h, mask); firstLine_[i].second != kNoLine; i = (i + 1) & mask) {
    if (firstLine_[i].first != h) continue;
    // The first line with this hash: the first with this set when it holds the set. Another
    // set of the same hash before it is looked past, line by line.
    for (std::uint32_t line = firstLine_[i].second; line < model_.dependencies.size(); ++line) {
      NameList lhs = model_.dependencies[line].lhs;
      if (setHash(lhs) == h && distinctSorted(lhs) == sorted) return like(ids, lhs);
    }
    break;
  }
  return like(ids, fallback);
}

// Records line under hash unless an earlier line has that hash; true when recorded.
bool NameOrder::placeFirstLine(std::uint64_t hash, std::uint32_t line) const {
  const std::size_t mask = firstLine_.size() - 1;
  std::size_t i = slotOf(hash, mask);
  for (; firstLine_[i].second != kNoLine; i = (i + 1) & mask) {
    if (firstLine_[i].first == hash) return false;
  }
  firstLine_[i] = {hash, line};
  return true;
}

void NameOrder::growFirstLines() const {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> old(2 * firstLine_.size(), {0, kNoLine});
  old.swap(firstLine_);
  for (const auto& [hash, line] : old) {
    if (line != kNoLine) placeFirstLine(hash, line);
  }
}

namespace {

std::string sidesKey(std::span<const NameId> lhs, NameId rhs) {
  std::string key(reinterpret_cast<const char*>(lhs.data()), lhs.size() * sizeof(NameId));
  key.append(reinterpret_cast<const char*>(&rhs), sizeof rhs);
  return key;
}

}  // namespace

std::vector<NameId> CoverIndex::lhs(std::span<const NameId> lhs, NameId rhs,
                                    NameList fallback) const {
  if (cover_ && cover_->decided) {
    const DependencySet& g = cover_->dependencies;
    if (!indexed_) {
      indexed_ = true;
      places_.reserve(g.size());
      for (std::size_t d = 0; d < g.size(); ++d) {
        places_.emplace(sidesKey(g.lhs(d), g.rhs(d)), static_cast<std::uint32_t>(d));
      }
    }
    auto place = places_.find(sidesKey(lhs, rhs));
    if (place != places_.end()) return order_.coverLhs(*cover_, place->second);
  }
  return order_.foundLhs(lhs, fallback);
}

}  // namespace lossless
