// The SQL script of a design.
#include "sql/sql_writer.hpp"

#include <algorithm>
#include <map>

#include "i18n/translate.hpp"

namespace lossless {

namespace {

// The positions in at index columns and must be in range; their order is the order written.
// Columns a, b, c with at = {2, 0} give ("c", "a"). Callers that need the bare list strip the
// outer parentheses.
std::string columnList(const std::vector<std::string>& columns,
                       const std::vector<std::size_t>& at) {
  std::string out = "(";
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (i > 0) out.append(", ");
    out.append(quoteIdentifier(columns[at[i]], "column"));
  }
  return out + ")";
}

// more holds finished constraint clauses, which follow the columns in the same parenthesised list.
// The original table passes both notNull and more empty, so it accepts whatever the rows hold.
std::string createTable(const std::string& name, const std::vector<std::string>& columns,
                        const std::vector<bool>& notNull, const std::vector<std::string>& more,
                        SqlDialect dialect) {
  std::string out = "CREATE TABLE " + quoteIdentifier(name, "table") + " (\n";
  std::vector<std::string> lines;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    std::string line = "  " + quoteIdentifier(columns[c], "column");
    line.append(dialect == SqlDialect::kPostgresql ? " text" : " TEXT");
    // An empty notNull means that no column is restricted; otherwise it must have one entry per
    // column.
    if (!notNull.empty() && notNull[c]) line.append(" NOT NULL");
    lines.push_back(std::move(line));
  }
  for (const std::string& line : more) lines.push_back("  " + line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Columns and constraints are gathered in one list first, so that the comma rule is decided
    // once: each line but the last gets one, whether or not constraints follow the columns.
    out.append(lines[i]).append(i + 1 < lines.size() ? ",\n" : "\n");
  }
  return out + ");\n";
}

// The table's keys and foreign keys as constraint clauses.
std::vector<std::string> constraints(const std::vector<SqlTable>& tables, const SqlTable& table) {
  std::vector<std::string> out;
  if (table.primaryKey)
    out.push_back("PRIMARY KEY " + columnList(table.columns, *table.primaryKey));
  for (const std::vector<std::size_t>& key : table.uniqueKeys) {
    out.push_back("UNIQUE " + columnList(table.columns, key));
  }
  for (const SqlForeignKey& key : table.foreignKeys) {
    // key.table is an index into tables, so the full vector must be passed in the order the design
    // gave it. Dereferencing other.primaryKey relies on addForeignKeys, which refers only to
    // tables that have a primary key.
    const SqlTable& other = tables[key.table];
    // Both column lists follow the referenced key's order, so they pair up by position. Deferring
    // the check to the commit lets the tables be filled in their listed order even when a row
    // refers to a table filled later.
    out.push_back("FOREIGN KEY " + columnList(table.columns, key.columns) + " REFERENCES " +
                  quoteIdentifier(other.name, "table") + " " +
                  columnList(other.columns, *other.primaryKey) + " DEFERRABLE INITIALLY DEFERRED");
  }
  return out;
}

std::string allColumns(const std::vector<std::string>& columns) {
  std::vector<std::size_t> at(columns.size());
  for (std::size_t c = 0; c < at.size(); ++c) at[c] = c;
  return columnList(columns, at);
}

// Each row becomes a statement of its own, with the same head built once. Naming the columns ties
// the values to them by position, so a row must have as many values as rows.columns.
void insertRows(std::string& out, const SqlRows& rows) {
  const std::string head = "INSERT INTO " + quoteIdentifier(rows.name, "table") + " " +
                           allColumns(rows.columns) + " VALUES (";
  for (const std::vector<std::optional<std::string>>& row : rows.rows) {
    out.append(head);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out.append(", ");
      // An absent value is the bare keyword NULL, while an empty string is the literal '' and
      // stays a value.
      out.append(row[i] ? quoteLiteral(*row[i]) : "NULL");
    }
    out.append(");\n");
  }
}

void fillFrom(std::string& out, const SqlTable& table, const SqlRows& rows) {
  std::string list = allColumns(table.columns);
  // The list is used twice: with its parentheses after INTO, and without them in the SELECT, where
  // ("a", "b") is cut to "a", "b". DISTINCT is needed because a projection can repeat: rows (1, x)
  // and (1, y) both give 1 for the first column, which would break a key on it.
  out.append("INSERT INTO " + quoteIdentifier(table.name, "table") + " " + list +
             " SELECT DISTINCT " + list.substr(1, list.size() - 2) + " FROM " +
             quoteIdentifier(rows.name, "table") + ";\n");
}

