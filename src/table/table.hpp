// A table of data as lossless-explain reads it with --data: named columns, and rows of values
// where a value may be missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// A column: its name, and its distinct values as text, in order of first appearance.
struct TableColumn {
  std::string name;
  std::vector<std::string> values;
};

// Rows of values, cell by cell row-major: cells[row * columns.size() + column] is an index into
// columns[column].values, or kMissingValue for a missing value (one whose text was the null
// text). Every text is valid UTF-8.
struct Table {
  static constexpr std::uint32_t kMissingValue = UINT32_MAX;

  std::vector<TableColumn> columns;
  std::size_t rowCount = 0;
  std::vector<std::uint32_t> cells;
  std::vector<std::size_t> rowLines;  // the 1-based line of the file where each row starts
  std::string nullText;               // the text of a missing value
  bool nullEqual = true;              // whether two missing values are equal

  std::size_t columnCount() const { return columns.size(); }
  std::uint32_t cell(std::size_t row, std::size_t column) const {
    return cells[row * columns.size() + column];
  }
  bool missing(std::size_t row, std::size_t column) const {
    return cell(row, column) == kMissingValue;
  }
  // The text of a value that is not missing.
  std::string_view value(std::size_t row, std::size_t column) const {
    return columns[column].values[cell(row, column)];
  }
};

}  // namespace lossless
