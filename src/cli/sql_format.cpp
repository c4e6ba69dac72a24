// --format sql: the decomposition's tables, from each schema's keys.
#include "cli/sql_format.hpp"

#include <algorithm>

#include "design/design_report.hpp"
#include "explain/designed_schemas.hpp"
#include "explain/name_order.hpp"
#include "i18n/translate.hpp"
#include "input/lenient_reader.hpp"
#include "sql/sql_writer.hpp"
#include "sql/table_design.hpp"
#include "sql/table_rows.hpp"

namespace lossless {

namespace {

// A schema's table: its names in order, its keys as positions among them.
TableSpec specOf(const InputModel& model, const std::vector<NameId>& names,
                 const SchemaForm& form) {
  TableSpec spec;
  for (NameId id : names) spec.columns.emplace_back(model.names.name(id));
  for (const AttributeSet& key : form.keys) {
    std::vector<std::size_t> positions;
    key.forEach([&](NameId id) {
      // Each id of a key must be among names, or the position would be one past the last column.
      // Positions follow the order of the ids, not of the columns: with ids A=0, B=1, C=2 and
      // columns C, A, B, the key {A, B} becomes 1, 2.
      auto at = std::find(names.begin(), names.end(), id);
      positions.push_back(static_cast<std::size_t>(at - names.begin()));
    });
    spec.keys.push_back(std::move(positions));
  }
  return spec;
}

// The label in the text before a line's first name, without the bracket, "=" or ":" after it;
// empty when it is none.
std::string_view labelOf(std::string_view before) {
  before = trimBlanks(before);
  // The bracket is taken off before the sign, since it stands last: "R1 = {" becomes "R1 =" and
  // then "R1", while "Student(" is done after the first step.
  if (!before.empty() && (before.back() == '(' || before.back() == '{' || before.back() == '[')) {
    before = trimBlanks(before.substr(0, before.size() - 1));
  }
  if (!before.empty() && (before.back() == '=' || before.back() == ':')) {
    before = trimBlanks(before.substr(0, before.size() - 1));
  }
  // Punctuation still left means that the text is more than a plain label, so it is not used as
  // one.
  if (before.find_first_of(",;{}()[]\"=:") != std::string_view::npos) return {};
  return before;
}

}  // namespace

std::vector<std::string> schemaLabels(std::string_view fileBytes) {
  LenientReading reading = readLeniently(fileBytes);
  const std::string_view text = reading.text();
  std::vector<std::string> labels;
  for (std::size_t index = 0; index < reading.lines.size(); ++index) {
    const LineLayout& line = reading.lines[index];
    if (line.lenientRole != LineRole::Schema) continue;
    PlacedNames names = reading.lists.list(line.firstList);
    // Lines without names and the line of the whole relation make no table, so they are passed
    // over instead of counting as unlabelled.
    if (names.empty() || index == reading.wholeRelation) continue;
    const std::string_view whole = line.place.in(text);
    const char* first = names[0].data();
    // The offset below is a difference of pointers, which makes sense only if the first name is a
    // view into this very line. Otherwise there is no label to cut out, and the result is empty.
    if (first < whole.data() || first > whole.data() + whole.size()) return {};
    std::string_view label =
        labelOf(whole.substr(0, static_cast<std::size_t>(first - whole.data())));
    // One schema without a label drops them all: a shorter list would no longer match the schemas
    // by position.
    if (label.empty()) return {};
    labels.emplace_back(label);
  }
  return labels;
}

// The original table's name: the CSV file's, without its folder and extension.
std::string originalName(const std::string& file, SqlDialect dialect) {
  std::string name = file.substr(file.find_last_of("/\\") + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  // Standard input and a path that ends in a slash leave no usable file name.
  if (name.empty() || name == "-") name = "data";
  if (isReservedTable(name, dialect)) name = "t_" + name;
  return name;
}

SqlOutput sqlFormat(const InputModel& model, const ExplainOptions& options,
                    const DataReport* data) {
  SqlOutput out;
  NameOrder order(model);
  std::vector<std::vector<NameId>> names;
  const std::vector<SchemaForm>* forms = nullptr;
  // Declared outside the branches because forms will point into it; it must not be assigned again
  // once forms is set.
  DesignReport design;
  if (options.normalize == NormalizationTarget::None) {
    // For the schemas as given, only the check that yields their keys is run, which saves the
    // budget for it.
    design = analyzeDesign(model, false, DesignOptions{kCheckForms, options.maxWork});
    if (!design.forms) {
      out.failure = translate("not enough memory for the keys of the schemas");
      return out;
    }
    forms = &*design.forms;
    for (std::size_t row = 0; row < model.schemas.size(); ++row) names.push_back(order.schema(row));
  } else {
    DesignRequests requests{options.normalize, std::nullopt};
    // No checks of the given schemas are asked for here. The forms come from the verdicts on the
    // designed schemas, and names is filled to match, so that index t below means the same schema
    // in both.
    design = analyzeDesign(model, false, DesignOptions{0, options.maxWork}, requests);
    if (!design.normalization || !design.normalization->decided) {
      out.failure =
          translate("the design was not decided within the work bound (--max-work raises it)");
      return out;
    }
    forms = &design.normalization->verdicts.forms;
    names = designedSchemaNames(*design.normalization, order);
  }
  if (!design.functionalDecided) {
    out.failure =
        translate("the dependencies were not decided within the work bound (--max-work raises it)");
    return out;
  }
  // Checked before the loop, which reads options.tableNames[t] for every table: two names for
  // three tables would run past the end.
  if (!options.tableNames.empty() && options.tableNames.size() != names.size()) {
    out.failure =
        translate("--table-names gives {1} names for {2} tables",
                  {std::to_string(options.tableNames.size()), std::to_string(names.size())});
    return out;
  }
  std::vector<TableSpec> specs;
  for (std::size_t t = 0; t < names.size(); ++t) {
    const SchemaForm& form = (*forms)[t];
    // A schema without a key found is refused like an undecided one, so every TableSpec that goes
    // on has at least one key. The message counts schemas from 1.
    if (!form.decided || form.keys.empty()) {
      out.failure = translate(
          "the keys of schema {1} were not decided within the work bound (--max-work raises it)",
          {std::to_string(t + 1)});
      return out;
    }
    specs.push_back(specOf(model, names[t], form));
    // The names of --table-names win. The file's labels belong to the schemas given, so they are
    // not used for a design, nor when their number differs; the spec then goes to designTables
    // without a name set here.
    if (!options.tableNames.empty()) {
      specs.back().name = options.tableNames[t];
    } else if (options.normalize == NormalizationTarget::None &&
               options.schemaLabels.size() == names.size()) {
      specs.back().name = options.schemaLabels[t];
    }
  }
  // Covers the script with data and the one without, as a name can be refused in either.
  // out.script is assigned only after writeSql has returned, so a failure leaves it empty and the
  // caller never gets half a script.
  try {
    if (data == nullptr || data->table == nullptr) {
      out.script = writeSql(designTables(specs, options.dialect), options.dialect);
      return out;
    }
    // The original table's name is settled once here and then used from rows.name by the column
    // check, the design of the tables and the script, so that they agree on it.
    SqlRows rows = tableRows(*data->table, originalName(data->file, options.dialect));
    checkColumnNames(rows.columns, rows.name, options.dialect);
    std::vector<SqlTable> tables =
        designTables(specs, options.dialect, columnFacts(*data->table), rows.name);
    out.script = writeSql(tables, options.dialect, &rows);
  } catch (const SqlNameError& error) {
    out.failure = error.what();
  }
  return out;
}

}  // namespace lossless
