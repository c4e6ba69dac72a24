// The tableau's columns ordered by name.
#include "explain/column_order.hpp"

#include <algorithm>

namespace lossless {

namespace {

// The old ids of [begin, end) sorted by their names.
std::vector<NameId> sortedIds(const NameTable& names, NameId begin, NameId end) {
  std::vector<NameId> ids;
  ids.reserve(end - begin);
  // An empty range gives an empty list, as when no name stands only in dependencies.
  for (NameId id = begin; id < end; ++id) ids.push_back(id);
  std::sort(ids.begin(), ids.end(),
            [&](NameId x, NameId y) { return names.name(x) < names.name(y); });
  return ids;
}

// The list must view part of from, and to must be as long as from: the offset in one picks the
// same stretch of the other. A list of 2 names starting at from[3] becomes to[3] and to[4].
NameList moved(NameList list, const std::vector<NameId>& from, const std::vector<NameId>& to) {
  return NameList(to).subspan(static_cast<std::size_t>(list.data() - from.data()), list.size());
}

}  // namespace

InputModel withColumnsByName(InputModel model) {
  InputModel sorted;
  sorted.text = std::move(model.text);  // the names view it; it stays where it is
  sorted.rowCount = model.rowCount;
  sorted.columnCount = model.columnCount;
  std::vector<NameId> newId(model.names.size());
  auto total = static_cast<NameId>(model.names.size());
  // The two ranges are sorted apart, so attributes keep the ids below columnCount. With attributes
  // C, A and the dependency-only name B, the new order is A, C, B.
  for (auto [begin, end] :
       {std::pair{NameId{0}, model.columnCount}, std::pair{model.columnCount, total}}) {
    for (NameId old : sortedIds(model.names, begin, end)) {
      newId[old] = sorted.names.intern(model.names.name(old));
    }
  }
  sorted.nameStore.reserve(model.nameStore.size());
  // Filled completely before the schemas take views into it, since later growth could move the
  // ids.
  for (NameId old : model.nameStore) sorted.nameStore.push_back(newId[old]);
  sorted.schemas.reserve(model.schemas.size());
  for (const Schema& schema : model.schemas) {
    sorted.schemas.push_back({moved(schema.names, model.nameStore, sorted.nameStore)});
  }
  // Dependencies own their ids: each is copied with its names renumbered.
  std::vector<NameId> lhs;
  std::vector<NameId> rhs;
  auto renumbered = [&](auto& to, const auto& from) {
    to.reserve(from.size());
    for (const auto& dependency : from) {
      lhs.clear();
      rhs.clear();
      for (NameId old : dependency.lhs) lhs.push_back(newId[old]);
      for (NameId old : dependency.rhs) rhs.push_back(newId[old]);
      to.push_back({lhs, rhs});
    }
  };
  renumbered(sorted.dependencies, model.dependencies);
  renumbered(sorted.multivalued, model.multivalued);
  return sorted;
}

}  // namespace lossless
