// A table of data as SQL rows.
#include "sql/table_rows.hpp"

#include <memory>
#include <unordered_map>

namespace lossless {

// Each output row gets one entry per column, in the table's order, which is what insertRows pairs
// with the column names.
SqlRows tableRows(const Table& table, std::string name) {
  SqlRows rows;
  rows.name = std::move(name);
  for (const TableColumn& column : table.columns) rows.columns.push_back(column.name);
  rows.rows.reserve(table.rowCount);
  for (std::size_t r = 0; r < table.rowCount; ++r) {
    std::vector<std::optional<std::string>>& row = rows.rows.emplace_back();
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
      if (!table.missing(r, c)) {
        row.emplace_back(std::string(table.value(r, c)));
      } else if (table.nullEqual) {
        // Written as text because SQL's = is not true for two NULLs, so joins would lose rows that
        // the equal missing values should match.
        row.emplace_back(table.nullText);
      } else {
        row.emplace_back(std::nullopt);
      }
    }
  }
  return rows;
}

ColumnFacts columnFacts(const Table& table) {
  struct Facts {
    std::uint64_t width = 0;
    bool holdsNull = false;
  };
  // Both returned functions outlive this call and share the one map through the pointer; copying
  // them does not copy the map.
  auto facts = std::make_shared<std::unordered_map<std::string, Facts>>();
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    Facts& column = (*facts)[table.columns[c].name];
    for (std::size_t r = 0; r < table.rowCount; ++r) {
      if (table.missing(r, c)) {
        column.width += table.nullText.size();
        // Only a missing value that tableRows writes as NULL counts, so that a key over equal
        // missing values can still be primary.
        column.holdsNull = column.holdsNull || !table.nullEqual;
      } else {
        column.width += table.value(r, c).size();
      }
    }
  }
  auto find = [facts](std::string_view name) {
    auto at = facts->find(std::string(name));
    // A name the table does not have weighs 0 and holds no NULL, so it does not rule a key out.
    return at == facts->end() ? Facts{} : at->second;
  };
  return {[find](std::string_view name) { return find(name).width; },
          [find](std::string_view name) { return find(name).holdsNull; }};
}

}  // namespace lossless
