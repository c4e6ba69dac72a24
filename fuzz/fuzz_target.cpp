// Differential fuzz target: raw bytes through decoding, reading, the tool's chase and the report,
// all in memory, checked against the reference chase, a union-find chase and reordered inputs;
// the lenient reading; lossless-explain's JSON, in both readings, parses and carries the verdicts;
// the bytes read as CREATE TABLE statements, and the SQL written of what was read reads back the
// same; the bytes read as a CSV table, written back and read again, its dependencies found by
// both searches alike. Kept fast: the design checks and the brute-force checks of multivalued dependencies have a
// target of their own (design_fuzz_target.cpp).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "chase/reference_chase.hpp"
#include "cli/explain_file.hpp"
#include "cli/output_names.hpp"
#include "fuzz_check.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "input/profile_reader.hpp"
#include "platform/text_file.hpp"
#include "report/report_writer.hpp"
#include "slips/problem_reading.hpp"
#include "slips/slips.hpp"
#include "table/csv_reader.hpp"
#include "table/dependency_discovery.hpp"
#include "table/row_join.hpp"
#include "table/sampled_discovery.hpp"
#include "sql/ddl_reader.hpp"
#include "sql/sql_writer.hpp"

namespace lossless {
namespace {

// Larger inputs teach little more and would slow the reference chase down.
constexpr std::size_t kMaxInput = 2048;
// Work (cells visited, roughly) after which the reference chase is given up on one input.
constexpr std::size_t kReferenceWork = 300000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using fuzz::check;
using fuzz::currentInput;

// A number from the input's bytes, to pick among checks that each run need not all make.
std::size_t pick(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// A second decision procedure that shares no code with the tableau: per column, the rows whose
// symbols have been equated form a class, distinguished when one of its rows' schemas holds the
// column. Equating symbols is uniting classes, so the fixpoint gives the chase's verdict.
class UnionFindChase {
 public:
  explicit UnionFindChase(const InputModel& model)
      : model_(model),
        rows_(model.rowCount),
        parent_(rows_ * model.names.size()),
        distinguished_(parent_.size(), false) {
    for (std::size_t i = 0; i < parent_.size(); ++i) parent_[i] = i;
    // Every row holding a column holds the same symbol there, a_column: one class.
    std::vector<std::size_t> holder(model.names.size(), rows_);
    for (std::size_t row = 0; row < rows_; ++row) {
      for (NameId name : model.schemas[row].names) {
        distinguished_[cell(row, name)] = true;
        if (holder[name] == rows_) holder[name] = row;
        unite(cell(holder[name], name), cell(row, name));
      }
    }
  }

  bool verdict() {
    std::vector<std::size_t> keys;  // row by row, the classes of the lhs columns
    std::vector<std::size_t> order(rows_);
    for (bool changed = true; changed;) {
      changed = false;
      for (const FunctionalDependency& dependency : model_.dependencies) {
        const std::size_t width = dependency.lhs.size();
        keys.clear();
        for (std::size_t row = 0; row < rows_; ++row) {
          for (NameId name : dependency.lhs) keys.push_back(root(cell(row, name)));
        }
        auto key = [&](std::size_t row) {
          return std::span<const std::size_t>(keys).subspan(row * width, width);
        };
        for (std::size_t row = 0; row < rows_; ++row) order[row] = row;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
          return std::lexicographical_compare(key(a).begin(), key(a).end(), key(b).begin(),
                                              key(b).end());
        });
        // Rows with equal keys agree on the lhs: equate each with the one before it.
        for (std::size_t i = 1; i < rows_; ++i) {
          std::size_t first = order[i - 1];
          if (!std::equal(key(first).begin(), key(first).end(), key(order[i]).begin())) continue;
          for (NameId name : dependency.rhs)
            changed |= unite(cell(first, name), cell(order[i], name));
        }
      }
    }
    for (std::size_t row = 0; row < rows_; ++row) {
      bool all = true;
      for (NameId column = 0; column < model_.columnCount && all; ++column) {
        all = distinguished_[root(cell(row, column))];
      }
      if (all) return true;
    }
    return false;
  }

 private:
  std::size_t cell(std::size_t row, NameId column) const { return column * rows_ + row; }

  std::size_t root(std::size_t x) {
    while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
    return x;
  }

