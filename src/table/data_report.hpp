// What lossless-explain --data tells about the table beside the chase: its size, the choice
// about missing values, the dependencies found on its rows, and the join of the decomposition's
// projections tested on them. Plain values, written by every output form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/table.hpp"

namespace lossless {

// A row made by the join of the projections that the table does not hold.
struct SpuriousRow {
  std::vector<std::optional<std::string>> values;  // by column; nothing: a missing value
  // For each schema in order, the file line of a table row whose projection the row joins.
  std::vector<std::size_t> sourceLines;
};

// A given dependency that does not hold on the rows: two rows that agree on its left side and
// not on its right side.
struct BrokenDependency {
  std::string dependency;  // as the input writes it: "A,B->C"
  std::size_t firstLine = 0;
  std::size_t secondLine = 0;
};

struct JoinOnRows {
  std::vector<std::vector<std::string>> schemas;  // the names of each schema, in order
  bool decided = true;         // false: the bound was hit; the counts are those reached
  std::uint64_t joinRows = 0;  // distinct rows of the join
  std::uint64_t spuriousRows = 0;
  std::vector<SpuriousRow> examples;  // the first few spurious rows
  std::vector<BrokenDependency> broken;
};

struct DataReport {
  std::string file;  // the CSV file as named on the command line
  std::size_t rows = 0;
  std::size_t distinctRows = 0;
  std::vector<std::string> columns;
  std::string nullText;
  bool nullEqual = true;
  std::vector<std::string> dependencies;  // found, as the input writes them
  bool complete = true;
  std::size_t completeUpTo = 0;
  std::optional<JoinOnRows> join;  // nothing without a decomposition to test
  const Table* table = nullptr;    // the rows themselves, while the report is written
};

}  // namespace lossless
