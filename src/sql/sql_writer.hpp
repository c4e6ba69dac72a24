// The SQL script of a design: its tables created, and, with the rows they come from, filled
// and their join counted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sql/sql_text.hpp"
#include "sql/table_design.hpp"

namespace lossless {

// The table the rows come from, with its rows (each as many values as columns; nothing is
// NULL).
struct SqlRows {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;
};

// One script for the dialect, in one transaction: the tables with their columns (text), NOT
// NULL on key columns, PRIMARY KEY, UNIQUE and FOREIGN KEY (checked at the commit, so that
// tables may refer to each other). SQLite's script turns foreign keys on; PostgreSQL's sets
// standard_conforming_strings on, so that a backslash in a literal is a byte, and adds the keys
// after all tables exist, so that no index it names for a key can take a table's name.
// With rows: the original table is created and filled first, each table is filled from it
// (INSERT ... SELECT DISTINCT), and after the commit one query gives the original's distinct
// rows, the rows of the tables' natural join and the join's rows that are not in the original.
// Every name is quoted and every value a literal (quoteIdentifier, quoteLiteral, which throw
// SqlNameError for what SQL cannot hold).
std::string writeSql(const std::vector<SqlTable>& tables, SqlDialect dialect,
                     const SqlRows* rows = nullptr);

}  // namespace lossless