  bool unite(std::size_t a, std::size_t b) {
    a = root(a);
    b = root(b);
    if (a == b) return false;
    parent_[b] = a;
    distinguished_[a] = distinguished_[a] || distinguished_[b];
    return true;
  }

  const InputModel& model_;
  std::size_t rows_;
  std::vector<std::size_t> parent_;
  std::vector<bool> distinguished_;
};

// The reference chase, or nothing once its work passes kReferenceWork: it redoes every
// dependency each pass, and a long chain takes as many passes as links.
std::optional<bool> boundedReferenceChase(const InputModel& model) {
  struct GaveUp {};
  std::size_t work = model.names.size();
  for (const FunctionalDependency& dependency : model.dependencies) {
    work += dependency.rhs.size() * (dependency.lhs.size() + 1);
  }
  const std::size_t perPass = std::size_t{model.rowCount} * work + 1;
  ReferenceChase reference(model);
  reference.onPass = [&](std::size_t pass, bool) {
    if (pass * perPass > kReferenceWork) throw GaveUp{};
  };
  try {
    return reference.chase();
  } catch (const GaveUp&) {
    return std::nullopt;
  }
}

// Reads as the driver does: into a model that already exists, by move assignment, so that the
// names must outlive the temporary the reader returned.
void readInto(InputModel& model, std::string text) { model = readInput(std::move(text)); }

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    std::size_t lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf == std::string_view::npos ? lf : lf - start));
    if (lf == std::string_view::npos) return lines;
    start = lf + 1;
  }
}

// The lines of the two sections as the reader sees them.
struct Sections {
  std::vector<std::string_view> schemas;
  std::vector<std::string_view> dependencies;
};

Sections splitSections(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Sections sections;
  std::vector<std::string_view> lines = splitLines(text);
  if (!text.empty() && text.back() == '\n') lines.pop_back();  // no line after the last LF
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) sections.schemas.push_back(lines[i]);
  for (++i; i < lines.size() && !lines[i].empty(); ++i) sections.dependencies.push_back(lines[i]);
  return sections;
}

// Joins lines into an input; the leading mark keeps a mark that starts a moved line a name byte.
std::string joinSections(const Sections& sections) {
  std::string text(kByteOrderMark);
  for (std::string_view line : sections.schemas) text.append(line).push_back('\n');
  text.push_back('\n');
  for (std::string_view line : sections.dependencies) text.append(line).push_back('\n');
  return text;
}

// The echo cut into the lines of each schema and each dependency, by count, since a schema of
// empty names echoes as an empty line.
Sections splitEcho(std::string_view echo, const InputModel& model) {
  std::vector<std::string_view> lines = splitLines(echo);
  const std::size_t rows = model.schemas.size();
  const std::size_t deps = model.dependencies.size();
  check(lines.size() == rows + deps + 2, "the echo has the wrong number of lines");
  check(lines[rows].empty() && lines.back().empty(), "the echo's sections are not closed");
  Sections sections;
  sections.schemas.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(rows));
  sections.dependencies.assign(lines.begin() + static_cast<std::ptrdiff_t>(rows + 1),
                               lines.end() - 1);
  return sections;
}

std::string joinEcho(const Sections& sections) {
  std::string text;
  for (std::string_view line : sections.schemas) text.append(line).push_back('\n');
  text.push_back('\n');
  for (std::string_view line : sections.dependencies) text.append(line).push_back('\n');
  return text;
}

template <typename Lines>
Lines reversed(Lines lines) {
  return Lines(lines.rbegin(), lines.rend());
}

template <typename Lines>
Lines rotated(Lines lines) {
  if (!lines.empty()) std::rotate(lines.begin(), lines.begin() + 1, lines.end());
  return lines;
}

// Reordering schema lines or dependency lines may change the columns' order and the rows', never
// the verdict; each line's echo does not depend on where the line stands. One of the orders per
// input, picked by its bytes: all of them over many runs, at a quarter of the cost of each run.
void checkReordered(const Sections& input, const Sections& echo, bool verdict, std::size_t pick) {
  struct Order {
    bool reverseSchemas, rotateSchemas, reverseDependencies;
  };
  static constexpr Order kOrders[] = {
      {true, false, false}, {false, true, true}, {false, false, true}, {true, false, true}};
  const Order& order = kOrders[pick % std::size(kOrders)];
  auto arrange = [&](const Sections& sections) {
    Sections out = sections;
    if (order.reverseSchemas) out.schemas = reversed(out.schemas);
    if (order.rotateSchemas) out.schemas = rotated(out.schemas);
    if (order.reverseDependencies) out.dependencies = reversed(out.dependencies);
    return out;
  };
  InputModel model = readInput(joinSections(arrange(input)));
  check(describeInput(model) == joinEcho(arrange(echo)), "reordered lines echo differently");
  check(chase(model) == verdict, "reordering the lines changed the verdict");
}

