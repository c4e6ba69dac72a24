// A table of data (--data) as the rows of SQL's original table, and what its rows tell of each
// column for the choice of keys.
#pragma once

#include <string>

#include "sql/sql_writer.hpp"
#include "sql/table_design.hpp"
#include "table/table.hpp"

namespace lossless {

// The table's rows under name, its columns as in the file. A missing value is NULL when two
// missing values are not equal (table.nullEqual false), as in SQL; when they are equal, it is
// its text, one value equal to itself, so that the database compares the rows as the
// dependencies were found on them.
SqlRows tableRows(const Table& table, std::string name);

// Per column of the table: the bytes of its values over all rows (a missing value counts as
// its text), and whether it holds NULL in tableRows.
ColumnFacts columnFacts(const Table& table);

}  // namespace lossless
