// Metanome's result files: in sections with column ids, and in JSON lines.
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "input/profile_formats.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Two readers turn Metanome results into ProfileBuilder::add calls, one for each dependency. The
// sections reader walks the lines as a state machine: column lines fill a map from id to name, and
// result lines look their ids up in it, so a column has to be listed before a result uses it. The
// JSON reader parses each line on its own, and a SAX handler collects the names by their place in
// the object. Both pass views into strings they own, which have to stay unchanged until add
// returns.
enum class Section { None, Tables, Columns, Results };

// The column ids of a result side ("1,3"), as names.
void namesOfIds(std::string_view ids, const std::unordered_map<std::string, std::string>& columns,
                std::size_t line, std::vector<std::string_view>& names) {
  names.clear();
  std::string key;
  while (!ids.empty()) {
    key.assign(trimSpaces(nextToken(ids)));
    auto found = columns.find(key);
    if (found == columns.end()) {
      throw ProfileError(line, "the column id \"" + key + "\" is not listed under # COLUMN");
    }
    // The view points into the map's own string, so columns has to outlive names. With 1 = A and 3
    // = C, the ids "1,3" give A, C.
    names.push_back(found->second);
  }
}

// What the SAX parser is inside of, by the member keys that lead there.
enum class Key { Other, Type, Determinant, Dependant, ColumnIdentifiers, ColumnIdentifier };

Key keyOf(std::string_view key) {
  if (key == "type") return Key::Type;
  if (key == "determinant") return Key::Determinant;
  if (key == "dependant") return Key::Dependant;
  if (key == "columnIdentifiers") return Key::ColumnIdentifiers;
  if (key == "columnIdentifier") return Key::ColumnIdentifier;
  return Key::Other;
}

