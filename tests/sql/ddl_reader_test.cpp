// CREATE TABLE statements read as a decomposition with its keys: what each dialect writes,
// what cannot be read (with its line), and the scripts of sql_writer read back as written.
#include "sql/ddl_reader.hpp"

#include <gtest/gtest.h>

#include "sql/sql_writer.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// Each test hands DDL text to readDdl and checks either the tables it gives or the DdlError it
// throws, with message and line. Good input is compared mostly through ddlInputText, whose text is
// one line of columns for each table, an empty line, then one line for each key with the remaining
// columns on its right. The last test starts from the other end: designTables and writeSql make
// the script, and readDdl must give back the same names, columns and keys. The tests share no
// state, so a case can be added without regard to the others.
struct ReadCase {
  const char* name;
  SqlDialect dialect;
  std::string sql;
  // Empty marks a case that must fail, not a decomposition without tables; the test body branches
  // on it.
  std::string input;  // the decomposition as ddlInputText gives it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const ReadCase& test, std::ostream* os) { *os << test.name; }

// The rows hide key words and separators where they must not count: 'PRIMARY KEY' inside a
// default, the comma of numeric(3, 1), a semicolon inside $$...$$. For PostgreSQL the unquoted
// Orders and Id fold to lower case, so the later ALTER TABLE finds them, while "Code" keeps its
// capital. The indexes on lower(note) and with WHERE add no key: neither makes its column unique
// over all rows. In the last row UNIQUE (b, a) and UNIQUE (A, B) cover both columns and leave
// nothing for a right side, so only a->b is expected.
const ReadCase kReadCases[] = {
    {"column_and_table_constraints", SqlDialect::kSqlite,
     "CREATE TABLE Student (Id INTEGER PRIMARY KEY AUTOINCREMENT, Email varchar(80) UNIQUE\n"
     "  NOT NULL, Name TEXT DEFAULT 'PRIMARY KEY', Born date CHECK (Born > '1900-01-01'));\n"
     "create table if not exists Enrolment (Student int REFERENCES Student (Id), Course int,\n"
     "  Grade numeric(3, 1), CONSTRAINT pk PRIMARY KEY (Student, Course)) WITHOUT ROWID;\n",
     "Id,Email,Name,Born\nStudent,Course,Grade\n\nId->Email,Name,Born\nEmail->Id,Name,Born\n"
     "Student,Course->Grade\n"},
    {"comments_quotes_and_case", SqlDialect::kSqlite,
     "-- a comment; with a semicolon\n/* and \"one\" ( over\n lines */\n"
     "CREATE TEMP TABLE main.\"a \"\"b\"\"\" ([x y], `z`, w, PRIMARY KEY (X_Y_NOT_A_COLUMN_NO));",
     ""},
    {"postgresql_folds_and_alters", SqlDialect::kPostgresql,
     "SET standard_conforming_strings = on;\nBEGIN;\n"
     "CREATE UNLOGGED TABLE public.Orders (Id bigint GENERATED ALWAYS AS IDENTITY, \"Code\" text,\n"
     "  placed timestamp with time zone DEFAULT now(), note text DEFAULT $$it's; (odd$$);\n"
     "ALTER TABLE ONLY public.orders ADD CONSTRAINT orders_pkey PRIMARY KEY (id);\n"
     "ALTER TABLE orders ADD UNIQUE NULLS NOT DISTINCT (\"Code\", placed);\n"
     "ALTER TABLE orders ADD FOREIGN KEY (id) REFERENCES x (y);\n"
     "CREATE UNIQUE INDEX ON orders (note);\nCREATE UNIQUE INDEX i2 ON orders (lower(note));\n"
     "CREATE UNIQUE INDEX i3 ON orders (placed) WHERE note IS NULL;\n"
     "INSERT INTO orders VALUES ('a;b');\nCOMMIT;\n",
     "id,Code,placed,note\n\nid->Code,placed,note\nCode,placed->id,note\nnote->id,Code,placed\n"},
    {"a_key_given_twice_is_one", SqlDialect::kSqlite,
     "CREATE TABLE t (a PRIMARY KEY, b, UNIQUE (a), UNIQUE (b, a), UNIQUE (A, B))",
     "a,b\n\na->b\n"},
};

class DdlReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DdlReadTest, ReadsTablesAndKeys) {
  const ReadCase& test = GetParam();
  if (test.input.empty()) {
    // The key names a column that is not there: the message names it and the line.
    try {
      readDdl(test.sql, test.dialect);
      // A readDdl that returns normally skips the catch, so without this line the case would pass
      // with nothing checked.
      ADD_FAILURE() << "read";
    } catch (const DdlError& error) {
      EXPECT_EQ(error.line, 4u);
      // Both sides are C strings here; EXPECT_EQ would compare their addresses.
      EXPECT_STREQ(error.what(),
                   "the key names 'X_Y_NOT_A_COLUMN_NO', which is not a column of 'a \"b\"'");
    }
    // The same table with a key that can be resolved: "X Y" must match [x y] and W must match w,
    // since SQLite ignores case even in quoted names. The main. prefix is no part of the table's
    // name.
    std::vector<DdlTable> tables =
        readDdl("CREATE TABLE main.\"a \"\"b\"\"\" ([x y], `z`, w, PRIMARY KEY (\"X Y\", W));",
                test.dialect);
    // ASSERT stops the test here, because the next lines index tables[0].
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, "a \"b\"");
    EXPECT_EQ(ddlInputText(tables), "x y,z,w\n\nx y,w->z\n");
    return;
  }
  EXPECT_EQ(ddlInputText(readDdl(test.sql, test.dialect)), test.input);
}

