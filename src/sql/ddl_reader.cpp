// Reading CREATE TABLE statements into tables with their keys.
#include "sql/ddl_reader.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "i18n/translate.hpp"

namespace lossless {

namespace {

// Turns SQL text into tables with their columns and candidate keys, and such tables into lines of
// schemas and dependencies. For readDdl, Lexer cuts the text into tokens, statements splits them
// at ";", and one Reader takes the statements in order, since an ALTER TABLE or a unique index
// finds only tables created before it. Names are compared through identifierKey, while keys are
// held as positions in a table's columns. Statements that make neither a table nor a key are
// passed over; syntax the reader refuses is thrown as a DdlError. ddlInputText then writes the
// tables out as text.
enum class TokenKind { kWord, kQuoted, kLiteral, kNumber, kSymbol };

// The kind keeps a quoted "primary" from acting as a keyword and a literal ';' from ending a
// statement, as the quotes are gone from text. The line is where the token begins, even when a
// literal runs over several lines.
struct Token {
  TokenKind kind;
  std::string text;  // a word as written; a quoted name or literal without its quotes
  std::size_t line;
};

// Bytes from 0x80 up count as letters, so a UTF-8 name stays in one piece without being decoded.
// Digits and "$" may follow but not begin a word: "a1$" is one word, "1a" is not.
bool wordByte(char c, bool first) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x80 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return !first && ((c >= '0' && c <= '9') || c == '$');
}

// Folds ASCII only and leaves the bytes of UTF-8 sequences alone, independent of the locale.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

class Lexer {
 public:
  Lexer(std::string_view text, SqlDialect dialect) : text_(text), dialect_(dialect) {
    // The bytes of a byte order mark pass wordByte, so left in place they would join the first
    // keyword and CREATE would not be recognised.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
  }

  std::vector<Token> tokens() {
    std::vector<Token> out;
    while (skipSpace()) out.push_back(next());
    return out;
  }