// The natural join of the tables as one query's FROM, and for each column of the rows the
// table that gives it in the select list ("" when no table has it).
std::string joinClause(const std::vector<SqlTable>& tables,
                       std::map<std::string, std::string>& from) {
  std::string out;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const SqlTable& table = tables[t];
    std::string name = quoteIdentifier(table.name, "table");
    std::string on;
    for (const std::string& column : table.columns) {
      std::string qualified = name + "." + quoteIdentifier(column, "column");
      auto [at, added] = from.emplace(column, qualified);
      // The first table with a column provides it, and each later one is equated to that first
      // one. For A(a, b) and B(b, c) this gives "A"."b" = "B"."b". The match is on the exact
      // column name.
      if (!added) on.append(on.empty() ? "" : " AND ").append(at->second + " = " + qualified);
    }
    if (t == 0) {
      out.append(" FROM ").append(name);
    } else {
      // A table that shares no column with the earlier ones still needs a condition after ON; 1 =
      // 1 makes the join a cross product, as a natural join would be.
      out.append(" JOIN ").append(name).append(" ON ").append(on.empty() ? "1 = 1" : on);
    }
  }
  return out;
}

// Appends one query with three counts. joinClause must run first, as it fills the map from which
// the select list is taken.
void countJoin(std::string& out, const std::vector<SqlTable>& tables, const SqlRows& rows) {
  std::map<std::string, std::string> from;
  std::string join = joinClause(tables, from);
  // The original's columns that some table holds, in the original's order.
  std::vector<std::size_t> shared;
  std::string selected;
  for (std::size_t c = 0; c < rows.columns.size(); ++c) {
    // selected and shared grow together, so both sides of the EXCEPT below list the same columns
    // in the same order. A column that no table has is left out of both.
    auto at = from.find(rows.columns[c]);
    if (at == from.end()) continue;
    shared.push_back(c);
    selected.append(selected.empty() ? "" : ", ").append(at->second);
  }
  std::string original = quoteIdentifier(rows.name, "table");
  std::string list = columnList(rows.columns, shared);
  list = list.substr(1, list.size() - 2);
  out.append("SELECT\n  (SELECT COUNT(*) FROM (SELECT DISTINCT * FROM " + original +
             ") AS o) AS \"distinct rows\",\n");
  out.append("  (SELECT COUNT(*)" + join + ") AS \"join rows\",\n");
  // EXCEPT works on sets, so a joined row missing from the original counts once however often the
  // join yields it. For original rows (1, x, p) and (2, x, q) split on the middle column, the join
  // has 4 rows, 2 of them spurious.
  out.append("  (SELECT COUNT(*) FROM (SELECT " + selected + join + " EXCEPT SELECT " + list +
             " FROM " + original + ") AS s) AS \"spurious rows\";\n");
}

}  // namespace

std::string writeSql(const std::vector<SqlTable>& tables, SqlDialect dialect, const SqlRows* rows) {
  const bool postgresql = dialect == SqlDialect::kPostgresql;
  // The comments are sentences for the reader, in the language of the explanation.
  std::string out = "-- ";
  out.append(postgresql ? translate("The tables of a decomposition, for PostgreSQL.")
                        : translate("The tables of a decomposition, for SQLite."));
  out.append(postgresql ? "\nSET standard_conforming_strings = on;\n"
                        : "\nPRAGMA foreign_keys = ON;\n");
  out.append("BEGIN;\n");
  if (rows != nullptr) {
    out.append(createTable(rows->name, rows->columns, {}, {}, dialect));
    insertRows(out, *rows);
  }
  for (const SqlTable& table : tables) {
    if (table.atMostOneRow)
      out.append("-- ")
          .append(translate("The next table holds at most one row: its key is empty."))
          .push_back('\n');
    // SQLite gets its constraints inside CREATE TABLE, since its ALTER TABLE cannot add a key to
    // an existing table; it accepts a reference to a table created later. PostgreSQL gets bare
    // tables here and its constraints below.
    out.append(createTable(table.name, table.columns, table.notNull,
                           postgresql ? std::vector<std::string>{} : constraints(tables, table),
                           dialect));
  }
  if (postgresql) {
    // Keys first: a foreign key refers to a primary key that exists.
    std::vector<std::string> foreign;
    for (const SqlTable& table : tables) {
      std::string head = "ALTER TABLE " + quoteIdentifier(table.name, "table") + " ADD ";
      for (const std::string& clause : constraints(tables, table)) {
        // The clause's first word decides the group, so this test depends on the wording
        // constraints() produces. Primary and unique keys are written at once, foreign keys are
        // held back until the keys of all tables are out.
        if (clause.starts_with("FOREIGN")) {
          foreign.push_back(head + clause + ";\n");
        } else {
          out.append(head + clause + ";\n");
        }
      }
    }
    for (const std::string& statement : foreign) out.append(statement);
  }
  if (rows != nullptr) {
    // The constraints are already in place, so the database checks the filled rows against the
    // keys.
    for (const SqlTable& table : tables) fillFrom(out, table, *rows);
  }
  out.append("COMMIT;\n");
  // Without tables the join would have no FROM, so the counts are left out.
  if (rows != nullptr && !tables.empty()) countJoin(out, tables, *rows);
  return out;
}

}  // namespace lossless
