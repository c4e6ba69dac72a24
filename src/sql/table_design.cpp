// The tables of a decomposition: keys, foreign keys and names.
#include "sql/table_design.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "i18n/translate.hpp"

namespace lossless {

namespace {

// The bytes PostgreSQL keeps of a name; a made name is cut to fit, suffix and all.
constexpr std::size_t kPostgresqlNameBytes = 63;

std::string dialectTitle(SqlDialect dialect) {
  return dialect == SqlDialect::kPostgresql ? "PostgreSQL" : "SQLite";
}

// Builds the clause that explains a clash, giving the dialect's own reason; callers place it
// inside a message that names the table or tables.
std::string oneName(std::string_view first, std::string_view second, SqlDialect dialect) {
  return dialect == SqlDialect::kPostgresql
             ? translate(
                   "'{1}' and '{2}' are one name to PostgreSQL (it keeps only the first 63 "
                   "bytes of a name)",
                   {first, second})
             : translate(
                   "'{1}' and '{2}' are one name to SQLite (it does not tell upper from "
                   "lower case in names)",
                   {first, second});
}

bool holdsNull(const TableSpec& spec, std::size_t column, const ColumnFacts& facts) {
  // An unset holdsNull means there are no rows to go by, and the column is taken to hold no NULL.
  return facts.holdsNull && facts.holdsNull(spec.columns[column]);
}

// The primary key, sorted; nothing when every key has a column that holds NULL.
std::optional<std::vector<std::size_t>> chooseKey(const TableSpec& spec, const ColumnFacts& facts) {
  // Without a width function every key weighs 0, so the choice falls to size and then to order.
  auto keyWidth = [&](const std::vector<std::size_t>& key) {
    std::uint64_t sum = 0;
    if (facts.width) {
      for (std::size_t column : key) sum += facts.width(spec.columns[column]);
    }
    return sum;
  };
  const std::vector<std::size_t>* best = nullptr;
  for (const std::vector<std::size_t>& key : spec.keys) {
    // An empty key passes this test, as it has no column to fail it.
    if (std::any_of(key.begin(), key.end(),
                    [&](std::size_t column) { return holdsNull(spec, column, facts); })) {
      continue;
    }
    // Strict comparisons keep the earlier key on a tie. Among {0, 1}, {2} with width 40 and {3}
    // with width 12, {2} beats the first on size and {3} then wins on width. An empty key beats
    // all non-empty ones.
    if (best == nullptr || key.size() < best->size() ||
        (key.size() == best->size() && keyWidth(key) < keyWidth(*best))) {
      best = &key;
    }
  }
  if (best == nullptr) return std::nullopt;
  std::vector<std::size_t> chosen = *best;
  // Sorted positions let designTables recognise the same key written in another order.
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

std::string joined(const std::vector<std::string>& columns, const std::vector<std::size_t>& at) {
  std::string name;
  for (std::size_t column : at) {
    if (!name.empty()) name.push_back('_');
    name.append(columns[column]);
  }
  return name;
}

// A name cut to at most bytes, before a whole character.
std::string cut(std::string name, std::size_t bytes) {
  // Past this test name[bytes] is a byte of the name, which the loop below reads to see whether
  // the cut would split a character.
  if (name.size() <= bytes) return name;
  while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
  name.resize(bytes);
  return name;
}

// Names the tables: given names first, checked; then made names, kept apart from all.
void nameTables(const std::vector<TableSpec>& specs, std::vector<SqlTable>& tables,
                SqlDialect dialect, const std::string& original) {
  std::map<std::string, std::string> taken;  // key -> the name that has it
  // The original's name is entered first, so a given name equal to it is reported as a clash and a
  // made name moves on to a suffix.
  if (!original.empty()) taken.emplace(identifierKey(original, dialect), original);
  // Given names take a full pass of their own, so that a made name cannot occupy one that a later
  // table was given.
  for (std::size_t t = 0; t < specs.size(); ++t) {
    const std::string& name = specs[t].name;
    if (name.empty()) continue;
    // Called only for its exception on bytes SQL cannot hold; the quoted text is dropped.
    quoteIdentifier(name, "table");
    if (isReservedTable(name, dialect)) {
      throw SqlNameError(translate("the table name '{1}' is kept by {2} for its own tables",
                                   {name, dialectTitle(dialect)}));
    }
    auto [at, added] = taken.emplace(identifierKey(name, dialect), name);
    if (!added)
      throw SqlNameError(
          translate("two tables would have one name: {1}", {oneName(at->second, name, dialect)}));
    tables[t].name = name;
  }
  for (std::size_t t = 0; t < specs.size(); ++t) {
    if (!specs[t].name.empty()) continue;
    SqlTable& table = tables[t];
    std::vector<std::size_t> all(table.columns.size());
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = c;
    // A table whose primary key is (order_id, line) gets the base "order_id_line". Without a
    // primary key, because its key is empty or holds NULL, all its columns are joined.
    std::string base = joined(table.columns, table.primaryKey ? *table.primaryKey : all);
    // The prefix gives an empty base some text, and moves a base such as "sqlite_id" out of
    // SQLite's reserved prefix, as "t_sqlite_id".
    if (base.empty() || isReservedTable(base, dialect)) base = "t_" + base;
    // Tries the base alone, then "_2", "_3" and so on. Each number gives a different key and taken
    // is finite, so a free name is found.
    for (unsigned n = 1;; ++n) {
      std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
      std::string name = base + suffix;
      // The base is cut, not the finished name: for "_2" it keeps at most 61 bytes. Were the
      // suffix itself cut off, every attempt on a long base would have the same key and the loop
      // would not end.
      if (dialect == SqlDialect::kPostgresql)
        name = cut(base, kPostgresqlNameBytes - suffix.size()) + suffix;
      if (taken.emplace(identifierKey(name, dialect), name).second) {
        table.name = name;
        break;
      }
    }
  }
}

// The names of a table's primary key, sorted; empty without one.
std::vector<std::string> keyNames(const SqlTable& table) {
  // Names rather than positions, and sorted, so that the keys of two tables compare equal when
  // they have the same columns in different places.
  std::vector<std::string> names;
  if (table.primaryKey) {
    for (std::size_t column : *table.primaryKey) names.push_back(table.columns[column]);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each table refers to every other table whose primary key it holds, not as its own. A table
// only looks at the keys whose least name (of the sorted names) is one of its columns, so that
// the usual decomposition is linear in its size.
void addForeignKeys(std::vector<SqlTable>& tables) {
  std::vector<std::vector<std::string>> keys(tables.size());
  std::unordered_map<std::string, std::vector<std::size_t>> byLeast;
  for (std::size_t u = 0; u < tables.size(); ++u) {
    keys[u] = keyNames(tables[u]);
    // A table without a primary key has no entry here, so nothing can refer to it, though it may
    // still refer to others.
    if (!keys[u].empty()) byLeast[keys[u].front()].push_back(u);
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    SqlTable& table = tables[t];
    // The views point into table.columns, which must stay unchanged while the map is in use; the
    // loop only appends to table.foreignKeys.
    std::unordered_map<std::string_view, std::size_t> position;
    for (std::size_t c = 0; c < table.columns.size(); ++c) position.emplace(table.columns[c], c);
    std::vector<std::size_t> referred;
    for (const std::string& column : table.columns) {
      auto candidates = byLeast.find(column);
      if (candidates == byLeast.end()) continue;
      for (std::size_t u : candidates->second) {
        // Tables with the same primary key columns are skipped, which would otherwise refer to
        // each other in both directions.
        if (u == t || keys[u] == keys[t]) continue;
        const SqlTable& other = tables[u];
        // The least name only selects candidates. A key (a, b) is found through column a, but a
        // table without b does not hold it and gets no foreign key.
        const bool held =
            std::all_of(other.primaryKey->begin(), other.primaryKey->end(),
                        [&](std::size_t c) { return position.count(other.columns[c]) != 0; });
        if (held) referred.push_back(u);
      }
    }
    // Candidates turn up in the order of this table's columns; sorting puts the foreign keys in
    // the order of the tables they refer to.
    std::sort(referred.begin(), referred.end());
    for (std::size_t u : referred) {
      const SqlTable& other = tables[u];
      SqlForeignKey key{{}, u};
      // The held test has shown that each of these names is in position, so operator[] finds an
      // entry and does not insert one. The loop order gives the referenced key's order, which the
      // SQL clause relies on.
      for (std::size_t c : *other.primaryKey) key.columns.push_back(position[other.columns[c]]);
      table.foreignKeys.push_back(std::move(key));
    }
  }
}

}  // namespace

void checkColumnNames(const std::vector<std::string>& columns, std::string_view table,
                      SqlDialect dialect) {
  std::map<std::string, std::string> seen;
  for (const std::string& column : columns) {
    // Run for its exception on an empty name or bytes SQL cannot hold, before the name is compared
    // with others.
    quoteIdentifier(column, "column");
    if (isSystemColumn(column, dialect)) {
      throw SqlNameError(translate(
          "the column name '{1}' of table '{2}' is kept by PostgreSQL for a system column",
          {column, table}));
    }
    // The key maps to the name as written, so the message can show both spellings: "Id" then "ID"
    // clash in SQLite, but are two columns in PostgreSQL.
    auto [at, added] = seen.emplace(identifierKey(column, dialect), column);
    if (!added) {
      throw SqlNameError(translate("two columns of table '{1}' would have one name: {2}",
                                   {table, oneName(at->second, column, dialect)}));
    }
  }
}

// The order of the steps matters: all primary keys are chosen before nameTables builds names from
// them and before addForeignKeys searches them, and names exist before checkColumnNames puts them
// in its messages.
std::vector<SqlTable> designTables(const std::vector<TableSpec>& specs, SqlDialect dialect,
                                   const ColumnFacts& facts, const std::string& original) {
  std::vector<SqlTable> tables(specs.size());
  for (std::size_t t = 0; t < specs.size(); ++t) {
    const TableSpec& spec = specs[t];
    SqlTable& table = tables[t];
    table.columns = spec.columns;
    table.notNull.assign(spec.columns.size(), false);
    // With this ruled out, an absent choice from chooseKey means just that every key has a column
    // with NULL.
    if (spec.keys.empty()) throw SqlNameError(std::string(translate("a schema without a key")));
    std::optional<std::vector<std::size_t>> chosen = chooseKey(spec, facts);
    // An empty key means all rows agree on every column. It is recorded as a flag, leaving
    // primaryKey unset, so that no constraint with an empty column list is written.
    table.atMostOneRow = chosen && chosen->empty();
    if (chosen && !chosen->empty()) table.primaryKey = chosen;
    for (const std::vector<std::size_t>& key : spec.keys) {
      // The result depends on the column alone, so a column in several keys gets the same value
      // each time. Columns in no key stay nullable.
      for (std::size_t column : key) table.notNull[column] = !holdsNull(spec, column, facts);
      std::vector<std::size_t> sorted = key;
      std::sort(sorted.begin(), sorted.end());
      // The comparison is with chosen, not primaryKey, so an empty key is dropped here too. When
      // no key could be chosen, all of them become unique keys.
      if (!chosen || sorted != *chosen) table.uniqueKeys.push_back(std::move(sorted));
    }
  }
  nameTables(specs, tables, dialect, original);
  for (const SqlTable& table : tables) {
    checkColumnNames(table.columns, table.name, dialect);
  }
  addForeignKeys(tables);
  return tables;
}

}  // namespace lossless