// An echo reads back as the same problem unless a name is empty, holds "->", ends in ">" or
// the echo starts with a byte-order mark.
bool readsBack(const InputModel& model, std::string_view echo) {
  for (std::string_view name : model.names.all()) {
    if (name.empty() || name.ends_with('>') || name.find("->") != std::string_view::npos) {
      return false;
    }
  }
  return !echo.starts_with(kByteOrderMark);
}

bool hasBareLineFeed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
  }
  return false;
}

void checkPipeline(std::string_view bytes) {
  std::string decoded = decodeText(bytes);
  currentInput = decoded;
  check(decoded.find('\x1A') == std::string::npos, "decoding kept a 0x1A");
  Sections input = splitSections(decoded);

  InputModel model;
  readInto(model, decoded);
  check(model.rowCount == input.schemas.size(), "schema count differs from the line count");
  check(model.dependencies.size() == input.dependencies.size(),
        "dependency count differs from the line count");
  const std::string echo = describeInput(model);
  check(echo == describeInput(readInput(decoded)), "moving the model changed its names");

  const bool verdict = chase(model);
  std::optional<bool> reference = boundedReferenceChase(model);
  check(!reference || verdict == *reference, "the chase and the reference chase disagree");
  check(verdict == UnionFindChase(model).verdict(), "the chase and the union-find chase disagree");

  const std::string report = reportText(model, verdict);
  const std::string expected = echo + "\n" + std::string(verdict ? kLosslessWord : kLossyWord);
  check(report == expected, "the report is not the echo, a line end and the verdict word");

  std::string encoded;
  encodeText(report, encoded);
  check(!hasBareLineFeed(encoded), "the encoded report has a bare LF");
  check(decodeText(encoded) == report, "decoding the encoded report does not give it back");

  checkReordered(input, splitEcho(echo, model), verdict, pick(bytes));

  if (readsBack(model, echo)) {
    InputModel again = readInput(echo);
    check(describeInput(again) == echo, "the echo does not read back as the same input");
    check(chase(again) == verdict, "the echo read back has another verdict");
  }
}

// How the lenient text of raw bytes is read: with "->>" as a multivalued arrow when the lenient
// reading found one.
ArrowReading lenientArrows(std::string_view bytes) {
  return readLeniently(bytes).hasMultivalued() ? ArrowReading::kMultivalued
                                               : ArrowReading::kFunctional;
}

// The slip warnings and the lenient reading of raw bytes: warnings in line
// order with a known kind and UTF-8 text; the lenient text UTF-8, readable,
// free of slips, and its own lenient reading.
void checkLenientReading(std::string_view bytes) {
  currentInput = bytes;
  static const std::set<std::string> kKinds = {
      "space",    "separator",      "letters",         "arrow",   "brackets",
      "case",     "blank-line",     "comment",         "section", "line-ends",
      "encoding", "whole-relation", "dependency-list", "heading", "mvd", "schema-list"};
  std::size_t lastLine = 1;
  for (const Warning& warning : findSlips(bytes)) {
    check(warning.line >= lastLine, "warnings are not in line order");
    lastLine = warning.line;
    check(kKinds.contains(warning.kind), "a warning of an unknown kind");
    check(!warning.text.empty() && isValidUtf8(warning.text),
          "a warning text is empty or not UTF-8");
  }
  const std::string text = lenientText(bytes);
  check(isValidUtf8(text), "the lenient text is not UTF-8");
  check(lenientText(text) == text, "the lenient text is not its own lenient reading");
  // Only "->>", which lossless reads as "->" and a name starting with ">", may stay a slip.
  for (const Warning& warning : findSlips(text)) {
    check(warning.kind == "mvd", "the lenient text has slips");
  }
  InputModel model = readInput(text, lenientArrows(bytes));
  (void)decideChase(model, 100000);
}

// The bound of lossless-explain's design checks and chase in the JSON check.
constexpr std::uint64_t kJsonWork = 100000;

