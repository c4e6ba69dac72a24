// The chase of one problem recorded for an explanation.
#include "explain/explanation.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include "chase/chase.hpp"

namespace lossless {

// Chases a model and records the run so that it can be told step by step. Without multivalued
// dependencies the verdict comes from chase, and a ReferenceChase run, made only when
// narrationWork stays within its limit, supplies the steps and must agree with that verdict. With
// them, one MultivaluedChase run gives both verdict and steps. Both narrators install their
// callbacks before starting the chase and write into the Explanation that explainChase returns.
// counterexample works apart from this, on a finished tableau.
std::uint64_t narrationWork(const InputModel& model) {
  // A group of agreeing rows is merged by comparing each of its symbols with
  // the ones merged so far: rows x rows per right-hand name at worst, on top
  // of rows x columns to copy the tableau.
  std::uint64_t rightHandNames = 0;
  for (const FunctionalDependency& dependency : model.dependencies) {
    rightHandNames += dependency.rhs.size();
  }
  std::uint64_t work = model.rowCount;
  // With 10 rows, 5 names and 3 right-hand names this gives 10 x 15 x 3 = 450. The division tests
  // for overflow before multiplying; a product too large becomes the maximum instead of wrapping
  // round to a small number that would pass the limit.
  for (std::uint64_t factor : {std::uint64_t{model.rowCount} + model.names.size(),
                               std::max<std::uint64_t>(rightHandNames, 1)}) {
    if (factor != 0 && work > std::numeric_limits<std::uint64_t>::max() / factor) {
      return std::numeric_limits<std::uint64_t>::max();
    }
    work *= factor;
  }
  return work;
}

namespace {

void narrate(const InputModel& model, std::size_t maxSteps, Explanation& explanation) {
  ReferenceChase reference(model);
  // Replaying the steps on a copy gives the cells they overwrote and proves
  // that the steps tell the whole story.
  Tableau replay = reference.tableau();
  reference.onStep = [&](const ChaseStep& step) {
    ++explanation.stepCount;
    // Steps past maxSteps are still counted and replayed, because the comparison with the final
    // tableau needs the whole run. In the loop the old cell is read before replay overwrites it.
    bool kept = explanation.steps.size() < maxSteps;
    RecordedStep recorded;
    for (std::uint32_t row : step.changed) {
      if (kept) recorded.before.push_back(replay[row][step.column]);
      replay[row][step.column] = step.replacement;
    }
    if (kept) {
      recorded.step = step;
      explanation.steps.push_back(std::move(recorded));
    }
  };
  reference.onPass = [&](std::size_t pass, bool) { explanation.passCount = pass; };
  bool lossless = reference.chase();
  if (lossless != explanation.lossless) {
    throw InternalError("the narrated chase and the tool's engine give different verdicts");
  }
  if (replay != reference.tableau()) {
    throw InternalError("the narrated steps do not give the final tableau");
  }
  explanation.final = reference.tableau();
  explanation.narrated = true;
  // A lossy chase skips this loop and leaves witnessRow at kNotFound. Only the first columnCount
  // cells are tested, so later columns may hold undistinguished symbols.
  for (std::uint32_t row = 0; row < model.rowCount && lossless; ++row) {
    const auto& cells = explanation.final[row];
    if (std::all_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(model.columnCount),
                    [](const TableauCell& cell) { return cell.distinguished; })) {
      explanation.witnessRow = row;
      break;
    }
  }
}

// The chase with multivalued dependencies narrates itself: it shows each merge before its
// cells change, and each added row once it stands.
void narrateMultivalued(const InputModel& model, std::size_t maxSteps, std::uint64_t maxWork,
                        Explanation& explanation) {
  MultivaluedChase engine(model, maxWork);
  std::size_t kept = 0;
  // Once a step would pass the limit, stepsCut stays set and later steps are refused even if they
  // are small, so the kept steps are an unbroken beginning of the run. With 999,990 items kept, a
  // step of 10 still fits and one of 11 cuts.
  auto keep = [&](std::size_t items) {
    if (explanation.steps.size() >= maxSteps || explanation.stepsCut) return false;
    explanation.stepsCut = kept + items > kMaxKeptStepItems;
    kept += items;
    return !explanation.stepsCut;
  };
  const std::size_t shownCells = std::min<std::size_t>(model.names.size(), kMaxShownColumns);
  engine.onStep = [&](const ChaseStep& step) {
    ++explanation.stepCount;
    // The changed rows count twice: once as row numbers, once as the old cells saved in before.
    if (!keep(2 * step.changed.size() + step.agreeing.size() + step.replaced.size())) return;
    RecordedStep recorded;
    for (std::uint32_t row : step.changed) recorded.before.push_back(engine.cell(row, step.column));
    recorded.step = step;
    explanation.steps.push_back(std::move(recorded));
  };
  engine.onRow = [&](const RowStep& step) {
    ++explanation.stepCount;
    if (!keep(shownCells)) return;
    RecordedStep recorded;
    recorded.step.pass = step.pass;
    AddedRow added{step, {}};
    for (NameId column = 0; column < shownCells; ++column) {
      added.cells.push_back(engine.cell(step.row, column));
    }
    recorded.added = std::move(added);
    explanation.steps.push_back(std::move(recorded));
  };
  engine.onPass = [&](std::size_t pass, bool) { explanation.passCount = pass; };
  std::optional<bool> verdict = engine.chase();
  explanation.multivalued = true;
  explanation.narrated = true;
  explanation.decided = verdict.has_value();
  explanation.lossless = verdict.value_or(false);
  explanation.end = engine.end();
  explanation.rowCount = engine.rowCount();
  explanation.witnessRow = engine.witnessRow();
  // A kept step may belong to a later pass than the last one onPass reported, so the larger number
  // is taken.
  if (!explanation.steps.empty()) {
    explanation.passCount = std::max(explanation.passCount, explanation.steps.back().step.pass);
  }
  // Rows are counted at the end of the chase: added rows can push the final tableau past the limit
  // although the starting one was shown.
  explanation.finalShown = explanation.decided && engine.rowCount() <= kMaxShownRows &&
                           model.names.size() <= kMaxShownColumns;
  if (explanation.finalShown) explanation.final = engine.tableau();
}

}  // namespace

