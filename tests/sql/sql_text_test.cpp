// Quoted identifiers and literals, and the names a dialect takes for one.
#include "sql/sql_text.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

// Checks how names and values become SQL text, what is refused with SqlNameError, and which form
// of a name the dialect compares. A quote character is doubled within its own kind of quotes, and
// everything else is kept byte for byte. The comparison keys matter because two different
// spellings can be one name to a database.
TEST(SqlTextTest, QuotesSoThatNothingEscapes) {
  EXPECT_EQ(quoteIdentifier("select", "column"), "\"select\"");
  EXPECT_EQ(quoteIdentifier("a\"b\"\"", "column"), "\"a\"\"b\"\"\"\"\"");
  EXPECT_EQ(quoteIdentifier("Ő név", "column"), "\"Ő név\"");
  EXPECT_EQ(quoteLiteral("it's"), "'it''s'");
  // The backslash stays single and only the quote is doubled. That is right only where a backslash
  // is an ordinary character in a literal, which PostgreSQL scripts ensure with
  // standard_conforming_strings = on.
  EXPECT_EQ(quoteLiteral("a\\'; DROP TABLE t; --\n"), "'a\\''; DROP TABLE t; --\n'");
  EXPECT_EQ(quoteLiteral(""), "''");
}

TEST(SqlTextTest, RefusesWhatSqlCannotHold) {
  struct Case {
    std::string text;
    bool identifier;
    std::string message;
  };
  // The explicit lengths keep the NUL bytes; built from the bare literal, "a\0b" would end after
  // its first letter.
  const Case cases[] = {
      {"", true, "an empty table name is not SQL"},
      {std::string("a\0b", 3), true, "a table name holds a NUL byte, which SQL text cannot hold"},
      {"\xFF", true, "a table name is not UTF-8, which SQL text must be"},
      {std::string("x\0", 2), false, "a value holds a NUL byte, which SQL text cannot hold"},
      {"\xC3", false, "a value is not UTF-8, which SQL text must be"},
  };
  for (const Case& c : cases) {
    try {
      c.identifier ? quoteIdentifier(c.text, "table") : quoteLiteral(c.text);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const SqlNameError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(SqlTextTest, KeysAreWhatTheDialectCompares) {
  // Only ASCII letters fold in SQLite: N becomes n, but Ő stays as it is.
  EXPECT_EQ(identifierKey("Name_Ő", SqlDialect::kSqlite), "name_Ő");
  EXPECT_EQ(identifierKey("Name", SqlDialect::kPostgresql), "Name");
  // 62 bytes, then a two-byte letter: PostgreSQL keeps 62, never half a letter.
  const std::string long62(62, 'x');
  EXPECT_EQ(identifierKey(long62 + "ő", SqlDialect::kPostgresql), long62);
  EXPECT_EQ(identifierKey(long62 + "yz", SqlDialect::kPostgresql), long62 + "y");
  EXPECT_EQ(identifierKey(long62 + "y", SqlDialect::kPostgresql), long62 + "y");
  EXPECT_TRUE(isSystemColumn("ctid", SqlDialect::kPostgresql));
  EXPECT_FALSE(isSystemColumn("CTID", SqlDialect::kPostgresql));
  EXPECT_FALSE(isSystemColumn("ctid", SqlDialect::kSqlite));
  // The name is matched by its prefix and without regard to case, not against a list of real
  // tables.
  EXPECT_TRUE(isReservedTable("SQLite_master2", SqlDialect::kSqlite));
  EXPECT_FALSE(isReservedTable("sqlite_x", SqlDialect::kPostgresql));
}

}  // namespace
}  // namespace lossless
