// The table of --data beside the input files.
#include "cli/data_input.hpp"

#include <unordered_map>
#include <vector>

#include "cli/file_io.hpp"
#include "i18n/translate.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/profile_reader.hpp"
#include "platform/text_file.hpp"
#include "table/csv_reader.hpp"
#include "table/row_join.hpp"

namespace lossless {

namespace {

constexpr std::uint64_t kDefaultWork = 500'000'000;

// A maxWork of 0 selects the default here, not an unlimited run. The bound is handed separately to
// the dependency search and to the join test, so each may spend the full amount.
std::uint64_t workBound(const ExplainOptions& options) {
  return options.maxWork == 0 ? kDefaultWork : options.maxWork;
}

// Why the input format cannot hold a name, as the profiles' names are checked (translated);
// empty when it can.
std::string_view unwritable(const std::string& name) {
  // Only the first reason that applies is reported. These characters are the ones that give a line
  // its structure once names are joined with "," and "->".
  if (name.empty()) return translate("is empty");
  if (name.find(',') != std::string::npos) return translate("holds \",\"");
  if (name.find("->") != std::string::npos) return translate("holds \"->\"");
  if (name.find_first_of("\r\n") != std::string::npos) return translate("holds a line end");
  // On the right of an arrow such a name would change the arrow itself: A and >B would be written
  // A->>B, the spelling of a multivalued dependency.
  if (name.front() == '>') return translate("starts with \">\"");
  return "";
}

// For messages only: with 25 columns and the default limit, the first 20 names are followed by ",
// ...". Text that has to be read back comes from schemaLine, which never shortens.
std::string joinedColumns(const Table& table, std::size_t limit = 20) {
  std::string text;
  for (std::size_t c = 0; c < table.columnCount() && c < limit; ++c) {
    text.append(c == 0 ? "" : ", ").append(table.columns[c].name);
  }
  if (table.columnCount() > limit) text.append(", ...");
  return text;
}

std::string schemaLine(const Table& table) {
  std::string line;
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    line.append(c == 0 ? "" : ",").append(table.columns[c].name);
  }
  return line;
}

// An empty list gives empty text, so a dependency with nothing on its left is written "->B".
std::string namesText(const InputModel& model, NameList names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text.append(i == 0 ? "" : ",").append(model.names.name(names[i]));
  }
  return text;
}

}  // namespace

DataSource loadData(const ExplainOptions& options) {
  return dataSourceOf(readFileBytes(options.data), options.data, options);
}

// Turns CSV bytes into a table, checks that the input syntax can carry its column names, and only
// then searches for dependencies, because the lines built at the end join those names unescaped. A
// CsvError leaves here as a DataError, so callers see one type for a bad table, with file and line
// in its message.
DataSource dataSourceOf(std::string_view csvBytes, const std::string& fileName,
                        const ExplainOptions& options) {
  DataSource source;
  source.file = fileName;
  CsvOptions csv{options.separator, !options.noHeader, options.nullText, options.nullEqual};
  try {
    source.table = readCsv(csvBytes, csv);
  } catch (const CsvError& error) {
    throw DataError(translate("{1}, line {2} (--data): {3}",
                              {fileName, std::to_string(error.line), error.what()}));
  }
  for (std::size_t c = 0; c < source.table.columnCount(); ++c) {
    std::string_view why = unwritable(source.table.columns[c].name);
    if (!why.empty()) {
      throw DataError(
          translate("{1} (--data): the name of column {2} \"{3}\" {4}, which a name of "
                    "the input cannot (--no-header names the columns c1, c2, ...)",
                    {fileName, std::to_string(c + 1), source.table.columns[c].name, why}));
    }
  }
  source.found = discoverDependencies(source.table, workBound(options));
  source.distinctRows = distinctRowCount(source.table);
  // With columns A, B, C, a left side {0, 2} and right side 1 become "A,C->B" and a newline. Each
  // dependency ends its own line, the last one too, which the splitting loop in dataInput relies
  // on.
  for (const FoundDependency& dependency : source.found.dependencies) {
    for (std::size_t i = 0; i < dependency.lhs.size(); ++i) {
      source.lines.append(i == 0 ? "" : ",").append(source.table.columns[dependency.lhs[i]].name);
    }
    source.lines.append("->").append(source.table.columns[dependency.rhs].name).push_back('\n');
  }
  return source;
}

std::string foundInputFile(const DataSource& source) {
  return schemaLine(source.table) + "\n\n" + source.lines;
}

