// The chase of one problem recorded for an explanation: the steps of the
// reference chase, the tableaux, and the verdict of the tool's own engine.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "chase/multivalued_chase.hpp"
#include "chase/reference_chase.hpp"

namespace lossless {

// Tableaux are printed only up to this size.
inline constexpr std::uint32_t kMaxShownRows = 64;
inline constexpr std::uint32_t kMaxShownColumns = 64;
// The reference chase is slow, so it is narrated only while
// rows x (rows + columns) x right-hand names stays within this.
inline constexpr std::uint64_t kMaxNarratedWork = 20'000'000;
// The HTML page shows the tableau after each step up to this many cells.
inline constexpr std::uint64_t kMaxStepTableauCells = 400;

// Raised when the narration and the tool's engine disagree; never expected.
class InternalError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A row that a multivalued dependency added, with its first kMaxShownColumns cells.
struct AddedRow {
  RowStep step;
  std::vector<TableauCell> cells;
};

// With multivalued dependencies the rows may run to millions: the steps kept hold at most this
// many rows and cells together, the rest are only counted.
inline constexpr std::size_t kMaxKeptStepItems = 1'000'000;

// One step of the chase and the cells it overwrote, one per changed row; or, with
// multivalued dependencies, a row added (then step holds only the pass).
struct RecordedStep {
  ChaseStep step;
  std::vector<TableauCell> before;
  std::optional<AddedRow> added;
};

struct Explanation {
  bool lossless = false;       // the tool's engine's verdict (false when not decided)
  bool tableauxShown = false;  // small enough to print
  bool narrated = false;       // the reference chase ran: the fields below are set
  Tableau start;               // when tableauxShown
  Tableau final;
  std::vector<RecordedStep> steps;       // the first ones, up to the step limit
  std::size_t stepCount = 0;             // all steps
  std::size_t passCount = 0;             // the last pass is the one that changed nothing
  std::uint32_t witnessRow = kNotFound;  // the first row distinguished in every attribute column
  // The final tableau is small enough to print (then final is set).
  bool finalShown = false;
  // With multivalued dependencies, chased by MultivaluedChase, which also narrates: it stops
  // at the first distinguished row, and may stop at its work bound, deciding nothing.
  bool multivalued = false;
  bool decided = true;
  bool stepsCut = false;  // steps past kMaxKeptStepItems were only counted
  ChaseEnd end = ChaseEnd::kFixpoint;
  std::uint32_t rowCount = 0;  // the rows at the end, added ones included
};

// rows x (rows + columns) x right-hand names, the measure kMaxNarratedWork
// bounds (a problem without right-hand names counts one).
std::uint64_t narrationWork(const InputModel& model);

// Chases with the tool's engine and, when small enough, with the narrated
// reference chase, keeping the first maxSteps steps. Throws InternalError when
// the two verdicts differ. A model with multivalued dependencies is chased and
// narrated by MultivaluedChase within maxWork (0: no bound).
Explanation explainChase(const InputModel& model, std::size_t maxSteps, std::uint64_t maxWork = 0);

// The counterexample of a lossy chase: the final tableau read as a relation
// instance, each distinct symbol a distinct value, each distinct row once in
// order of first occurrence. It keeps the columns of dependency-only names so
// that every dependency can be checked on it.
Tableau counterexample(const Tableau& finalTableau);

}  // namespace lossless
