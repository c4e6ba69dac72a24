// The table of --data for a run: read once, its dependencies found once, then set beside each
// input file (whose names must be its columns), or made the problem itself when there is none.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/explain_options.hpp"
#include "table/data_report.hpp"
#include "table/dependency_discovery.hpp"
#include "table/table.hpp"

namespace lossless {

// Why the table or an input beside it cannot be used; the message names the file.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DataSource {
  std::string file;  // as named by --data
  Table table;
  DiscoveredDependencies found;
  std::size_t distinctRows = 0;
  std::string lines;  // the dependencies found, one a line in the input's syntax
};

// Reads options.data as CSV and finds its dependencies within the work bound. Throws
// DataError (a CSV error with its line, or a column name the input format cannot hold) and
// Unreadable.
DataSource loadData(const ExplainOptions& options);
// The same for the CSV's bytes, named fileName (the browser page's dropped file).
DataSource dataSourceOf(std::string_view csvBytes, const std::string& fileName,
                        const ExplainOptions& options);

// The dependencies found as an input file that lossless reads: the columns as one schema, an
// empty line, the dependencies ("--fds-out"; --fds reads its dependency section back).
std::string foundInputFile(const DataSource& source);

struct DataInput {
  std::string text;  // the problem to explain: the input's, with the dependencies found added
  DataReport report;
};

// The problem for one input file's bytes beside the table (nothing: the table alone, its
// columns as one schema), with the join of its schemas tested on the rows. Throws DataError when
// a name of the input is not a column or a column is in no schema.
DataInput dataInput(const DataSource& source, std::optional<std::string_view> inputBytes,
                    const std::string& inputName, const ExplainOptions& options);

}  // namespace lossless
