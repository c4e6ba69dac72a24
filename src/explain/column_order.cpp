// The tableau's columns ordered by name.
#include "explain/column_order.hpp"

#include <algorithm>
#include <string_view>

namespace lossless {

namespace {

// The old ids of [begin, end) sorted by their names.
std::vector<NameId> sortedIds(const NameTable& names, NameId begin, NameId end) {
  // Ids in [begin, end) are listed first and then sorted as ids, so the name table itself is not
  // touched. The comparison goes by bytes: "B" comes before "a", and "A10" before "A2".
  std::vector<NameId> ids;
  ids.reserve(end - begin);
  for (NameId id = begin; id < end; ++id) ids.push_back(id);
  std::sort(ids.begin(), ids.end(),
            [&](NameId x, NameId y) { return names.name(x) < names.name(y); });
  return ids;
}

// list must be a view into from. Its offset there is applied to to, which works because both
// stores have the same length and order: a list of two names starting at from[3] becomes the two
// names starting at to[3].
NameList moved(NameList list, const std::vector<NameId>& from, const std::vector<NameId>& to) {
  return NameList(to).subspan(static_cast<std::size_t>(list.data() - from.data()), list.size());
}

// The same problem with the names numbered in order (every old id once).
InputModel withOrder(InputModel model, const std::vector<NameId>& order) {
  InputModel sorted;
  sorted.text = std::move(model.text);  // the names view it; it stays where it is
  sorted.rowCount = model.rowCount;
  // The count carries over unchanged, so order must put the attributes before every other name.
  sorted.columnCount = model.columnCount;
  std::vector<NameId> newId(model.names.size());
  // Interning in order makes each name's new id its place in order, and newId maps the other way:
  // order {2, 0, 1} gives newId[2] = 0, newId[0] = 1, newId[1] = 2.
  for (NameId old : order) newId[old] = sorted.names.intern(model.names.name(old));
  sorted.nameStore.reserve(model.nameStore.size());
  // The new store is filled completely before any schema views it, since growing it later could
  // move the ids and leave those views dangling.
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

bool isAsciiLetter(std::string_view name) {
  return name.size() == 1 &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

InputModel withColumnsByName(InputModel model) {
  auto total = static_cast<NameId>(model.names.size());
  // Attributes and the remaining names are sorted apart, because ids below columnCount are the
  // columns. Attributes C, A with B used only in dependencies give A, C, B.
  std::vector<NameId> order = sortedIds(model.names, 0, model.columnCount);
  std::vector<NameId> rest = sortedIds(model.names, model.columnCount, total);
  order.insert(order.end(), rest.begin(), rest.end());
  return withOrder(std::move(model), order);
}

InputModel withMeantColumns(InputModel model, const std::vector<std::string>& leading) {
  auto total = static_cast<NameId>(model.names.size());
  std::vector<NameId> order;
  if (leading.empty()) {
    for (NameId id = 0; id < model.columnCount; ++id) {
      // One attribute with a longer or non-letter name is enough to leave the whole problem in its
      // present order.
      if (!isAsciiLetter(model.names.name(id))) return model;
    }
    order = sortedIds(model.names, 0, model.columnCount);
  } else {
    std::vector<bool> placed(model.columnCount, false);
    for (const std::string& name : leading) {
      NameId id = model.names.find(name);
      // Names that are unknown, stand only in dependencies or were already placed are skipped, so
      // each column enters order once. Columns A, B, C with leading C, X, C, A give C, A here, and
      // the loop below appends B.
      if (id == kNotFound || id >= model.columnCount || placed[id]) continue;
      placed[id] = true;
      order.push_back(id);
    }
    for (NameId id = 0; id < model.columnCount; ++id) {
      if (!placed[id]) order.push_back(id);
    }
  }
  bool same = true;
  // Only the columns need comparing, as the names after them keep their order in either case. When
  // each is already in its place, the model goes back without being rebuilt.
  for (NameId id = 0; id < order.size() && same; ++id) same = order[id] == id;
  if (same) return model;
  // withOrder interns just the ids listed in order, so the names outside the columns must be
  // appended too.
  for (NameId id = model.columnCount; id < total; ++id) order.push_back(id);
  return withOrder(std::move(model), order);
}

}  // namespace lossless
