// The scripts, whole: the tables and keys in each dialect, and with rows, the filling and the
// count of the join.
#include "sql/sql_writer.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

// The tests compare whole scripts as text; no database runs them. One set of specs goes through
// designTables and then writeSql, and both must be given the same dialect. The set covers a
// composite key that holds another table's key, a table with two keys, and one whose only key is
// empty. Passing rows adds the original table with its INSERTs, the filling of the designed
// tables, and a closing query that counts. With rows, the original's name goes to designTables
// too, so that no made name takes it.
std::vector<SqlTable> studentTables(SqlDialect dialect, const std::string& original = {}) {
  return designTables({{{"Student", "Course"}, {{0, 1}}, ""},
                       {{"Student", "Name"}, {{0}, {1}}, ""},
                       {{"One"}, {{}}, "Settings"}},
                      dialect, {}, original);
}

TEST(SqlWriterTest, SqliteTablesWithTheirKeys) {
  EXPECT_EQ(writeSql(studentTables(SqlDialect::kSqlite), SqlDialect::kSqlite),
            "-- The tables of a decomposition, for SQLite.\n"
            "PRAGMA foreign_keys = ON;\n"
            "BEGIN;\n"
            "CREATE TABLE \"Student_Course\" (\n"
            "  \"Student\" TEXT NOT NULL,\n"
            "  \"Course\" TEXT NOT NULL,\n"
            "  PRIMARY KEY (\"Student\", \"Course\"),\n"
            "  FOREIGN KEY (\"Student\") REFERENCES \"Student\" (\"Student\") DEFERRABLE "
            "INITIALLY DEFERRED\n"
            ");\n"
            "CREATE TABLE \"Student\" (\n"
            "  \"Student\" TEXT NOT NULL,\n"
            "  \"Name\" TEXT NOT NULL,\n"
            "  PRIMARY KEY (\"Student\"),\n"
            "  UNIQUE (\"Name\")\n"
            ");\n"
            "-- The next table holds at most one row: its key is empty.\n"
            "CREATE TABLE \"Settings\" (\n"
            "  \"One\" TEXT\n"
            ");\n"
            "COMMIT;\n");
}

// PostgreSQL needs the referenced table and its key to exist before a foreign key is added, so the
// order is tables, primary and unique keys, then foreign keys. "Student_Course" is filled before
// "Student"; this works because the deferred foreign key is checked only at COMMIT.
TEST(SqlWriterTest, PostgresqlKeysAfterTheTablesAndFilledFromRows) {
  // Run on these rows, the last query would count 2 distinct rows but 4 join rows: two courses,
  // one student, and two values of "One", x and NULL. Two of the four are not in the original, so
  // 2 are spurious.
  SqlRows rows{"Enrolments",
               {"Student", "Name", "Course", "One"},
               {{"s1", "O'Hara", "db", "x"}, {"s1", "O'Hara", "ai", std::nullopt}}};
  // "Settings" shares no column with the others, hence ON 1 = 1. EXCEPT matches columns by
  // position, so the join lists them in the original's order.
  EXPECT_EQ(
      writeSql(studentTables(SqlDialect::kPostgresql, rows.name), SqlDialect::kPostgresql, &rows),
      "-- The tables of a decomposition, for PostgreSQL.\n"
      "SET standard_conforming_strings = on;\n"
      "BEGIN;\n"
      "CREATE TABLE \"Enrolments\" (\n"
      "  \"Student\" text,\n"
      "  \"Name\" text,\n"
      "  \"Course\" text,\n"
      "  \"One\" text\n"
      ");\n"
      "INSERT INTO \"Enrolments\" (\"Student\", \"Name\", \"Course\", \"One\") VALUES "
      "('s1', 'O''Hara', 'db', 'x');\n"
      "INSERT INTO \"Enrolments\" (\"Student\", \"Name\", \"Course\", \"One\") VALUES "
      "('s1', 'O''Hara', 'ai', NULL);\n"
      "CREATE TABLE \"Student_Course\" (\n"
      "  \"Student\" text NOT NULL,\n"
      "  \"Course\" text NOT NULL\n"
      ");\n"
      "CREATE TABLE \"Student\" (\n"
      "  \"Student\" text NOT NULL,\n"
      "  \"Name\" text NOT NULL\n"
      ");\n"
      "-- The next table holds at most one row: its key is empty.\n"
      "CREATE TABLE \"Settings\" (\n"
      "  \"One\" text\n"
      ");\n"
      "ALTER TABLE \"Student_Course\" ADD PRIMARY KEY (\"Student\", \"Course\");\n"
      "ALTER TABLE \"Student\" ADD PRIMARY KEY (\"Student\");\n"
      "ALTER TABLE \"Student\" ADD UNIQUE (\"Name\");\n"
      "ALTER TABLE \"Student_Course\" ADD FOREIGN KEY (\"Student\") REFERENCES \"Student\" "
      "(\"Student\") DEFERRABLE INITIALLY DEFERRED;\n"
      "INSERT INTO \"Student_Course\" (\"Student\", \"Course\") SELECT DISTINCT \"Student\", "
      "\"Course\" FROM \"Enrolments\";\n"
      "INSERT INTO \"Student\" (\"Student\", \"Name\") SELECT DISTINCT \"Student\", \"Name\" "
      "FROM \"Enrolments\";\n"
      "INSERT INTO \"Settings\" (\"One\") SELECT DISTINCT \"One\" FROM \"Enrolments\";\n"
      "COMMIT;\n"
      "SELECT\n"
      "  (SELECT COUNT(*) FROM (SELECT DISTINCT * FROM \"Enrolments\") AS o) AS \"distinct "
      "rows\",\n"
      "  (SELECT COUNT(*) FROM \"Student_Course\" JOIN \"Student\" ON "
      "\"Student_Course\".\"Student\" = \"Student\".\"Student\" JOIN \"Settings\" ON 1 = 1) "
      "AS \"join rows\",\n"
      "  (SELECT COUNT(*) FROM (SELECT \"Student_Course\".\"Student\", \"Student\".\"Name\", "
      "\"Student_Course\".\"Course\", \"Settings\".\"One\" FROM \"Student_Course\" JOIN "
      "\"Student\" ON \"Student_Course\".\"Student\" = \"Student\".\"Student\" JOIN "
      "\"Settings\" ON 1 = 1 EXCEPT SELECT \"Student\", \"Name\", \"Course\", \"One\" FROM "
      "\"Enrolments\") AS s) AS \"spurious rows\";\n");
}

TEST(SqlWriterTest, AValueSqlCannotHoldIsAnError) {
  // The string is built by count because a "\0" literal would give an empty string, which SQL can
  // hold.
  SqlRows rows{"R", {"Student", "Name", "Course", "One"}, {{"s", std::string(1, '\0'), "c", "o"}}};
  EXPECT_THROW(writeSql(studentTables(SqlDialect::kSqlite), SqlDialect::kSqlite, &rows),
               SqlNameError);
}

}  // namespace
}  // namespace lossless
