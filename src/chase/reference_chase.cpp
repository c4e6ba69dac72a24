// The straightforward tableau chase.
#include "chase/reference_chase.hpp"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace lossless {

namespace {

// Orders cells consistently with cell equality, so equal cells sort together.
auto sortKey(const TableauCell& cell) {
  // The third part is 0 for a distinguished cell because operator== ignores second there: {true,
  // 3, 0} and {true, 3, 7} both give (true, 3, 0). With different keys, equal cells could be
  // sorted apart and agreeingRows would split their group.
  return std::make_tuple(cell.distinguished, cell.first, cell.distinguished ? 0u : cell.second);
}

}  // namespace

// The model is held by reference and must outlive this object; the tableau is its own, and chase()
// rewrites it.
ReferenceChase::ReferenceChase(const InputModel& model)
    : model_(model), tableau_(buildTableau(model)) {}

bool ReferenceChase::agreeingRows(NameList lhs, std::vector<RowList>& groups) const {
  RowList rows(tableau_.size());
  std::iota(rows.begin(), rows.end(), 0u);
  auto before = [&](std::uint32_t a, std::uint32_t b) {
    for (NameId column : lhs) {
      auto ka = sortKey(tableau_[a][column]);
      auto kb = sortKey(tableau_[b][column]);
      if (ka != kb) return ka < kb;
    }
    // Ties go by row index, which keeps each group ascending, so merge can take front() as the
    // lowest row.
    return a < b;
  };
  auto agree = [&](std::uint32_t a, std::uint32_t b) {
    return std::all_of(lhs.begin(), lhs.end(),
                       [&](NameId column) { return tableau_[a][column] == tableau_[b][column]; });
  };
  std::sort(rows.begin(), rows.end(), before);

  std::vector<RowList> found;
  for (std::size_t start = 0; start < rows.size();) {
    // Agreeing rows are now neighbours, so one scan finds the groups: sorted rows 0, 2, 1 where
    // only 0 and 2 agree give {0, 2}, and the single row 1 is dropped.
    std::size_t end = start + 1;
    while (end < rows.size() && agree(rows[start], rows[end])) ++end;
    if (end - start >= 2) found.emplace_back(rows.begin() + static_cast<std::ptrdiff_t>(start),
                                             rows.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  if (found.empty()) return false;
  std::sort(found.begin(), found.end());
  groups = std::move(found);
  return true;
}

bool ReferenceChase::merge(const RowList& group, NameId column, std::size_t pass,
                           std::size_t dependency) {
  ChaseStep step;
  step.pass = pass;
  step.dependency = dependency;
  step.column = column;
  step.agreeing = group;
  step.replacement = tableau_[group.front()][column];
  for (std::uint32_t row : group) {
    const TableauCell& cell = tableau_[row][column];
    if (cell.distinguished) step.replacement = cell;
    if (std::find(step.replaced.begin(), step.replaced.end(), cell) == step.replaced.end()) {
      step.replaced.push_back(cell);
    }
  }
  // The whole column is scanned because a symbol stands for one value everywhere. If rows 0, 1, 2
  // hold b_1,2, b_2,2, b_2,2 and the group is {0, 1}, row 2 must become b_1,2 too.
  for (std::uint32_t row = 0; row < tableau_.size(); ++row) {
    TableauCell& cell = tableau_[row][column];
    if (cell == step.replacement ||
        std::find(step.replaced.begin(), step.replaced.end(), cell) == step.replaced.end()) {
      continue;
    }
    cell = step.replacement;
    step.changed.push_back(row);
  }
  if (step.changed.empty()) return false;
  // The replacement was collected with the group's symbols; only those that vanished are reported.
  std::erase(step.replaced, step.replacement);
  if (onStep) onStep(step);
  return true;
}

bool ReferenceChase::chase() {
  for (std::size_t pass = 1;; ++pass) {
    Tableau snapshot = tableau_;
    bool changed = false;
    for (std::size_t d = 0; d < model_.dependencies.size(); ++d) {
      const FunctionalDependency& dependency = model_.dependencies[d];
      for (NameId column : dependency.rhs) {
        std::vector<RowList> groups;
        if (!agreeingRows(dependency.lhs, groups)) continue;
        // The |= still calls merge when changed is already true, so no group is skipped.
        for (const RowList& group : groups) changed |= merge(group, column, pass, d);
      }
    }
    if (onPass) onPass(pass, changed);
    // Each change removes a symbol from a column and none is ever added, so a pass without change
    // must come.
    if (tableau_ == snapshot) break;
  }
  return hasDistinguishedRow(tableau_, model_.columnCount);
}

bool referenceChase(const InputModel& model) { return ReferenceChase(model).chase(); }

}  // namespace lossless
