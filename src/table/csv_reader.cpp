// The CSV reader: a scanner of records over the decoded text, then the table.
#include "table/csv_reader.hpp"

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "i18n/translate.hpp"
#include "input/encoding.hpp"

namespace lossless {

namespace {

// Turns the raw bytes of a CSV file into a table whose cells are codes into a list of distinct
// values per column. readCsv drops the mark, gets the text into UTF-8, settles the separator, and
// then pulls records one by one from a RecordScanner, the first record fixing the width. Separator
// detection runs a scanner of its own for each candidate, so it does not move the one that reads
// the table. Malformed text surfaces as a CsvError with a line number; during detection the same
// error only rules a candidate out.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char, 4> kSeparators = {',', ';', '\t', '|'};
constexpr std::size_t kDetectionRecords = 100;

// Records one after another, each as its fields; see the rules in the header.
class RecordScanner {
 public:
  // The scanner keeps a view, so the text must outlive it.
  RecordScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // The next record's fields; false at the end of the text. Throws CsvError.
  bool next(std::vector<std::string>& fields) {
    if (at_ >= text_.size()) return false;
    // Saved before the fields are scanned, because a quoted field may hold line ends and move
    // line_ on.
    recordLine_ = line_;
    std::size_t used = 0;
    for (;;) {
      // The caller's strings are reused from record to record; the vector grows here when needed
      // and is cut to the used length at the end.
      if (used == fields.size()) fields.emplace_back();
      std::string& field = fields[used++];
      field.clear();
      if (at_ < text_.size() && text_[at_] == '"') {
        quoted(field);
      } else {
        plain(field);
      }
      // Checked after the field is read, so text ending in a separator still yields a last empty
      // field: "a," gives "a" and "".
      if (at_ >= text_.size()) break;
      // plain and quoted stop only at the end of the text, a separator or a line end. A CR that is
      // not the separator therefore has its LF behind it, and skipping two bytes stays inside the
      // text.
      char c = text_[at_];
      if (c == separator_) {
        ++at_;
        continue;
      }
      // A line end: LF, or CR LF.
      at_ += c == '\r' ? 2 : 1;
      ++line_;
      break;
    }
    fields.resize(used);
    return true;
  }

  std::size_t recordLine() const { return recordLine_; }

 private:
  // Needs i below the text's size. A CR without an LF after it is ordinary field content.
  bool lineEndAt(std::size_t i) const {
    return text_[i] == '\n' || (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n');
  }

  void plain(std::string& field) {
    std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != separator_ && !lineEndAt(at_)) {
      if (text_[at_] == '"') {
        throw CsvError(
            line_, std::string(translate("a quote inside a field that does not start with one")));
      }
      ++at_;
    }
    field.assign(text_.substr(start, at_ - start));
  }

  void quoted(std::string& field) {
    // line_ moves on with the line ends inside the quotes, so the opening line is kept for the
    // error.
    const std::size_t opened = line_;
    ++at_;
    for (;;) {
      std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos) {
        throw CsvError(opened, std::string(translate("a quote opened here is never closed")));
      }
      std::string_view part = text_.substr(at_, quote - at_);
      // Counting LF alone makes a CR LF inside quotes one line.
      for (char c : part) line_ += c == '\n' ? 1 : 0;
      field.append(part);
      at_ = quote + 1;
      // A second quote right after the first stands for a quote character: "a""b" appends a, then
      // a quote, then b, and gives a"b.
      if (at_ < text_.size() && text_[at_] == '"') {
        field.push_back('"');
        ++at_;
        continue;
      }
      break;
    }
    if (at_ < text_.size() && text_[at_] != separator_ && !lineEndAt(at_)) {
      throw CsvError(
          line_, std::string(translate("text after a closing quote, before the next separator")));
    }
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t recordLine_ = 1;
};

std::string_view withoutMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  return bytes;
}

// How many fields the separator gives every one of the first records; 0 when they differ or
// cannot be read.
std::size_t steadyFieldCount(std::string_view text, char separator) {
  RecordScanner scanner(text, separator);
  std::vector<std::string> fields;
  std::size_t count = 0;
  try {
    // The count is tested before next is called, so no record past the limit is parsed.
    for (std::size_t record = 0; record < kDetectionRecords && scanner.next(fields); ++record) {
      if (record == 0) {
        count = fields.size();
      } else if (fields.size() != count) {
        return 0;
      }
    }
  } catch (const CsvError&) {
    return 0;
  }
  return count;
}

std::string separatorWords(char separator) {
  if (separator == '\t') return std::string(translate("tab"));
  return std::string("\"") + separator + "\"";
}

}  // namespace

