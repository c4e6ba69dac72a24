// Reading the tables of a database from its SQL (SQLite's or PostgreSQL's CREATE TABLE), as a
// decomposition with the dependencies its keys give.
//
// The text is read by these rules:
//  1. Blanks and line ends separate tokens; "--" starts a comment to the end of the line,
//     "/*" one to the next "*/". A UTF-8 byte-order mark at the start is skipped.
//  2. A name is a word of letters, digits, "_" and "$" (any byte from 0x80 too), or quoted:
//     "..." with "" inside, and in SQLite also `...` and [...]. A word is case-folded as the
//     dialect does (PostgreSQL to lower case; SQLite keeps it); a quoted name is exact.
//     'text' with '' inside is a literal. "schema.table" names the table.
//  3. Statements end at ";" outside quotes and parentheses. Only these are read:
//     CREATE [TEMP|TEMPORARY|UNLOGGED|...] TABLE [IF NOT EXISTS] name ( element, ... ) ...
//     ALTER TABLE [ONLY] [IF EXISTS] name ADD [CONSTRAINT c] PRIMARY KEY|UNIQUE ( columns )
//     CREATE UNIQUE INDEX ... ON name ( columns ), when each is a column;
//     every other statement (BEGIN, SET, INSERT, other ALTERs, ...) is skipped.
//  4. An element is a table constraint ([CONSTRAINT c] PRIMARY KEY, UNIQUE, CHECK, FOREIGN
//     KEY, EXCLUDE) or a column: its name, then its type and column constraints, of which
//     PRIMARY KEY and UNIQUE make it a key.
//  5. Names in a constraint are the table's columns as the dialect compares them, and a column
//     of several tables is one name, spelt as first written.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sql/sql_text.hpp"

namespace lossless {

// Why the SQL cannot be read, at which line (from 1).
class DdlError : public std::runtime_error {
 public:
  DdlError(std::size_t at, const std::string& message) : std::runtime_error(message), line(at) {}
  std::size_t line;
};

struct DdlTable {
  std::string name;
  std::vector<std::string> columns;
  // Each key as positions in columns: the primary key first when there is one, then the
  // unique keys, in the text's order; a key given twice is kept once.
  std::vector<std::vector<std::size_t>> keys;
  bool hasPrimaryKey = false;
};

// The tables of text, in their order. Throws DdlError for text that breaks the rules, for a
// table or column defined twice, a key naming what is not a column, two primary keys, a CREATE
// TABLE ... AS or a table without columns, and when there is no table at all.
std::vector<DdlTable> readDdl(std::string_view text, SqlDialect dialect);

// The tables as an input file that lossless reads: one schema line per table, then for each key
// K of a table a dependency K -> the table's other columns (none when K is all of them). Throws
// DdlError (line 0) for a name that file cannot hold: empty, or with ",", "->" or a line end.
std::string ddlInputText(const std::vector<DdlTable>& tables);

}  // namespace lossless