nlohmann::json verdictJson(std::optional<bool> verdict) {
  if (!verdict) return nullptr;
  return *verdict ? "lossless" : "lossy";
}

// lossless-explain's JSON of raw bytes in both readings, meant (the default) and strict: one
// line that parses, with the verdict of the reading explained, the strict verdict of the tool's
// own chase and the lenient verdict of the lenient text; the meant reading's warnings at most
// one a line, and the model readProblem gives the one explained.
void checkExplainJson(std::string_view bytes) {
  currentInput = bytes;
  const bool verdict = chase(readInput(displayText(decodeText(bytes))));
  const std::optional<bool> lenientVerdict =
      decideChase(readInput(lenientText(bytes), lenientArrows(bytes)), kJsonWork);
  for (bool lenient : {true, false}) {
    ExplainOptions options;
    options.format = ExplainFormat::kJson;
    options.lenient = lenient;
    options.checks = kCheckJoin;  // the design checks have their own target
    options.maxWork = kJsonWork;  // bounds a chase with multivalued dependencies
    FileExplanation result = explainInput(bytes, "fuzz", options);
    check(result.output.find('\n') + 1 == result.output.size(), "the JSON is not one line");
    nlohmann::json object = nlohmann::json::parse(result.output, nullptr, false);
    check(!object.is_discarded(), "the JSON does not parse");
    const std::optional<bool> expected = lenient ? lenientVerdict : std::optional<bool>(verdict);
    check(result.decided == expected.has_value() && result.lossless == expected.value_or(false),
          "the JSON's verdict is wrong");
    check(object["verdict"] == verdictJson(expected), "the JSON's verdict differs from the result");
    check(object["strictVerdict"] == verdictJson(verdict), "the JSON's strict verdict is wrong");
    check(object["reading"] == (lenient ? "meant" : "strict"), "the JSON names another reading");
    check(object["lenientVerdict"] == verdictJson(lenientVerdict),
          "the JSON's lenient verdict is wrong");
    check(object["warnings"].size() == result.warningCount, "the JSON lacks warnings");
    ReadProblem problem =
        readProblem(bytes, lenient ? ProblemReading::kMeant : ProblemReading::kStrict);
    check(problem.model.schemas.size() == object["schemas"].size() &&
              problem.model.dependencies.size() == object["dependencies"].size(),
          "readProblem reads another problem than the one explained");
    if (!lenient) continue;
    std::size_t lastLine = 0;
    for (const Warning& warning : problem.warnings) {
      if (warning.text.starts_with("... and ")) continue;
      check(warning.kind == "empty" || warning.kind == "no-dependencies" ||
                warning.line > lastLine,
            "the meant reading gives two warnings for one line");
      if (warning.kind != "empty" && warning.kind != "no-dependencies") lastLine = warning.line;
    }
  }
}

