// --format sql: the tables of the decomposition given, or of the design --normalize made, as
// one SQL script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/explain_options.hpp"
#include "input/input_reader.hpp"
#include "table/data_report.hpp"

namespace lossless {

// The script, or why there is none (a design or a schema's keys not decided within the work
// bound, a name SQL cannot hold or that the dialect takes for another, table names that do
// not match the schemas).
struct SqlOutput {
  std::string script;
  std::string failure;  // empty when there is a script
};

// The tables of model's schemas (or of the design options.normalize asks for), each with the
// keys it has under the dependencies, named by options.tableNames when given, else by
// options.schemaLabels when they name every schema given. With data (--data), the script also
// creates and fills the original table (named after the CSV file), fills each table from it and
// counts the rows of their join beside the original's; the rows also choose between keys.
SqlOutput sqlFormat(const InputModel& model, const ExplainOptions& options,
                    const DataReport* data = nullptr);

// The label before each schema line's names as the meant reading reads them: "Student" of
// "Student(Id, Name)", "R1 = {A, B}" or "S: A, B". Nothing when some schema line has none.
std::vector<std::string> schemaLabels(std::string_view fileBytes);

}  // namespace lossless