 private:
  // Skips blanks and comments; false at the end.
  bool skipSpace() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (text_.substr(at_, 2) == "--") {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else if (text_.substr(at_, 2) == "/*") {
        std::size_t start = line_;
        std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos)
          throw DdlError(start, std::string(translate("a comment \"/*\" is not closed")));
        countLines(at_, end + 2);
        at_ = end + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  // Catches line_ up over a stretch that was jumped with find rather than walked byte by byte.
  // Whatever moves at_ past a line end has to count it, or later messages name the wrong line.
  void countLines(std::size_t from, std::size_t to) {
    line_ +=
        static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(from),
                                            text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
  }

  // A quoted run from at_ (its opening quote) to close, the close doubled inside; what names it
  // in the message (translated).
  std::string quoted(char close, std::string_view what) {
    // Kept for the message: an unclosed quote runs to the end of the text, and the line where it
    // opened is the useful one.
    std::size_t start = line_;
    std::string out;
    std::size_t i = at_ + 1;
    for (;;) {
      if (i >= text_.size())
        throw DdlError(start, translate("{1} is not closed", {translate(what)}));
      char c = text_[i];
      if (c == close) {
        // A doubled close stands for one such character: 'it''s' gives it's. "]" has no doubled
        // form here, so a bracketed name ends at the first one.
        if (close != ']' && i + 1 < text_.size() && text_[i + 1] == close) {
          out.push_back(c);
          i += 2;
          continue;
        }
        break;
      }
      if (c == '\n') ++line_;
      out.push_back(c);
      ++i;
    }
    at_ = i + 1;
    return out;
  }

  // PostgreSQL's $tag$...$tag$ literal, from at_; nothing when "$" starts none.
  std::optional<Token> dollarQuoted() {
    std::size_t end = at_ + 1;
    while (end < text_.size() && wordByte(text_[end], end == at_ + 1) && text_[end] != '$') ++end;
    // The tag may be empty, as in "$$". A digit cannot begin it, so "$1" stops here with at_
    // unmoved and next reads the "$" as a symbol.
    if (end >= text_.size() || text_[end] != '$') return std::nullopt;
    std::string_view tag = text_.substr(at_, end + 1 - at_);
    // The whole tag with both its "$" is looked for, so a body between "$f$" and "$f$" may itself
    // hold "$$", quotes or ";".
    std::size_t close = text_.find(tag, end + 1);
    if (close == std::string_view::npos)
      throw DdlError(line_, translate("a literal {1} is not closed", {tag}));
    Token token{TokenKind::kLiteral, std::string(text_.substr(end + 1, close - end - 1)), line_};
    countLines(at_, close);
    at_ = close + tag.size();
    return token;
  }

  // Reads one token from at_, and relies on skipSpace having just returned true: at_ is then
  // inside the text and at neither a blank nor a comment. Each path moves at_ forward, which ends
  // the loop in tokens.
  Token next() {
    char c = text_[at_];
    // Taken before quoted runs, because that advances line_ over the line ends inside the quotes.
    std::size_t line = line_;
    if (c == '"') return {TokenKind::kQuoted, quoted('"', translatable("a quoted name")), line};
    if (c == '\'') return {TokenKind::kLiteral, quoted('\'', translatable("a literal")), line};
    if (dialect_ == SqlDialect::kPostgresql && c == '$') {
      if (std::optional<Token> body = dollarQuoted()) return *body;
    }
    if (dialect_ == SqlDialect::kSqlite && c == '`') {
      return {TokenKind::kQuoted, quoted('`', translatable("a quoted name")), line};
    }
    if (dialect_ == SqlDialect::kSqlite && c == '[') {
      return {TokenKind::kQuoted, quoted(']', translatable("a quoted name")), line};
    }
    if (wordByte(c, true)) {
      std::size_t start = at_;
      while (at_ < text_.size() && wordByte(text_[at_], false)) ++at_;
      return {TokenKind::kWord, std::string(text_.substr(start, at_ - start)), line};
    }
    if (c >= '0' && c <= '9') {
      std::size_t start = at_;
      while (at_ < text_.size() && (wordByte(text_[at_], false) || text_[at_] == '.')) ++at_;
      return {TokenKind::kNumber, std::string(text_.substr(start, at_ - start)), line};
    }
    // Any other byte is a symbol of its own, so an operator such as "<=" arrives as two tokens.
    // seesSymbol relies on this when it compares just the first character.
    ++at_;
    return {TokenKind::kSymbol, std::string(1, c), line};
  }

  std::string_view text_;
  SqlDialect dialect_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

// One statement's tokens, read from the front.
class Statement {
 public:
  Statement(std::vector<Token> tokens, std::size_t line, SqlDialect dialect)
      : tokens_(std::move(tokens)), line_(line), dialect_(dialect) {}

  bool done() const { return at_ >= tokens_.size(); }
  std::size_t line() const {
    // At the end the last token's line serves, so a message about something missing points to
    // where the statement stops.
    return done() ? (tokens_.empty() ? line_ : tokens_.back().line) : tokens_[at_].line;
  }
  // Null past the end, which callers have to check unless they have already ruled out done.
  const Token* peek(std::size_t ahead = 0) const {
    return at_ + ahead < tokens_.size() ? &tokens_[at_ + ahead] : nullptr;
  }
  // Whether the next token is the keyword (a word in any case).
  bool sees(std::string_view keyword, std::size_t ahead = 0) const {
    // The keyword must be given in lower case, as only the token's text is folded. A quoted name
    // never matches, so a column may be called "primary" when quoted.
    const Token* token = peek(ahead);
    return token != nullptr && token->kind == TokenKind::kWord && lower(token->text) == keyword;
  }
  bool seesSymbol(char symbol) const {
    const Token* token = peek();
    return token != nullptr && token->kind == TokenKind::kSymbol && token->text[0] == symbol;
  }
  bool accept(std::string_view keyword) {
    if (!sees(keyword)) return false;
    ++at_;
    return true;
  }
  // where says where the symbol belongs (translated in the message).
  void expectSymbol(char symbol, std::string_view where) {
    if (!seesSymbol(symbol)) {
      fail(translate(
          "\"{1}\" expected {2}{3}",
          {std::string_view(&symbol, 1), where.empty() ? where : translate(where), found()}));
    }
    ++at_;
  }
  // A name: a word as the dialect folds it, or a quoted name as it is; what names it in the
  // message (translated).
  std::string name(std::string_view what) {
    const Token* token = peek();
    if (token == nullptr ||
        (token->kind != TokenKind::kWord && token->kind != TokenKind::kQuoted)) {
      fail(translate("{1} expected{2}", {translate(what), found()}));
    }
    ++at_;
    // Quoted names keep their case in both dialects. An unquoted Foo becomes foo for PostgreSQL
    // and stays Foo for SQLite.
    if (token->kind == TokenKind::kQuoted) return token->text;
    return dialect_ == SqlDialect::kPostgresql ? lower(token->text) : token->text;
  }
  // A name, perhaps after "schema.": the last part.
  std::string qualifiedName(std::string_view what) {
    std::string out = name(what);
    while (seesSymbol('.')) {
      ++at_;
      out = name(what);
    }
    return out;
  }
  // Skips one token, or a whole parenthesised group.
  void skip() {
    // Taking a group whole hides its commas from the callers' loops: in numeric(10,2) the "," does
    // not end the column.
    if (seesSymbol('(')) {
      skipGroup();
    } else {
      ++at_;
    }
  }
  // Skips a parenthesised group from its "(".
  void skipGroup() {
    // Must start at a "(", which brings depth to 1 before any ")" can lower it. For "(a (b) c)"
    // depth runs 1, 2, 1, 0, and the last ")" is consumed too.
    std::size_t depth = 0;
    do {
      if (done()) fail(std::string(translate("\")\" expected")));
      if (seesSymbol('(')) ++depth;
      if (seesSymbol(')')) --depth;
      ++at_;
    } while (depth > 0);
  }
  [[noreturn]] void fail(const std::string& message) const { throw DdlError(line(), message); }
  std::string found() const {
    const Token* token = peek();
    if (token == nullptr) return std::string(translate(", found the end of the statement"));
    return translate(", found '{1}'", {token->text});
  }

 private:
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  std::size_t line_;
  SqlDialect dialect_;
};

// The statements of the tokens, split at ";" outside parentheses.
std::vector<Statement> statements(std::vector<Token> tokens, SqlDialect dialect,
                                  std::size_t lastLine) {
  std::vector<Statement> out;
  std::vector<Token> current;
  std::size_t depth = 0;
  for (Token& token : tokens) {
    // Parentheses are checked over the whole text, including statements that Reader will pass
    // over. Each Statement therefore holds balanced groups, which the skipping loops build on.
    if (token.kind == TokenKind::kSymbol && token.text == "(") ++depth;
    if (token.kind == TokenKind::kSymbol && token.text == ")") {
      if (depth == 0) throw DdlError(token.line, std::string(translate("\")\" without its \"(\"")));
      --depth;
    }
    if (token.kind == TokenKind::kSymbol && token.text == ";" && depth == 0) {
      std::size_t line = token.line;
      // Empty statements, as between ";;", are dropped, so a Statement from here has at least one
      // token.
      if (!current.empty()) out.emplace_back(std::move(current), line, dialect);
      current.clear();
      continue;
    }
    current.push_back(std::move(token));
  }
  // The open "(" has also kept later ";" from splitting, so the place of the fault is not known
  // and the last line is given.
  if (depth > 0)
    throw DdlError(lastLine, std::string(translate("\"(\" not closed by \")\" at the end")));
  if (!current.empty()) out.emplace_back(std::move(current), lastLine, dialect);
  return out;
}

// A key's column names as written, and its line.
using NamedKey = std::pair<std::vector<std::string>, std::size_t>;

// Collects tables over all statements, so a single Reader must see the whole text. Each read
// either adds a table, adds a key to an earlier one, or leaves the state as it was.
class Reader {
 public:
  explicit Reader(SqlDialect dialect) : dialect_(dialect) {}

  void read(Statement& statement) {
    if (!statement.accept("create")) {
      if (statement.accept("alter")) alter(statement);
      return;
    }
    if (statement.sees("unique")) {
      statement.accept("unique");
      if (statement.accept("index")) uniqueIndex(statement);
      return;
    }
    // CREATE [OR REPLACE] [GLOBAL|LOCAL] [TEMP|TEMPORARY|UNLOGGED] TABLE
    for (std::string_view word : {"global", "local", "temp", "temporary", "unlogged"}) {
      statement.accept(word);
    }
    if (!statement.accept("table")) return;
    create(statement);
  }

  std::vector<DdlTable> tables() && { return std::move(tables_); }

 private:
  // A table read so far, by its name as the dialect compares names; nothing when none has it.
  std::optional<std::size_t> find(const std::string& name) const {
    auto at = tableAt_.find(identifierKey(name, dialect_));
    if (at == tableAt_.end()) return std::nullopt;
    return at->second;
  }

  void create(Statement& statement) {
    if (statement.sees("if") && statement.sees("not", 1) && statement.sees("exists", 2)) {
      statement.accept("if");
      statement.accept("not");
      statement.accept("exists");
    }
    DdlTable table;
    // The map was moved from at the end of the previous create, or left half filled if that one
    // threw, so it is emptied before use.
    columns_.clear();
    table.name = statement.qualifiedName(translatable("a table name"));
    // Also refused after IF NOT EXISTS, whose words are accepted but change nothing.
    if (find(table.name))
      statement.fail(translate("the table '{1}' is created twice", {table.name}));
    if (statement.sees("as"))
      statement.fail(std::string(
          translate("CREATE TABLE ... AS takes its columns from a query, which is not read")));
    statement.expectSymbol('(', translatable("after the table name"));
    std::vector<NamedKey> keys;
    std::optional<NamedKey> primary;
    for (bool first = true;; first = false) {
      // A ")" at the start of a round means either an empty list or a "," with nothing after it;
      // first tells the two apart.
      if (statement.seesSymbol(')')) {
        if (first) statement.fail(translate("the table '{1}' has no column", {table.name}));
        statement.fail(std::string(translate("a column or constraint expected after \",\"")));
      }
      element(statement, table, keys, primary);
      if (statement.seesSymbol(',')) {
        statement.expectSymbol(',', "");
        continue;
      }
      statement.expectSymbol(')', translatable("after a column or constraint"));
      break;
    }
    // What follows the list (WITHOUT ROWID, STRICT, WITH (...), PARTITION BY ...) says nothing
    // of the keys; inherited columns would be missed.
    while (!statement.done()) {
      if (statement.sees("inherits"))
        statement.fail(
            std::string(translate("INHERITS takes columns from another table, which is not read")));
      statement.skip();
    }
    // The table is entered only once its whole list has been read. tables_, columnsOf_ and keysOf_
    // grow together, so the index stored here is valid in all three.
    tableAt_.emplace(identifierKey(table.name, dialect_), tables_.size());
    tables_.push_back(std::move(table));
    columnsOf_.push_back(std::move(columns_));
    keysOf_.emplace_back();
    const std::size_t added = tables_.size() - 1;
    // Keys wait until all columns are known, since a constraint may stand before a column it
    // names. The primary key goes in first, so a UNIQUE over the same columns is then dropped as a
    // repeat.
    if (primary) addKey(added, primary->first, primary->second, true);
    for (auto& [names, at] : keys) addKey(added, names, at, false);
  }

  // A column or a table constraint, up to the "," or ")" that ends it.
  void element(Statement& statement, DdlTable& table, std::vector<NamedKey>& keys,
               std::optional<NamedKey>& primary) {
    std::size_t line = statement.line();
    const bool constraint = statement.sees("constraint") || statement.sees("primary") ||
                            statement.sees("unique") || statement.sees("check") ||
                            statement.sees("foreign") || statement.sees("exclude");
    if (constraint) {
      if (statement.accept("constraint")) statement.name(translatable("a constraint name"));
      if (statement.accept("primary")) {
        if (!statement.accept("key"))
          statement.fail(translate("KEY expected after PRIMARY{1}", {statement.found()}));
        setPrimary(primary, columnNames(statement), line);
      } else if (statement.accept("unique")) {
        keys.emplace_back(columnNames(statement), line);
      }
      // CHECK, FOREIGN KEY and EXCLUDE say nothing about keys and are skipped here whole, as is
      // whatever trails a key, up to the "," or ")" that create expects next.
      skipRest(statement);
      return;
    }
    if (statement.sees("like"))
      statement.fail(
          std::string(translate("LIKE takes the columns of another table, which is not read")));
    std::string column = statement.name(translatable("a column name"));
    // The size before the push is the position the column is about to get; addKey later turns
    // names into these positions.
    if (!columns_.emplace(identifierKey(column, dialect_), table.columns.size()).second) {
      statement.fail(translate("the column '{1}' of '{2}' is defined twice", {column, table.name}));
    }
    table.columns.push_back(column);
    // Type, default and other constraints are passed over token by token, looking only for PRIMARY
    // KEY and UNIQUE. Both words are required for the primary key, and either kind makes a key of
    // this one column.
    while (!statement.done() && !statement.seesSymbol(',') && !statement.seesSymbol(')')) {
      if (statement.sees("primary") && statement.sees("key", 1)) {
        statement.accept("primary");
        statement.accept("key");
        setPrimary(primary, {column}, line);
      } else if (statement.accept("unique")) {
        keys.push_back({{column}, line});
      } else {
        statement.skip();
      }
    }
  }

  void setPrimary(std::optional<NamedKey>& primary, std::vector<std::string> names,
                  std::size_t line) {
    // Covers a column's own PRIMARY KEY together with a table constraint, as both come through
    // here. The line is passed in because the statement has already moved on.
    if (primary) throw DdlError(line, std::string(translate("a second PRIMARY KEY in one table")));
    primary = NamedKey(std::move(names), line);
  }

  // "( name [COLLATE c] [ASC|DESC], ... )" after any words before it (NULLS NOT DISTINCT).
  std::vector<std::string> columnNames(Statement& statement) {
    while (!statement.done() && !statement.seesSymbol('(') && !statement.seesSymbol(',') &&
           !statement.seesSymbol(')')) {
      statement.skip();
    }
    statement.expectSymbol('(', translatable("before the key's columns"));
    std::vector<std::string> names;
    for (;;) {
      names.push_back(statement.name(translatable("a column name")));
      // Only bare words may follow a column name. In "(lower(email))" the name is read as lower,
      // then the "(" is no word and fail throws, which uniqueIndex uses to recognise an
      // expression.
      while (!statement.done() && !statement.seesSymbol(',') && !statement.seesSymbol(')')) {
        const Token* token = statement.peek();
        if (token->kind != TokenKind::kWord)
          statement.fail(translate("a key names columns only{1}", {statement.found()}));
        statement.skip();
      }
      if (statement.seesSymbol(')')) break;
      statement.expectSymbol(',', translatable("between the key's columns"));
    }
    statement.expectSymbol(')', translatable("after the key's columns"));
    return names;
  }

  void skipRest(Statement& statement) {
    while (!statement.done() && !statement.seesSymbol(',') && !statement.seesSymbol(')')) {
      statement.skip();
    }
  }

  // Adds a key to table t (the primary key first), once.
  void addKey(std::size_t t, const std::vector<std::string>& names, std::size_t line,
              bool primary) {
    DdlTable& table = tables_[t];
    const std::map<std::string, std::size_t>& columns = columnsOf_[t];
    std::vector<std::size_t> key;
    for (const std::string& name : names) {
      auto at = columns.find(identifierKey(name, dialect_));
      if (at == columns.end()) {
        throw DdlError(line, translate("the key names '{1}', which is not a column of '{2}'",
                                       {name, table.name}));
      }
      key.push_back(at->second);
    }
    // Sorted and without repeats, a key is a set of columns: UNIQUE (b, a) and UNIQUE (a, b) both
    // become {0, 1} and count once.
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    std::set<std::vector<std::size_t>>& seen = keysOf_[t];
    if (primary) {
      if (table.hasPrimaryKey) {
        throw DdlError(line, translate("a second PRIMARY KEY for '{1}'", {table.name}));
      }
      // The same columns were already a UNIQUE key, as when ALTER TABLE adds the primary key
      // later. The old entry goes, so that the key stands once, at the front.
      if (seen.count(key) != 0)
        table.keys.erase(std::find(table.keys.begin(), table.keys.end(), key));
      seen.insert(key);
      table.keys.insert(table.keys.begin(), std::move(key));
      table.hasPrimaryKey = true;
    } else if (seen.insert(key).second) {
      table.keys.push_back(std::move(key));
    }
  }

  // ALTER TABLE [ONLY] [IF EXISTS] name ADD [CONSTRAINT c] PRIMARY KEY|UNIQUE (...)
  void alter(Statement& statement) {
    if (!statement.accept("table")) return;
    if (statement.sees("if") && statement.sees("exists", 1)) {
      statement.accept("if");
      statement.accept("exists");
    }
    statement.accept("only");
    std::size_t line = statement.line();
    std::string name = statement.qualifiedName(translatable("a table name"));
    if (!statement.accept("add")) return;
    if (statement.accept("constraint")) statement.name(translatable("a constraint name"));
    // Decided before the table is looked up, so an ALTER TABLE that adds a column or a foreign key
    // may name a table that was never created here.
    const bool primary = statement.sees("primary") && statement.sees("key", 1);
    if (!primary && !statement.sees("unique")) return;
    std::optional<std::size_t> table = find(name);
    if (!table)
      throw DdlError(
          line, translate("ALTER TABLE of '{1}', which no CREATE TABLE before it made", {name}));
    // Only the words that are really next are consumed: PRIMARY KEY takes the first two calls,
    // UNIQUE the third.
    statement.accept("primary");
    statement.accept("key");
    statement.accept("unique");
    addKey(*table, columnNames(statement), line, primary);
  }

  // CREATE UNIQUE INDEX [CONCURRENTLY] [IF NOT EXISTS] [name] ON [ONLY] table [USING m] (...):
  // a key when every part is a column.
  void uniqueIndex(Statement& statement) {
    while (!statement.done() && !statement.sees("on")) statement.skip();
    if (!statement.accept("on")) return;
    statement.accept("only");
    std::size_t line = statement.line();
    std::string name = statement.qualifiedName(translatable("a table name"));
    if (statement.accept("using")) statement.name(translatable("an index method"));
    std::vector<std::string> names;
    try {
      names = columnNames(statement);
    } catch (const DdlError&) {
      return;  // an index on expressions is no key of columns
    }
    if (statement.accept("where")) return;  // a partial index is no key of the table
    // Looked up last, so that an index already ruled out as a key raises no error over an unknown
    // table.
    std::optional<std::size_t> table = find(name);
    if (!table)
      throw DdlError(line,
                     translate("an index on '{1}', which no CREATE TABLE before it made", {name}));
    addKey(*table, names, line, false);
  }

  SqlDialect dialect_;
  std::vector<DdlTable> tables_;
  std::map<std::string, std::size_t> tableAt_;  // by the dialect's key of the name
  // Per table, its columns by the dialect's key, and its keys so far.
  std::vector<std::map<std::string, std::size_t>> columnsOf_;
  std::vector<std::set<std::vector<std::size_t>>> keysOf_;
  std::map<std::string, std::size_t> columns_;  // of the table being created
};

void checkInputName(const std::string& name, const std::string& table) {
  std::string_view problem;
  if (name.empty()) problem = translatable("is empty");
  if (name.find(',') != std::string::npos) problem = translatable("holds \",\"");
  if (name.find("->") != std::string::npos) problem = translatable("holds \"->\"");
  if (name.find_first_of("\r\n") != std::string::npos) problem = translatable("holds a line end");
  if (problem.empty()) return;
  throw DdlError(0, translate("the column '{1}' of '{2}' {3}, which a decomposition's names cannot",
                              {name, table, translate(problem)}));
}

void appendNames(std::string& out, const DdlTable& table, const std::vector<std::size_t>& at) {
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(table.columns[at[i]]);
  }
}

}  // namespace

std::vector<DdlTable> readDdl(std::string_view text, SqlDialect dialect) {
  Lexer lexer(text, dialect);
  std::vector<Token> tokens = lexer.tokens();
  std::size_t lastLine = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  Reader reader(dialect);
  for (Statement& statement : statements(std::move(tokens), dialect, lastLine)) {
    reader.read(statement);
  }
  std::vector<DdlTable> tables = std::move(reader).tables();
  if (tables.empty()) throw DdlError(lastLine, std::string(translate("no CREATE TABLE statement")));
  // A column is one name in every table, as the dialect compares names: its first spelling.
  std::map<std::string, std::string> spelling;
  for (DdlTable& table : tables) {
    for (std::string& column : table.columns) {
      // emplace keeps the entry already there, so a later table takes over the first table's
      // spelling. Keys need no change, as they hold positions and not names.
      column = spelling.emplace(identifierKey(column, dialect), column).first->second;
    }
  }
  return tables;
}

// Writes one line of columns per table, then after a blank line one dependency per key, from the
// key to the other columns. A table id,name,email with keys {0} and {2} gives "id,name,email",
// then "id->name,email" and "email->id,name".
std::string ddlInputText(const std::vector<DdlTable>& tables) {
  std::string schemas;
  std::string dependencies;
  for (const DdlTable& table : tables) {
    std::vector<std::size_t> all(table.columns.size());
    for (std::size_t c = 0; c < all.size(); ++c) {
      all[c] = c;
      checkInputName(table.columns[c], table.name);
    }
    appendNames(schemas, table, all);
    schemas.push_back('\n');
    for (const std::vector<std::size_t>& key : table.keys) {
      std::vector<bool> inKey(all.size(), false);
      for (std::size_t c : key) inKey[c] = true;
      std::vector<std::size_t> rest;
      for (std::size_t c : all) {
        if (!inKey[c]) rest.push_back(c);
      }
      // A key over all columns determines nothing further, and its right side would be empty.
      if (rest.empty()) continue;
      appendNames(dependencies, table, key);
      dependencies.append("->");
      appendNames(dependencies, table, rest);
      dependencies.push_back('\n');
    }
  }
  // Without dependencies the blank line is left out as well.
  if (dependencies.empty()) return schemas;
  return schemas + "\n" + dependencies;
}

}  // namespace lossless
