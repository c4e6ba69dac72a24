// The straightforward tableau chase, pass after pass over the dependencies,
// kept as the reference that the fast engine is checked against and as the
// source of step-by-step explanations.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "chase/tableau.hpp"

namespace lossless {

// One application of a dependency that changed the tableau.
struct ChaseStep {
  std::size_t pass = 0;        // 1-based
  std::size_t dependency = 0;  // 0-based index into the dependencies
  NameId column = 0;           // the right-hand name's column
  RowList agreeing;            // the rows that agree on the left-hand side
  std::vector<TableauCell> replaced;  // the distinct symbols merged away
  TableauCell replacement;     // the symbol they all became
  RowList changed;             // the rows whose cell in column changed
};

class ReferenceChase {
 public:
  explicit ReferenceChase(const InputModel& model);

  // Every group of two or more rows that agree on all names of lhs (all rows
  // agree on an empty lhs), each group ascending, groups by their first row.
  // False, with groups left alone, when there is none.
  bool agreeingRows(NameList lhs, std::vector<RowList>& groups) const;

  // Applies every dependency, and each of its right-hand names, in input
  // order, pass after pass, until a pass changes nothing. Returns the verdict:
  // true when a row is then distinguished in every attribute column.
  bool chase();

  const Tableau& tableau() const { return tableau_; }

  // Called for each step that changes the tableau, and after each pass with
  // whether it changed anything; for explanations.
  std::function<void(const ChaseStep&)> onStep;
  std::function<void(std::size_t pass, bool changed)> onPass;

 private:
  // Equates the cells of one group in column: all rows holding one of the
  // group's symbols there take a_column if a group row holds it, else the
  // symbol of the group's lowest row. True when a cell changed.
  bool merge(const RowList& group, NameId column, std::size_t pass, std::size_t dependency);

  const InputModel& model_;
  Tableau tableau_;
};

// The verdict of the reference chase for a problem.
bool referenceChase(const InputModel& model);

}  // namespace lossless
