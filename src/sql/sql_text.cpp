// SQL text that outside input cannot change: quoted identifiers and string literals.
#include "sql/sql_text.hpp"

#include <array>

#include "i18n/translate.hpp"
#include "input/encoding.hpp"

namespace lossless {

namespace {

// PostgreSQL's NAMEDATALEN less its NUL.
constexpr std::size_t kPostgresqlNameBytes = 63;

// what is the translated phrase naming the text ("a table name").
void checkBytes(std::string_view text, std::string_view what) {
  // NUL is tested on its own because U+0000 is well-formed UTF-8, so the encoding test that
  // follows is not the one that rules it out.
  if (text.find('\0') != std::string_view::npos) {
    throw SqlNameError(translate("{1} holds a NUL byte, which SQL text cannot hold", {what}));
  }
  if (!isValidUtf8(text)) {
    throw SqlNameError(translate("{1} is not UTF-8, which SQL text must be", {what}));
  }
}

// Only the enclosing quote character is doubled; everything else passes byte for byte. With quote
// ", the text a"b' becomes "a""b'", and empty text becomes two quotes.
std::string quoted(std::string_view text, char quote) {
  std::string out(1, quote);
  for (char c : text) {
    out.push_back(c);
    if (c == quote) out.push_back(quote);
  }
  out.push_back(quote);
  return out;
}

}  // namespace

std::string_view dialectName(SqlDialect dialect) {
  return dialect == SqlDialect::kPostgresql ? "postgresql" : "sqlite";
}

// Any role other than "table" is reported as a column. Length is not checked here: names that
// PostgreSQL would cut to the same bytes are told apart through identifierKey.
std::string quoteIdentifier(std::string_view name, std::string_view what) {
  const bool table = what == "table";
  if (name.empty()) {
    throw SqlNameError(std::string(table ? translate("an empty table name is not SQL")
                                         : translate("an empty column name is not SQL")));
  }
  checkBytes(name, table ? translate("a table name") : translate("a column name"));
  return quoted(name, '"');
}

std::string quoteLiteral(std::string_view value) {
  checkBytes(value, translate("a value"));
  return quoted(value, '\'');
}

std::string identifierKey(std::string_view name, SqlDialect dialect) {
  std::string key(name);
  if (dialect == SqlDialect::kSqlite) {
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
  }
  // PostgreSQL's key is a prefix, so two long names that differ only after the cut share one key.
  if (key.size() <= kPostgresqlNameBytes) return key;
  // Cut before a continuation byte's character, never inside it.
  std::size_t end = kPostgresqlNameBytes;
  while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;
  // With 62 ASCII bytes followed by a two-byte character, key[63] is that character's second byte,
  // so end steps back to 62 and the whole character goes.
  key.resize(end);
  return key;
}

bool isSystemColumn(std::string_view name, SqlDialect dialect) {
  if (dialect != SqlDialect::kPostgresql) return false;
  constexpr std::array<std::string_view, 6> kSystem = {"tableoid", "xmin", "cmin",
                                                       "xmax",     "cmax", "ctid"};
  // For PostgreSQL the key keeps case, so "xmin" matches and "XMIN" does not.
  std::string key = identifierKey(name, dialect);
  for (std::string_view system : kSystem) {
    if (key == system) return true;
  }
  return false;
}

bool isReservedTable(std::string_view name, SqlDialect dialect) {
  // The key is already folded, so "SQLite_x" is caught; only a prefix counts, so "my_sqlite_x" is
  // not.
  return dialect == SqlDialect::kSqlite && identifierKey(name, dialect).starts_with("sqlite_");
}

}  // namespace lossless
