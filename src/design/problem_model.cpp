// Problems built from parts: the name lists point into the model's own store, reserved once.
#include "design/problem_model.hpp"

namespace lossless {

namespace {

// Appends ids to the store and returns them as a list; the store was reserved, so it never
// moves and earlier lists stay valid.
template <typename Fill>
NameList appendList(std::vector<NameId>& store, Fill fill) {
  // Taken before fill runs, so the list is exactly what fill adds; a fill that adds nothing gives
  // an empty list.
  std::size_t begin = store.size();
  fill();
  return NameList(store).subspan(begin);
}

}  // namespace

// The ids in schemas and dependencies are copied as given, so they must already be the ids that
// interning names in this order yields.
InputModel modelFromParts(const std::vector<std::string>& names, std::size_t attributeCount,
                          const std::vector<std::vector<NameId>>& schemas,
                          const std::vector<DependencyParts>& dependencies) {
  InputModel model;
  std::string text;
  for (const std::string& name : names) text.append(name).push_back('\n');
  // Held through a pointer so that the characters keep their address when the model is moved;
  // views cut from the text would otherwise be at risk.
  model.text = std::make_unique<const std::string>(std::move(text));
  std::string_view rest = *model.text;
  // Cut by each name's length, not by looking for the line break: from "AB\nC\n" the first view is
  // AB, and dropping 3 characters leaves "C\n".
  for (const std::string& name : names) {
    model.names.intern(rest.substr(0, name.size()));
    rest.remove_prefix(name.size() + 1);
  }
  // Must count every id appended below: schemas of 3 and 2 ids and a dependency of 2 and 1 need 8.
  // With less reserved, the store could move and leave earlier lists dangling.
  std::size_t ids = 0;
  for (const auto& schema : schemas) ids += schema.size();
  for (const auto& dependency : dependencies) ids += dependency.lhs.size() + dependency.rhs.size();
  model.nameStore.reserve(ids);
  std::vector<NameId>& store = model.nameStore;
  for (const auto& schema : schemas) {
    model.schemas.push_back(
        {appendList(store, [&] { store.insert(store.end(), schema.begin(), schema.end()); })});
  }
  for (const auto& dependency : dependencies) {
    // The left list is taken before the right side is appended, since a list runs to the store's
    // end at that moment.
    NameList lhs = appendList(
        store, [&] { store.insert(store.end(), dependency.lhs.begin(), dependency.lhs.end()); });
    NameList rhs = appendList(
        store, [&] { store.insert(store.end(), dependency.rhs.begin(), dependency.rhs.end()); });
    if (dependency.multivalued) {
      model.multivalued.push_back({lhs, rhs});
    } else {
      model.dependencies.push_back({lhs, rhs});
    }
  }
  model.rowCount = static_cast<std::uint32_t>(schemas.size());
  model.columnCount = static_cast<std::uint32_t>(attributeCount);
  return model;
}

InputModel withSchemas(const InputModel& model, const std::vector<AttributeSet>& schemas) {
  InputModel out;
  // The lists below are copied id for id, which relies on this order giving each name the id it
  // has in model.
  for (std::string_view name : model.names.all()) out.names.intern(name);
  std::size_t ids = 0;
  for (const AttributeSet& schema : schemas) ids += schema.count();
  for (const FunctionalDependency& d : model.dependencies) ids += d.lhs.size() + d.rhs.size();
  for (const MultivaluedDependency& d : model.multivalued) ids += d.lhs.size() + d.rhs.size();
  out.nameStore.reserve(ids);
  std::vector<NameId>& store = out.nameStore;
  // The old schemas are dropped; only the dependencies of both kinds carry over, re-pointed into
  // out's own store.
  for (const AttributeSet& schema : schemas) {
    out.schemas.push_back(
        {appendList(store, [&] { schema.forEach([&](NameId id) { store.push_back(id); }); })});
  }
  for (const FunctionalDependency& d : model.dependencies) {
    NameList lhs =
        appendList(store, [&] { store.insert(store.end(), d.lhs.begin(), d.lhs.end()); });
    NameList rhs =
        appendList(store, [&] { store.insert(store.end(), d.rhs.begin(), d.rhs.end()); });
    out.dependencies.push_back({lhs, rhs});
  }
  for (const MultivaluedDependency& d : model.multivalued) {
    NameList lhs =
        appendList(store, [&] { store.insert(store.end(), d.lhs.begin(), d.lhs.end()); });
    NameList rhs =
        appendList(store, [&] { store.insert(store.end(), d.rhs.begin(), d.rhs.end()); });
    out.multivalued.push_back({lhs, rhs});
  }
  out.rowCount = static_cast<std::uint32_t>(schemas.size());
  out.columnCount = model.columnCount;
  return out;
}

}  // namespace lossless
