// SQL text that outside input cannot change: quoted identifiers and string literals, and the
// names a dialect would take for the same one.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lossless {

enum class SqlDialect { kSqlite, kPostgresql };

// "sqlite" or "postgresql".
std::string_view dialectName(SqlDialect dialect);

// A name or value that no SQL statement can hold as it is, or two names the dialect takes
// for one; what() says which and why.
class SqlNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The identifier in double quotes, each " doubled: the standard form, in which spaces,
// quotes, keywords and any UTF-8 are names. Throws SqlNameError for an empty name, a NUL
// byte or bytes that are not UTF-8 (what is the name's role: "column", "table").
std::string quoteIdentifier(std::string_view name, std::string_view what);

// The value as a string literal in single quotes, each ' doubled. A backslash is an ordinary
// byte (PostgreSQL's scripts set standard_conforming_strings on). Throws SqlNameError for a
// NUL byte or bytes that are not UTF-8.
std::string quoteLiteral(std::string_view value);

// What the dialect compares when it looks a quoted identifier up: SQLite folds ASCII letters
// to lower case; PostgreSQL keeps case and cuts a name to its first 63 bytes (whole
// characters). Two names with the same key are one name to the dialect.
std::string identifierKey(std::string_view name, SqlDialect dialect);

// The names PostgreSQL keeps for the columns of every table.
bool isSystemColumn(std::string_view name, SqlDialect dialect);
// The names SQLite keeps for its own tables ("sqlite_" in any case, first).
bool isReservedTable(std::string_view name, SqlDialect dialect);

}  // namespace lossless