Explanation explainChase(const InputModel& model, std::size_t maxSteps, std::uint64_t maxWork) {
  Explanation explanation;
  explanation.tableauxShown =
      model.rowCount <= kMaxShownRows && model.names.size() <= kMaxShownColumns;
  if (explanation.tableauxShown) explanation.start = buildTableau(model);
  if (!model.multivalued.empty()) {
    narrateMultivalued(model, maxSteps, maxWork, explanation);
    return explanation;
  }
  // The verdict must be stored before narrate runs, since narrate compares its own against it.
  explanation.lossless = chase(model);
  if (narrationWork(model) <= kMaxNarratedWork) narrate(model, maxSteps, explanation);
  explanation.finalShown = explanation.narrated && explanation.tableauxShown;
  return explanation;
}

Tableau counterexample(const Tableau& finalTableau) {
  // Sorting row numbers by their cells brings identical rows together; the
  // first of each run is kept, then the kept rows go back into tableau order.
  auto key = [](const TableauCell& cell) {
    // For a distinguished cell second is replaced by 0, so it has no influence on the sort order.
    return std::make_tuple(cell.distinguished, cell.first, cell.distinguished ? 0u : cell.second);
  };
  auto less = [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(
        finalTableau[a].begin(), finalTableau[a].end(), finalTableau[b].begin(),
        finalTableau[b].end(), [&](const auto& x, const auto& y) { return key(x) < key(y); });
  };
  std::vector<std::size_t> order(finalTableau.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stability leaves identical rows in ascending order, so the first of a run is its earliest
  // occurrence. If rows 0 and 2 are identical and sort before row 1, the order is 0, 2, 1; rows 0
  // and 1 are kept.
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || finalTableau[order[i]] != finalTableau[order[i - 1]]) kept.push_back(order[i]);
  }
  std::sort(kept.begin(), kept.end());
  Tableau instance;
  instance.reserve(kept.size());
  for (std::size_t row : kept) instance.push_back(finalTableau[row]);
  return instance;
}

}  // namespace lossless