// The same bytes as the file of --fds: refused at one of its lines, or read into dependency
// lines that, added to a fixed problem, read back as that many more dependencies holding every
// profiled name, and that lossless-explain's JSON counts.
void checkProfiledDependencies(std::string_view bytes) {
  currentInput = bytes;
  ProfiledDependencies profiled;
  try {
    profiled = readProfile(bytes);
  } catch (const ProfileError& error) {
    auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    check(error.line >= 1 && error.line <= lines, "a profile error outside the file's lines");
    return;
  }
  constexpr std::string_view kProblem = "A,B\nB,C\n\nB->C\n";
  InputModel model = readInput(withProfiledDependencies(kProblem, profiled));
  check(model.schemas.size() == 2, "the profiled dependencies changed the schemas");
  check(model.dependencies.size() == 1 + profiled.count,
        "the profiled dependencies read back as another number of dependencies");
  for (const ProfiledName& name : profiled.names) {
    // A multivalued line X->>Y reads strictly, as lossless reads it, as X -> ">Y".
    check(
        model.names.find(name.name) != kNotFound || model.names.find(">" + name.name) != kNotFound,
        "a profiled name is not a name of the merged problem");
  }
  ExplainOptions options;
  options.format = ExplainFormat::kJson;
  options.fds = "fds";
  options.checks = kCheckJoin;  // the design checks have their own target
  FileExplanation result = explainInput(kProblem, "fuzz", options, &profiled);
  nlohmann::json object = nlohmann::json::parse(result.output, nullptr, false);
  check(!object.is_discarded(), "the JSON with --fds does not parse");
  check(object["fds"]["dependencies"] == profiled.count, "the JSON miscounts the --fds lines");
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// The bytes as SQL in each dialect: read, or refused with a line within the text; what was read
// is a decomposition the strict reader reads as many schemas, and the script written of its
// tables reads back as the same columns and keys.
void checkSql(std::string_view bytes) {
  currentInput = bytes;
  const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  for (SqlDialect dialect : {SqlDialect::kSqlite, SqlDialect::kPostgresql}) {
    std::vector<DdlTable> tables;
    try {
      tables = readDdl(bytes, dialect);
    } catch (const DdlError& error) {
      check(error.line >= 1 && error.line <= lines + 1, "a DDL error outside the text's lines");
      continue;
    }
    try {
      InputModel model = readInput(ddlInputText(tables));
      check(model.schemas.size() == tables.size(), "the DDL's input text lost a table");
    } catch (const DdlError& error) {
      check(error.line == 0, "a name error with a line");
    }
    std::vector<TableSpec> specs;
    for (const DdlTable& table : tables) {
      TableSpec spec{table.columns, table.keys, table.name};
      if (spec.keys.empty()) {
        spec.keys.emplace_back();
        for (std::size_t c = 0; c < table.columns.size(); ++c) spec.keys.back().push_back(c);
      }
      specs.push_back(std::move(spec));
    }
    std::vector<SqlTable> designed;
    try {
      designed = designTables(specs, dialect);
    } catch (const SqlNameError&) {
      continue;  // names the dialect cannot hold apart, or SQL cannot hold
    }
    std::vector<DdlTable> again = readDdl(writeSql(designed, dialect), dialect);
    check(again.size() == designed.size(), "the written SQL reads back as other tables");
    for (std::size_t t = 0; t < again.size(); ++t) {
      check(again[t].name == designed[t].name, "a table's name read back differs");
      check(again[t].columns == designed[t].columns, "a table's columns read back differ");
      std::vector<std::vector<std::size_t>> keys;
      if (designed[t].primaryKey) keys.push_back(*designed[t].primaryKey);
      keys.insert(keys.end(), designed[t].uniqueKeys.begin(), designed[t].uniqueKeys.end());
      check(again[t].keys == keys, "a table's keys read back differ");
    }
  }
}

// The bytes as a run of --output-dir: the first line the folder, the others the files. Over a
// file system made up from the names (a file exists, or is a link, by its name's hash; spellings
// with "./" or "//" are one file; case is ignored), the plan refuses exactly when two files share a target, a
// target is a file of the run, or a target is a link; each target is the folder's file.
void checkOutputNames(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() < 2) return;
  const std::string dir = lines[0];
  const std::vector<std::string> inputs(lines.begin() + 1, lines.end());
  auto canonical = [](std::string path) {
    for (std::size_t at; (at = path.find("/./")) != std::string::npos;) path.erase(at, 2);
    for (std::size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return path;
  };
  auto exists = [&](const std::string& path) {
    return std::hash<std::string>{}(canonical(path)) % 3 != 0;
  };
  FileLookup lookup{[&](const std::string& path) {
                      return exists(path) ? "id:" + canonical(path) : std::string();
                    },
                    [&](const std::string& path) {
                      return std::hash<std::string>{}(canonical(path)) % 7 == 0;
                    },
                    [](std::string path) {  // names that ignore case
                      for (char& c : path) {
                        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                      }
                      return path;
                    }};
  const std::vector<std::string> alsoRead{"fds.txt"};
  OutputPlan plan = planOutputs(inputs, alsoRead, dir, ".json", lookup);
  check(plan.targets.size() == inputs.size(), "a target for every input");
  std::string prefix = dir;
  if (prefix.empty() || (prefix.back() != '/' && prefix.back() != '\\')) prefix.push_back('/');
  for (const std::string& target : plan.targets) {
    check(target.starts_with(prefix) && target.ends_with(".json"), "the target in the folder");
    check(target.find_first_of("/\\", prefix.size()) == std::string::npos,
          "the target a file of the folder itself");
  }
  std::vector<std::string> read(inputs);
  read.insert(read.end(), alsoRead.begin(), alsoRead.end());
  bool fault = false;
  for (std::size_t i = 0; i < inputs.size() && !fault; ++i) {
    const std::string& target = plan.targets[i];
    std::string identity = lookup.identity(target);
    fault = lookup.isLink(target);
    for (std::size_t j = 0; j < i && !fault; ++j) {
      fault = lookup.nameKey(plan.targets[j]) == lookup.nameKey(target) ||
              (!identity.empty() && lookup.identity(plan.targets[j]) == identity);
    }
    for (const std::string& other : read) {
      if (fault || other == "-") continue;
      fault = lookup.nameKey(other) == lookup.nameKey(target) ||
              (!identity.empty() && lookup.identity(other) == identity);
    }
  }
  check(fault == !plan.problems.empty(), "refused exactly when a file would be lost");
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

using fuzz::check;
using fuzz::currentInput;

// A table written back as CSV: every field quoted, "" for a quote, missing values as the null
// text, so reading it again must give the same table.
std::string csvOf(const Table& table) {
  std::string text;
  auto field = [&](std::string_view value) {
    text.push_back('"');
    for (char c : value) {
      if (c == '"') text.push_back('"');
      text.push_back(c);
    }
    text.push_back('"');
  };
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    if (c > 0) text.push_back(',');
    field(table.columns[c].name);
  }
  text.push_back('\n');
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    for (std::size_t c = 0; c < table.columnCount(); ++c) {
      if (c > 0) text.push_back(',');
      field(table.missing(row, c) ? table.nullText : table.value(row, c));
    }
    text.push_back('\n');
  }
  return text;
}