INSTANTIATE_TEST_SUITE_P(Dialects, DdlReadTest, ::testing::ValuesIn(kReadCases), test::ByName());

TEST(DdlReaderTest, WhatCannotBeReadIsToldWithItsLine) {
  struct Case {
    std::string sql;
    std::size_t line;
    std::string message;
  };
  const Case cases[] = {
      {"", 1, "no CREATE TABLE statement"},
      {"BEGIN;\nINSERT INTO t VALUES (1);\n", 3, "no CREATE TABLE statement"},
      {"CREATE TABLE t (a, b\n", 2, "\"(\" not closed by \")\" at the end"},
      {"CREATE TABLE t (a));", 1, "\")\" without its \"(\""},
      {"CREATE TABLE t (\n a 'x\n);", 2, "a literal is not closed"},
      {"/* open\n\nCREATE TABLE t (a);", 1, "a comment \"/*\" is not closed"},
      {"CREATE TABLE t ();", 1, "the table 't' has no column"},
      {"CREATE TABLE t (a,\n);", 2, "a column or constraint expected after \",\""},
      {"CREATE TABLE t (a);\nCREATE TABLE T (b);", 2, "the table 'T' is created twice"},
      {"CREATE TABLE t (a, b, A);", 1, "the column 'A' of 't' is defined twice"},
      {"CREATE TABLE t (a PRIMARY KEY,\n b PRIMARY KEY);", 2, "a second PRIMARY KEY in one table"},
      {"CREATE TABLE t AS SELECT 1;", 1,
       "CREATE TABLE ... AS takes its columns from a query, which is not read"},
      {"CREATE TABLE t (a) INHERITS (p);", 1,
       "INHERITS takes columns from another table, which is not read"},
      {"CREATE TABLE t (LIKE p);", 1, "LIKE takes the columns of another table, which is not read"},
      {"CREATE TABLE t (a, PRIMARY KEY (a + 1));", 1, "a key names columns only, found '+'"},
      {"CREATE TABLE (a);", 1, "a table name expected, found '('"},
      {"CREATE TABLE t (a);\nALTER TABLE u ADD PRIMARY KEY (a);", 2,
       "ALTER TABLE of 'u', which no CREATE TABLE before it made"},
      {"CREATE TABLE t (a);\nALTER TABLE t ADD PRIMARY KEY (a);\nALTER TABLE t ADD PRIMARY KEY "
       "(a);",
       3, "a second PRIMARY KEY for 't'"},
  };
  for (const Case& c : cases) {
    try {
      readDdl(c.sql, SqlDialect::kSqlite);
      ADD_FAILURE() << "read: " << c.sql;
    } catch (const DdlError& error) {
      // The message is a std::string, so this compares the text and not pointers.
      EXPECT_EQ(error.what(), c.message) << c.sql;
      EXPECT_EQ(error.line, c.line) << c.sql;
    }
  }
}

