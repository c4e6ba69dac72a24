// The tableau of the lossless-join test: one row per schema, one column per
// name, each cell a symbol.
#pragma once

#include <cstdint>
#include <vector>

#include "input/input_reader.hpp"

namespace lossless {

// One tableau symbol. Distinguished: {true, column, 0}, written a_column.
// Otherwise {false, row, column}, written b_row,column: the symbol created for
// that row. Both numbers are 1-based.
struct TableauCell {
  bool distinguished = true;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};

// Cell equality, used for every comparison of cells: distinguished cells are
// equal when their columns are (second is not compared); others when both
// numbers are.
bool operator==(const TableauCell& x, const TableauCell& y);

// Rows of cells; two tableaux are equal when their rows are, cell by cell.
using Tableau = std::vector<std::vector<TableauCell>>;

// Ascending 0-based row indices.
using RowList = std::vector<std::uint32_t>;

// Gives the tableau rows of columns cells; added cells are {true, 0, 0},
// cells already present keep their values.
void resizeTableau(Tableau& tableau, std::uint32_t rowCount, std::uint32_t columnCount);

// True when the schema holds the name.
bool schemaContains(NameId name, const Schema& schema);

// The starting tableau of a problem: row i for schema i; a column for each
// attribute, then one for each name that stands only in dependencies (which
// no schema holds). Cell (i, j) is a_j+1 when schema i holds name j, else
// b_i+1,j+1.
Tableau buildTableau(const InputModel& model);

// True when some row is distinguished in each of the first columnCount columns.
bool hasDistinguishedRow(const Tableau& tableau, std::uint32_t columnCount);

}  // namespace lossless
