// The tables of a design: which key is primary, which foreign keys, which names.
#include "sql/table_design.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

using Positions = std::vector<std::size_t>;

TEST(TableDesignTest, PrimaryKeyIsTheSmallestThenNarrowestThenFirst) {
  const std::vector<TableSpec> specs = {
      {{"A", "B", "C", "D"}, {{0, 1}, {2}, {3}}, ""},  // fewest names: C, the first of two
      {{"E", "F", "G"}, {{1}, {0}, {2}}, ""},          // by width with rows: G
  };
  auto width = [](std::string_view column) -> std::uint64_t { return column == "G" ? 1 : 5; };
  std::vector<SqlTable> tables = designTables(specs, SqlDialect::kSqlite, {width, {}});
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].primaryKey, Positions{2});
  EXPECT_EQ(tables[0].uniqueKeys, (std::vector<Positions>{{0, 1}, {3}}));
  EXPECT_EQ(tables[0].notNull, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(tables[1].primaryKey, Positions{2});
  // Without rows, the first of the smallest.
  EXPECT_EQ(designTables(specs, SqlDialect::kSqlite)[1].primaryKey, Positions{1});
  // A key column that holds NULL is in no primary key and not NOT NULL; with no other key,
  // there is no primary key, and every key is unique.
  auto nulls = [](std::string_view column) {
    return column == "C" || column == "F" || column == "G";
  };
  tables = designTables(specs, SqlDialect::kSqlite, {width, nulls});
  EXPECT_EQ(tables[0].primaryKey, Positions{3});
  EXPECT_EQ(tables[0].uniqueKeys, (std::vector<Positions>{{0, 1}, {2}}));
  EXPECT_EQ(tables[0].notNull, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(tables[1].primaryKey, Positions{0});
  EXPECT_EQ(designTables({{{"C", "D"}, {{0}}, ""}}, SqlDialect::kSqlite, {{}, nulls})[0].primaryKey,
            std::nullopt);
}

TEST(TableDesignTest, ForeignKeysWhereAnotherPrimaryKeyIsHeld) {
  // Enrolment holds Student's and Course's keys; Course_Teacher has Course's key as its own
  // primary key too (no reference); Teacher's key is not in Enrolment.
  const std::vector<TableSpec> specs = {
      {{"Student", "Name"}, {{0}}, ""},   {{"Course", "Student", "Grade"}, {{0, 1}}, "Enrolment"},
      {{"Course", "Teacher"}, {{0}}, ""}, {{"Teacher", "Room"}, {{0}}, ""},
      {{"Course", "Hours"}, {{0}}, ""},
  };
  std::vector<SqlTable> tables = designTables(specs, SqlDialect::kPostgresql);
  std::vector<std::string> names;
  for (const SqlTable& table : tables) names.push_back(table.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Student", "Enrolment", "Course", "Teacher", "Course_2"}));
  ASSERT_EQ(tables[1].foreignKeys.size(), 3u);
  EXPECT_EQ(tables[1].foreignKeys[0].columns, Positions{1});
  EXPECT_EQ(tables[1].foreignKeys[0].table, 0u);
  EXPECT_EQ(tables[1].foreignKeys[1].table, 2u);
  EXPECT_EQ(tables[1].foreignKeys[2].table, 4u);
  ASSERT_EQ(tables[2].foreignKeys.size(), 1u);  // Course refers to Teacher only
  EXPECT_EQ(tables[2].foreignKeys[0].table, 3u);
  EXPECT_EQ(tables[2].foreignKeys[0].columns, Positions{1});
  EXPECT_TRUE(tables[4].foreignKeys.empty());
}

TEST(TableDesignTest, EmptyKeyMeansNoPrimaryKey) {
  std::vector<SqlTable> tables =
      designTables({{{"A", "B"}, {{}}, ""}, {{"A", "C"}, {{0}}, ""}}, SqlDialect::kSqlite);
  EXPECT_FALSE(tables[0].primaryKey);
  EXPECT_TRUE(tables[0].atMostOneRow);
  EXPECT_EQ(tables[0].name, "A_B");
  EXPECT_EQ(tables[1].name, "A");
  ASSERT_EQ(tables[0].foreignKeys.size(), 1u);
  EXPECT_EQ(tables[0].foreignKeys[0].table, 1u);
}

TEST(TableDesignTest, MadeNamesAreKeptApartAsTheDialectCompares) {
  // "a" and "A" are one name to SQLite, two to PostgreSQL; a name cut to 63 bytes is kept
  // apart there, suffix and all; a made name never takes a reserved or the original's name.
  const std::string long70(70, 'k');
  const std::vector<TableSpec> specs = {
      {{"a", "x"}, {{0}}, ""},          {{"A", "y"}, {{0}}, ""},        {{long70, "x"}, {{0}}, ""},
      {{long70 + "z", "y"}, {{0}}, ""}, {{"sqlite_k", "x"}, {{0}}, ""}, {{"R", "x"}, {{0}}, ""}};
  auto named = [&](SqlDialect dialect) {
    std::vector<std::string> names;
    for (const SqlTable& table : designTables(specs, dialect, {}, "R")) names.push_back(table.name);
    return names;
  };
  EXPECT_EQ(named(SqlDialect::kSqlite),
            (std::vector<std::string>{"a", "A_2", long70, long70 + "z", "t_sqlite_k", "R_2"}));
  EXPECT_EQ(named(SqlDialect::kPostgresql),
            (std::vector<std::string>{"a", "A", std::string(63, 'k'), std::string(61, 'k') + "_2",
                                      "sqlite_k", "R_2"}));
}

TEST(TableDesignTest, NamesTheDialectWouldConfuseAreAnError) {
  struct Case {
    std::vector<TableSpec> specs;
    SqlDialect dialect;
    std::string message;
  };
  const std::string long63(63, 'n');
  const Case cases[] = {
      {{{{"A"}, {{0}}, "Orders"}, {{"B"}, {{0}}, "ORDERS"}},
       SqlDialect::kSqlite,
       "two tables would have one name: 'Orders' and 'ORDERS' are one name to SQLite (it does "
       "not tell upper from lower case in names)"},
      {{{{"A"}, {{0}}, long63 + "1"}, {{"B"}, {{0}}, long63 + "2"}},
       SqlDialect::kPostgresql,
       "two tables would have one name: '" + long63 + "1' and '" + long63 +
           "2' are one name to PostgreSQL (it keeps only the first 63 bytes of a name)"},
      {{{{"Name", "name"}, {{0}}, "T"}},
       SqlDialect::kSqlite,
       "two columns of table 'T' would have one name: 'Name' and 'name' are one name to SQLite "
       "(it does not tell upper from lower case in names)"},
      {{{{"xmin", "b"}, {{1}}, "T"}},
       SqlDialect::kPostgresql,
       "the column name 'xmin' of table 'T' is kept by PostgreSQL for a system column"},
      {{{{"A"}, {{0}}, "sqlite_stat1"}},
       SqlDialect::kSqlite,
       "the table name 'sqlite_stat1' is kept by SQLite for its own tables"},
      {{{{"A", ""}, {{0}}, "T"}}, SqlDialect::kSqlite, "an empty column name is not SQL"},
      {{{{"A"}, {{0}}, "R"}},
       SqlDialect::kSqlite,
       "two tables would have one name: 'R' and 'R' are one name to SQLite (it does not tell "
       "upper from lower case in names)"},
  };
  for (const Case& c : cases) {
    try {
      designTables(c.specs, c.dialect, {}, "R");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const SqlNameError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace lossless
