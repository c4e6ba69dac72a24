// The tables of a decomposition: a primary key and unique keys from each schema's keys,
// foreign keys between schemas, and names that the dialect keeps apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sql/sql_text.hpp"

namespace lossless {

// One schema as the design gives it: its columns in order, its keys (positions in columns, in
// any order), and the name it was given (--table-names, a label), empty when none.
struct TableSpec {
  std::vector<std::string> columns;
  std::vector<std::vector<std::size_t>> keys;
  std::string name;
};

// The columns (positions in the table) that must hold a value of another table's primary key.
struct SqlForeignKey {
  std::vector<std::size_t> columns;  // in the order of the referenced primary key
  std::size_t table = 0;             // the referenced table
};

struct SqlTable {
  std::string name;
  std::vector<std::string> columns;
  // The chosen key, positions in the table's order; nothing when the key is empty (the table
  // holds at most one row, which no SQL key says: atMostOneRow) or every key has a column that
  // holds NULL.
  std::optional<std::vector<std::size_t>> primaryKey;
  bool atMostOneRow = false;
  std::vector<std::vector<std::size_t>> uniqueKeys;  // every other key
  std::vector<bool> notNull;                         // per column: in some key
  std::vector<SqlForeignKey> foreignKeys;
};

// What the rows tell of a column, when there are rows: the width of its values (their bytes
// over all rows), for the choice of a primary key; whether it holds NULL (a missing value that
// equals no other), which a primary key column cannot.
struct ColumnFacts {
  std::function<std::uint64_t(std::string_view column)> width;
  std::function<bool(std::string_view column)> holdsNull;
};

// The tables of specs, in their order. Each primary key is the key with the fewest names,
// then (with rows) the narrowest values, then the first, among the keys without a column that
// holds NULL; each other key is unique; key columns are NOT NULL unless they hold NULL; a table
// that holds every column of another's primary key, and not as its own primary key, refers to
// it. A table without a given name is named by its primary key's columns joined by "_" (all its
// columns when the key is empty), with "_2", "_3", ... when the dialect would take it for an
// earlier name. Throws SqlNameError when given names, or the columns of one table, are one
// name to the dialect, or a name is one the dialect keeps for itself. original, when not
// empty, is the name of one more table (the rows the tables are filled from), which a given name
// must not take and a made name avoids.
std::vector<SqlTable> designTables(const std::vector<TableSpec>& specs, SqlDialect dialect,
                                   const ColumnFacts& facts = {}, const std::string& original = {});

// Throws SqlNameError when two of columns are one name to the dialect or one is kept by it;
// table is the name of the table they stand in, for the message.
void checkColumnNames(const std::vector<std::string>& columns, std::string_view table,
                      SqlDialect dialect);

}  // namespace lossless