// Fills the report from the table first, then either makes the table the problem or sets an input
// file beside it. The report keeps a pointer to source.table, so source must outlive the returned
// DataInput and stay where it is.
DataInput dataInput(const DataSource& source, std::optional<std::string_view> inputBytes,
                    const std::string& inputName, const ExplainOptions& options) {
  const Table& table = source.table;
  DataInput input;
  DataReport& report = input.report;
  report.file = source.file;
  report.rows = table.rowCount;
  report.distinctRows = source.distinctRows;
  for (const TableColumn& column : table.columns) report.columns.push_back(column.name);
  report.nullText = table.nullText;
  report.nullEqual = table.nullEqual;
  std::size_t count = 0;
  // For "A->B\nB->C\n" the cuts are 0 to 4 and 5 to 9, and at reaches 10, the size. Without the
  // final newline, find would return npos, adding 1 would wrap to 0, and the loop would start
  // over.
  for (std::size_t at = 0; at < source.lines.size(); at = source.lines.find('\n', at) + 1) {
    std::size_t end = source.lines.find('\n', at);
    report.dependencies.push_back(source.lines.substr(at, end - at));
    ++count;
  }
  report.complete = source.found.complete;
  report.completeUpTo = source.found.completeUpTo;
  report.table = &table;
  ProfiledDependencies found;
  found.lines = source.lines;
  found.count = count;
  // With no input file the problem is one schema of all the columns, in the same layout as
  // foundInputFile, and the join test is not run.
  if (!inputBytes) {
    input.text = schemaLine(table) + "\n\n" + source.lines;
    return input;
  }
  std::string text = decodeText(*inputBytes);
  if (!isValidUtf8(text)) text = displayText(text);
  // Must come before readInput, which takes text by move. The explained problem gets the found
  // dependencies, while the model below sees only what the input itself says.
  input.text = withProfiledDependencies(text, found);

  // The input's names against the columns, read byte for byte as the problem is.
  InputModel model = readInput(std::move(text));
  // The keys are views into the table's column names, which stay put for the whole call. If a name
  // occurs twice, emplace keeps the first column.
  std::unordered_map<std::string_view, std::uint32_t> columnOf;
  for (std::uint32_t c = 0; c < table.columnCount(); ++c)
    columnOf.emplace(table.columns[c].name, c);
  std::vector<bool> inSchema(table.columnCount(), false);
  std::string unknown;
  for (NameId id = 0; id < model.names.size(); ++id) {
    std::string_view name = model.names.name(id);
    auto it = columnOf.find(name);
    if (it == columnOf.end()) {
      // Unknown names are gathered instead of stopping at the first, so one message lists them
      // all. Names that stand only in dependencies are checked too.
      unknown.append(unknown.empty() ? "\"" : ", \"").append(name).push_back('"');
    } else if (id < model.columnCount) {
      // Ids from columnCount up belong to names found only in dependencies, and these do not count
      // as held. With columns A, B, C, one schema A,B and the dependency C->A, column C is known
      // but still reported below as outside every schema.
      inSchema[it->second] = true;
    }
  }
  if (!unknown.empty()) {
    throw DataError(
        translate("{1}: not a column of {2}: {3} (its columns: {4}; names must match "
                  "exactly)",
                  {inputName, source.file, unknown, joinedColumns(table)}));
  }
  std::string outside;
  for (std::uint32_t c = 0; c < table.columnCount(); ++c) {
    if (!inSchema[c])
      outside.append(outside.empty() ? "\"" : ", \"").append(table.columns[c].name).push_back('"');
  }
  if (!outside.empty()) {
    throw DataError(translate("{1}: a column of {2} that no schema holds: {3} (the columns are R)",
                              {inputName, source.file, outside}));
  }
  // Maps names to column indices in the order given, dropping repeats. The lookup with at cannot
  // miss, since an unknown name has already thrown above.
  auto columns = [&](NameList names) {
    std::vector<std::uint32_t> list;
    for (NameId id : names) {
      std::uint32_t c = columnOf.at(model.names.name(id));
      if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
    return list;
  };
  std::vector<std::vector<std::uint32_t>> schemas;
  for (const Schema& schema : model.schemas) schemas.push_back(columns(schema.names));
  // The input's own dependencies (the model is of its text alone): those found hold.
  std::vector<ColumnDependency> given;
  for (const FunctionalDependency& dependency : model.dependencies) {
    // A dependency with an empty right side demands nothing of the rows, so it is left out of the
    // test.
    if (dependency.rhs.empty()) continue;
    given.push_back({columns(dependency.lhs), columns(dependency.rhs),
                     namesText(model, dependency.lhs) + "->" + namesText(model, dependency.rhs)});
  }
  report.join = joinOnRows(table, schemas, given, workBound(options));
  return input;
}

}  // namespace lossless
