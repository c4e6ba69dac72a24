// The join of a decomposition's projections, tested on a table's rows: each schema's distinct
// projection, their natural join, and the join's rows that the table does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/data_report.hpp"
#include "table/table.hpp"

namespace lossless {

// A dependency over column indices, with its text as the input writes it.
struct ColumnDependency {
  std::vector<std::uint32_t> lhs;
  std::vector<std::uint32_t> rhs;
  std::string text;
};

// At most this many spurious rows and broken dependencies are kept as examples.
inline constexpr std::size_t kJoinExamples = 5;

// The distinct rows of the table (two missing values equal when table.nullEqual, else each
// missing value is a value of its own).
std::size_t distinctRowCount(const Table& table);

// The join of the projections on schemas (column indices, every column in some schema), and
// which of given (the dependencies of the input file) fail on the rows. Stops once maxWork
// tuples and lookups have been spent, undecided, with the counts reached.
JoinOnRows joinOnRows(const Table& table, const std::vector<std::vector<std::uint32_t>>& schemas,
                      const std::vector<ColumnDependency>& given, std::uint64_t maxWork);

}  // namespace lossless