// The bytes as a CSV table: an error within the file's lines, or a table whose rows all have its
// width and that reads back the same from its own CSV; both dependency searches agree on it, and
// the join of its columns as one schema adds no row.
void checkCsv(std::string_view bytes) {
  currentInput = bytes;
  const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  CsvOptions options;
  options.header = pick(bytes) % 2 == 0;
  options.nullEqual = pick(bytes) % 3 != 0;
  Table table;
  try {
    table = readCsv(bytes, options);
  } catch (const CsvError& error) {
    check(error.line >= 1 && error.line <= lines + 1, "a CSV error outside the file's lines");
    return;
  }
  check(table.cells.size() == table.rowCount * table.columnCount(), "a row of another width");
  check(table.rowLines.size() == table.rowCount, "a row without its line");
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    check(table.rowLines[row] >= 1 && table.rowLines[row] <= lines + 1, "a row's line outside");
    check(row == 0 || table.rowLines[row] > table.rowLines[row - 1], "rows' lines out of order");
  }
  for (const TableColumn& column : table.columns) {
    check(isValidUtf8(column.name), "a column name that is not UTF-8");
    for (const std::string& value : column.values) check(isValidUtf8(value), "a value not UTF-8");
  }
  if (options.header) {
    std::set<std::string> names;
    for (const TableColumn& column : table.columns) names.insert(column.name);
    check(names.size() == table.columnCount(), "a column name twice");
    CsvOptions again = options;
    again.separator = ',';
    Table read = readCsv(csvOf(table), again);
    check(read.columnCount() == table.columnCount() && read.rowCount == table.rowCount,
          "the table written as CSV reads back in another shape");
    for (std::size_t row = 0; row < table.rowCount; ++row) {
      for (std::size_t c = 0; c < table.columnCount(); ++c) {
        check(read.missing(row, c) == table.missing(row, c) &&
                  (table.missing(row, c) || read.value(row, c) == table.value(row, c)),
              "a value written as CSV reads back as another");
      }
    }
  }
  if (table.columnCount() > 12 || table.rowCount > 200) return;
  DiscoveredDependencies lattice = discoverByPartitions(table, 20'000'000);
  DiscoveredDependencies sampled = discoverBySampling(table, 20'000'000);
  if (lattice.complete && sampled.complete) {
    check(lattice.dependencies == sampled.dependencies, "the two searches find other dependencies");
  }
  std::vector<std::uint32_t> all(table.columnCount());
  for (std::uint32_t c = 0; c < all.size(); ++c) all[c] = c;
  JoinOnRows join = joinOnRows(table, {all}, {}, 1'000'000);
  check(!join.decided || (join.spuriousRows == 0 && join.joinRows == distinctRowCount(table)),
        "the join of one schema holding every column is not the distinct rows");
}

}  // namespace
}  // namespace lossless

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > lossless::kMaxInput) return 0;
  lossless::checkPipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkLenientReading(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkExplainJson(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkProfiledDependencies(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkSql(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkOutputNames(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