// One result object, read as the parser walks it: no document is built, so a million lines
// cost no more than their names.
class ResultReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string type;
  std::vector<std::string> lhs, rhs;
  // Kept apart from lhs being empty: a determinant without columns is accepted, a missing one is
  // refused.
  bool sawDeterminant = false;
  bool sawDependant = false;
  bool dependantIsList = false;  // the dependant has columnIdentifiers: multivalued
  // Set by parse_error and not reset by clear(), so the caller empties it before each line.
  std::string error;

  void clear() {
    type.clear();
    lhs.clear();
    rhs.clear();
    sawDeterminant = sawDependant = dependantIsList = false;
    path_.clear();
    key_ = Key::Other;
  }

  // Returning true keeps the parser going; values that are not strings give no names and are
  // passed over.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  // The place decides the side. For "A" in
  // {"determinant":{"columnIdentifiers":[{"columnIdentifier":"A"}]}} path_ is Other, Determinant,
  // ColumnIdentifiers, ColumnIdentifiers, so path_[1] sends it to lhs. A type counts only directly
  // in the outer object.
  bool string(string_t& value) override {
    if (path_.size() == 1 && key_ == Key::Type) type = value;
    if (key_ == Key::ColumnIdentifier && path_.size() >= 2) {
      if (path_[1] == Key::Determinant) lhs.push_back(value);
      if (path_[1] == Key::Dependant) rhs.push_back(value);
    }
    return true;
  }
  bool start_object(std::size_t) override { return open(); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool key(string_t& value) override {
    key_ = keyOf(value);
    if (path_.size() == 1 && key_ == Key::Determinant) sawDeterminant = true;
    if (path_.size() == 1 && key_ == Key::Dependant) sawDependant = true;
    if (path_.size() == 2 && path_[1] == Key::Dependant && key_ == Key::ColumnIdentifiers) {
      dependantIsList = true;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    error = "not JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  bool open() {
    // The outermost value must be an object; its place in the path is taken by Other.
    path_.push_back(path_.empty() ? Key::Other : key_);
    return true;
  }
  bool close() {
    if (!path_.empty()) path_.pop_back();
    return true;
  }

  // One entry for each open object or array: the key it was found under. Elements of an array take
  // the array's key.
  std::vector<Key> path_;
  Key key_ = Key::Other;
};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

void readMetanomeSections(std::string_view text, ProfileBuilder& out) {
  ProfileLines lines(text);
  std::string_view line;
  Section section = Section::None;
  std::unordered_map<std::string, std::string> columns;  // id -> name
  std::vector<std::string_view> lhs, rhs;
  while (lines.next(line)) {
    const std::size_t number = lines.number();
    std::string_view trimmed = trimSpaces(line);
    if (trimmed.starts_with('#')) {
      if (trimmed == "# TABLES") {
        section = Section::Tables;
      } else if (trimmed == "# COLUMN" || trimmed == "# COLUMNS") {
        section = Section::Columns;
      } else if (trimmed == "# RESULTS") {
        section = Section::Results;
      } else {
        throw ProfileError(number, "an unknown section \"" + std::string(trimmed) +
                                       "\" (known: # TABLES, # COLUMN, # RESULTS)");
      }
      continue;
    }
    switch (section) {
      case Section::None:
        throw ProfileError(number, "a line before the first section");
      case Section::Tables:
        // Looks at the untrimmed line, since trimming would drop a tab at its end. Table lines are
        // checked for shape only; nothing of them is kept.
        if (line.find('\t') == std::string_view::npos) {
          throw ProfileError(number, "a table line without a tab before its id");
        }
        break;
      case Section::Columns: {
        // The last tab and the first dot bound the name, so it may hold both characters itself: in
        // "1.Zip.Code", tab, "3" the dot is at 1 and the tab at 10, which leaves the 8 characters
        // "Zip.Code". A dot after the tab is refused, as the length would wrap around.
        std::size_t tab = line.rfind('\t');
        std::size_t dot = line.find('.');
        if (tab == std::string_view::npos || dot == std::string_view::npos || dot > tab) {
          throw ProfileError(
              number, "a column line that is not <table id>.<column name>, a tab, <column id>");
        }
        // Trimmed like the keys in namesOfIds, or the lookup would miss it.
        std::string id(trimSpaces(line.substr(tab + 1)));
        if (id.empty()) throw ProfileError(number, "a column line without a column id");
        // The table id is dropped, so a column id has to be unique over all tables.
        if (!columns.emplace(id, std::string(line.substr(dot + 1, tab - dot - 1))).second) {
          throw ProfileError(number, "the column id \"" + id + "\" is listed twice");
        }
        break;
      }
      case Section::Results: {
        DependencyText parts = splitAtArrow(trimmed);
        if (parts.lhs.size() == trimmed.size()) {
          throw ProfileError(number, "a result line without \"->\"");
        }
        // In "1->>2" the right side begins with the second ">", which marks the dependency as
        // multivalued and has to go before the ids are read.
        bool multivalued = parts.rhs.starts_with('>');
        if (multivalued) parts.rhs.remove_prefix(1);
        namesOfIds(parts.lhs, columns, number, lhs);
        namesOfIds(parts.rhs, columns, number, rhs);
        out.add(number, lhs, rhs, multivalued);
        break;
      }
    }
  }
}

void readMetanomeJson(std::string_view text, ProfileBuilder& out) {
  ProfileLines lines(text);
  std::string_view line;
  ResultReader result;
  std::vector<std::string_view> lhs, rhs;
  while (lines.next(line)) {
    const std::size_t number = lines.number();
    result.clear();
    result.error.clear();
    std::string_view trimmed = trimSpaces(line);
    // The reader's path positions count from an outermost object, so other JSON values are turned
    // away first.
    if (!trimmed.starts_with('{')) throw ProfileError(number, "a line that is not a JSON object");
    if (!nlohmann::json::sax_parse(trimmed.begin(), trimmed.end(), &result)) {
      throw ProfileError(number, "a line that is " + (result.error.empty() ? std::string("not JSON")
                                                                           : result.error));
    }
    // A list as dependant makes the result multivalued even when the type is missing or says
    // FunctionalDependency.
    bool multivalued = contains(result.type, "Multivalued") || result.dependantIsList;
    bool functional = result.type.empty() || result.type == "FunctionalDependency";
    if (!multivalued && !functional) {
      throw ProfileError(number, "a result of type \"" + result.type + "\", not a dependency");
    }
    // An empty lhs passes: it gives a dependency with nothing on the left.
    if (!result.sawDeterminant || !result.sawDependant || result.rhs.empty()) {
      throw ProfileError(number, "a result without determinant and dependant columns");
    }
    // Views into result's strings, good until clear() on the next line; add copies the names.
    lhs.assign(result.lhs.begin(), result.lhs.end());
    rhs.assign(result.rhs.begin(), result.rhs.end());
    out.add(number, lhs, rhs, multivalued);
  }
}

}  // namespace lossless
