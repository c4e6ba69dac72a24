// Tableaux as text for the chase tests: a3 for a distinguished symbol of
// column 3, b13 for the symbol of row 1, column 3; a line per row.
#pragma once

#include <string>

#include "chase/tableau.hpp"

namespace lossless::test {

inline std::string render(const TableauCell& cell) {
  return cell.distinguished ? "a" + std::to_string(cell.first)
                            : "b" + std::to_string(cell.first) + std::to_string(cell.second);
}

inline std::string render(const Tableau& tableau) {
  std::string text;
  for (const auto& row : tableau) {
    for (std::size_t j = 0; j < row.size(); ++j) text += (j > 0 ? " " : "") + render(row[j]);
    text += "\n";
  }
  return text;
}

}  // namespace lossless::test