// Commas, "->" and line ends are the structure of the decomposition text, so a name holding one,
// or an empty name, could not be told apart there. Either of the two nested calls may throw.
TEST(DdlReaderTest, NamesADecompositionCannotHoldAreAnError) {
  for (const char* sql : {"CREATE TABLE t (\"a,b\");", "CREATE TABLE t (\"a->b\");",
                          "CREATE TABLE t (\"a\nb\");", "CREATE TABLE t (\"\");"}) {
    EXPECT_THROW(ddlInputText(readDdl(sql, SqlDialect::kSqlite)), DdlError) << sql;
  }
}

// Every script sql_writer writes reads back as its tables: the same columns, the primary key
// first, then the unique keys.
TEST(DdlReaderTest, ScriptsReadBackAsWritten) {
  // The names hold what a careless reader would trip over: a key word, both quote characters,
  // comment marks, brackets, backticks and non-ASCII letters. The last spec has one key with no
  // columns, which gives a table without a primary key.
  const std::vector<TableSpec> specs = {{{"select", "a\"b", "it's", "Ő név"}, {{0, 2}, {1}}, ""},
                                        {{"Ő név", "x--y", "/*c*/"}, {{0}}, ""},
                                        {{"[z]", "`q`", "select"}, {{1, 2}, {0}}, "ta\"ble"},
                                        {{"k"}, {{}}, ""}};
  for (SqlDialect dialect : {SqlDialect::kSqlite, SqlDialect::kPostgresql}) {
    std::vector<SqlTable> tables = designTables(specs, dialect);
    // The original table needs all columns of the specs, as the script fills the designed tables
    // from it. The value 3';-- puts a quote, a semicolon and a comment mark into an INSERT that
    // the reader has to pass over.
    SqlRows rows{"orig",
                 {"select", "a\"b", "it's", "Ő név", "x--y", "/*c*/", "[z]", "`q`", "k"},
                 {{"1", "2", "3';--", "4", "5", "6", "7", "8", "9"}}};
    std::vector<DdlTable> read = readDdl(writeSql(tables, dialect, &rows), dialect);
    // The extra table is the original one, which the script creates first because rows are given;
    // hence read[0] above all and t + 1 below.
    ASSERT_EQ(read.size(), tables.size() + 1);
    EXPECT_EQ(read[0].columns, rows.columns);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const DdlTable& table = read[t + 1];
      EXPECT_EQ(table.name, tables[t].name);
      EXPECT_EQ(table.columns, tables[t].columns);
      std::vector<std::vector<std::size_t>> keys;
      if (tables[t].primaryKey) keys.push_back(*tables[t].primaryKey);
      keys.insert(keys.end(), tables[t].uniqueKeys.begin(), tables[t].uniqueKeys.end());
      EXPECT_EQ(table.keys, keys) << table.name;
      // The list of keys does not tell whether its first one is primary or only unique, so the
      // flag is checked apart.
      EXPECT_EQ(table.hasPrimaryKey, tables[t].primaryKey.has_value());
    }
  }
}

}  // namespace
}  // namespace lossless
