// --format sql: the decomposition's tables, from each schema's keys.
#include "cli/sql_format.hpp"

#include <algorithm>

#include "design/design_report.hpp"
#include "explain/designed_schemas.hpp"
#include "explain/name_order.hpp"
#include "i18n/translate.hpp"
#include "sql/sql_writer.hpp"
#include "sql/table_design.hpp"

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
      auto at = std::find(names.begin(), names.end(), id);
      positions.push_back(static_cast<std::size_t>(at - names.begin()));
    });
    spec.keys.push_back(std::move(positions));
  }
  return spec;
}

}  // namespace

SqlOutput sqlFormat(const InputModel& model, const ExplainOptions& options) {
  SqlOutput out;
  NameOrder order(model);
  std::vector<std::vector<NameId>> names;
  const std::vector<SchemaForm>* forms = nullptr;
  DesignReport design;
  if (options.normalize == NormalizationTarget::None) {
    design = analyzeDesign(model, false, DesignOptions{kCheckForms, options.maxWork});
    if (!design.forms) {
      out.failure = translate("not enough memory for the keys of the schemas");
      return out;
    }
    forms = &*design.forms;
    for (std::size_t row = 0; row < model.schemas.size(); ++row) names.push_back(order.schema(row));
  } else {
    DesignRequests requests{options.normalize, std::nullopt};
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
  if (!options.tableNames.empty() && options.tableNames.size() != names.size()) {
    out.failure =
        translate("--table-names gives {1} names for {2} tables",
                  {std::to_string(options.tableNames.size()), std::to_string(names.size())});
    return out;
  }
  std::vector<TableSpec> specs;
  for (std::size_t t = 0; t < names.size(); ++t) {
    const SchemaForm& form = (*forms)[t];
    if (!form.decided || form.keys.empty()) {
      out.failure = translate(
          "the keys of schema {1} were not decided within the work bound (--max-work raises it)",
          {std::to_string(t + 1)});
      return out;
    }
    specs.push_back(specOf(model, names[t], form));
    if (!options.tableNames.empty()) specs.back().name = options.tableNames[t];
  }
  try {
    out.script = writeSql(designTables(specs, options.dialect), options.dialect);
  } catch (const SqlNameError& error) {
    out.failure = error.what();
  }
  return out;
}

}  // namespace lossless