char detectSeparator(std::string_view bytes) {
  std::string_view text = withoutMark(bytes);
  char best = ',';
  // Starting at 1 keeps out a candidate that never splits, and the strict comparison leaves a tie
  // with the earlier one. For "a;b;c" followed by "1,5;2;3", the comma gives 1 and then 2 fields,
  // hence 0, while the semicolon gives 3 and wins.
  std::size_t bestCount = 1;
  for (char separator : kSeparators) {
    std::size_t count = steadyFieldCount(text, separator);
    if (count > bestCount) {
      best = separator;
      bestCount = count;
    }
  }
  return best;
}

Table readCsv(std::string_view bytes, const CsvOptions& options) {
  bytes = withoutMark(bytes);
  // Declared outside the branch because text may view it until the last record is read.
  std::string decoded;
  std::string_view text = bytes;
  if (!isValidUtf8(bytes)) {
    decoded = windows1250ToUtf8(bytes);
    text = decoded;
  }
  if (text.empty()) {
    throw CsvError(1, std::string(translate("the file is empty: no header and no row")));
  }
  const char separator = options.separator ? *options.separator : detectSeparator(text);
  RecordScanner scanner(text, separator);
  std::vector<std::string> fields;
  Table table;
  table.nullText = options.nullText;
  table.nullEqual = options.nullEqual;
  // The text is not empty here, so this call yields a record of at least one field.
  scanner.next(fields);
  const std::size_t width = fields.size();
  std::vector<std::unordered_map<std::string, std::uint32_t>> interned(width);
  table.columns.resize(width);
  auto addRow = [&] {
    for (std::size_t column = 0; column < width; ++column) {
      std::string& field = fields[column];
      if (field == options.nullText) {
        table.cells.push_back(Table::kMissingValue);
        continue;
      }
      std::vector<std::string>& values = table.columns[column].values;
      // The code is the list's size before the value is added, so it is also the value's index: x,
      // y, x gives cells 0, 1, 0. The field is moved from only when the value is new.
      auto [it, added] =
          interned[column].try_emplace(std::move(field), static_cast<std::uint32_t>(values.size()));
      if (added) values.push_back(it->first);
      table.cells.push_back(it->second);
    }
    table.rowLines.push_back(scanner.recordLine());
    ++table.rowCount;
  };
  if (options.header) {
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t column = 0; column < width; ++column) {
      table.columns[column].name = fields[column];
    }
    // The names are all stored first, since seen holds views into them.
    for (std::size_t column = 0; column < width; ++column) {
      auto [it, added] = seen.try_emplace(table.columns[column].name, column);
      if (!added) {
        throw CsvError(1, translate("the column name \"{1}\" stands twice: columns {2} and {3}",
                                    {table.columns[column].name, std::to_string(it->second + 1),
                                     std::to_string(column + 1)}));
      }
    }
  } else {
    for (std::size_t column = 0; column < width; ++column) {
      table.columns[column].name = "c" + std::to_string(column + 1);
    }
    // The first record is already in fields and must be added before the loop overwrites it.
    addRow();
  }
  while (scanner.next(fields)) {
    // addRow indexes fields up to width, so this check has to come first. A blank line counts as
    // one empty field: an error in a wider table, a row in a table of one column.
    if (fields.size() != width) {
      std::string count = std::to_string(fields.size());
      std::string wanted = std::to_string(width);
      std::string separatedBy = separatorWords(separator);
      throw CsvError(scanner.recordLine(),
                     options.header
                         ? translatePlural("{1} field where the header has {2} (fields separated "
                                           "by {3})",
                                           "{1} fields where the header has {2} (fields separated "
                                           "by {3})",
                                           fields.size(), {count, wanted, separatedBy})
                         : translatePlural("{1} field where the first row has {2} (fields "
                                           "separated by {3})",
                                           "{1} fields where the first row has {2} (fields "
                                           "separated by {3})",
                                           fields.size(), {count, wanted, separatedBy}));
    }
    addRow();
  }
  return table;
}

}  // namespace lossless
