// The tableau of the lossless-join test.
#include "chase/tableau.hpp"

#include <algorithm>

namespace lossless {

// Builds the chase's starting tableau, defines when two of its cells are equal, and tests whether
// a row has become fully distinguished. The chase compares cells and whole tableaux through this
// equality, so its grouping, merging and stopping all depend on it.
bool operator==(const TableauCell& x, const TableauCell& y) {
  if (x.distinguished != y.distinguished) return false;
  return x.first == y.first && (x.distinguished || x.second == y.second);
}

void resizeTableau(Tableau& tableau, std::uint32_t rowCount, std::uint32_t columnCount) {
  tableau.resize(rowCount);
  for (auto& row : tableau) row.resize(columnCount, TableauCell{true, 0, 0});
}

bool schemaContains(NameId name, const Schema& schema) {
  return std::find(schema.names.begin(), schema.names.end(), name) != schema.names.end();
}

Tableau buildTableau(const InputModel& model) {
  Tableau tableau;
  auto columns = static_cast<std::uint32_t>(model.names.size());
  resizeTableau(tableau, model.rowCount, columns);
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    for (std::uint32_t j = 0; j < columns; ++j) {
      // Every cell starts as its own symbol, so no two rows agree in a column until the schema's
      // names are overwritten below.
      tableau[i][j] = TableauCell{false, i + 1, j + 1};
    }
    // A schema holds only attributes, so its names are columns.
    for (NameId j : model.schemas[i].names) tableau[i][j] = TableauCell{true, j + 1, 0};
  }
  return tableau;
}

bool hasDistinguishedRow(const Tableau& tableau, std::uint32_t columnCount) {
  return std::any_of(tableau.begin(), tableau.end(), [&](const auto& row) {
    // Columns past columnCount belong to names no schema holds and start without a distinguished
    // cell, so counting them would spoil the verdict. Rows must have at least columnCount cells.
    return std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(columnCount),
                       [](const TableauCell& cell) { return cell.distinguished; });
  });
}

}  // namespace lossless
