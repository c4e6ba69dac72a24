// The chase for tableaux of at most 64 rows.
//
// A cell holds the set of rows that share its symbol in its column, as a bit
// mask, so the rows agreeing with row r on a left-hand side are the AND of
// r's masks over those columns. Equating rows in a column ORs their masks into
// one class. Whether a class holds the distinguished symbol is a mask per
// column, and each row counts the attribute columns where it holds it: the
// verdict is known the moment one row's count is complete.
//
// Scheduling: one sweep over the dependencies in input order, then only the
// dependencies whose left-hand columns changed after they were last applied,
// found column by column. A change only ever merges classes, so this ends, and
// when it does every dependency holds: the same fixpoint as pass after pass.
// The clock behind "changed after" is 32 bits, which halves the array kept per
// dependency; when it runs out it starts again with everything due.
#include "chase/mask_chase.hpp"

#include <algorithm>
#include <bit>
#include <deque>
#include <new>
#include <vector>

#include "platform/system.hpp"

namespace lossless {

namespace {

template <typename Mask>
class MaskChase {
 public:
  MaskChase(const InputModel& model, std::uint32_t lastTick)
      : lastTick_(lastTick),
        model_(model),
        rows_(model.rowCount),
        columns_(model.names.size()),
        attributes_(model.columnCount),
        all_(rows_ == kBits ? ~Mask{0} : (Mask{1} << rows_) - 1) {}

  bool run() {
    if (static_cast<double>(columns_) * rows_ * sizeof(Mask) > static_cast<double>(memoryBudget())) {
      throw std::bad_alloc();
    }
    if (setUp()) return true;
    const auto& dependencies = model_.dependencies;
    // Grown as the first pass goes, so a chase that ends early never touches the rest.
    reserveOnLargePages(evaluatedAt_, dependencies.size());
    for (std::size_t f = 0; f < dependencies.size(); ++f) {
      evaluatedAt_.push_back(0);
      if (apply(f)) return true;
    }
    if (queue_.empty()) return false;
    buildLeftIndex();
    while (!queue_.empty()) {
      std::size_t column = queue_.front();
      queue_.pop_front();
      queued_[column] = false;
      for (std::size_t i = leftStart_[column]; i < leftStart_[column + 1]; ++i) {
        std::uint32_t f = leftDependencies_[i];
        if (evaluatedAt_[f] < changedAt_[column] && apply(f)) return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::uint32_t kBits = sizeof(Mask) * 8;

  // True when rows holds two rows or more.
  static bool severalRows(Mask rows) { return (rows & (rows - 1)) != 0; }

  Mask& cell(std::size_t column, std::uint32_t row) { return cells_[column * rows_ + row]; }

  // Fills the tableau; true when a schema already holds every attribute.
  bool setUp() {
    cells_.resize(columns_ * rows_);
    distinguished_.assign(columns_, 0);
    shared_.assign(columns_, 0);
    changedAt_.assign(columns_, 0);
    queued_.assign(columns_, false);
    count_.assign(rows_, 0);
    for (std::uint32_t r = 0; r < rows_; ++r) {
      for (NameId column : model_.schemas[r].names) distinguished_[column] |= Mask{1} << r;
    }
    for (std::size_t c = 0; c < columns_; ++c) {
      Mask holders = distinguished_[c];
      if (severalRows(holders)) shared_[c] = holders;
      for (std::uint32_t r = 0; r < rows_; ++r) {
        Mask self = Mask{1} << r;
        cell(c, r) = (holders & self) ? holders : self;
        if (c < attributes_ && (holders & self) && ++count_[r] == attributes_) return true;
      }
    }
    return false;
  }

  // Applies dependency f to the tableau as it stands; true when that makes
  // some row distinguished in every attribute column.
  bool apply(std::size_t f) {
    if (clock_ == lastTick_) restartClock();
    evaluatedAt_[f] = ++clock_;
    const FunctionalDependency& dependency = model_.dependencies[f];
    // Only rows that share their symbol in every left-hand column can agree.
    Mask pending = all_;
    for (NameId column : dependency.lhs) pending &= shared_[column];
    if (dependency.lhs.empty()) pending = all_;
    while (severalRows(pending)) {
      std::uint32_t first = static_cast<std::uint32_t>(std::countr_zero(pending));
      Mask group = pending;
      for (NameId column : dependency.lhs) group &= cell(column, first);
      pending &= ~group;
      if (!severalRows(group)) continue;
      for (NameId column : dependency.rhs) {
        if (equate(column, group)) return true;
      }
    }
    return false;
  }

  // Merges the classes of column that hold a row of group into one.
  bool equate(std::size_t column, Mask group) {
    std::uint32_t first = static_cast<std::uint32_t>(std::countr_zero(group));
    Mask merged = cell(column, first);
    if ((merged & group) == group) return false;
    for (Mask rest = group & ~merged; rest != 0; rest &= ~merged) {
      merged |= cell(column, static_cast<std::uint32_t>(std::countr_zero(rest)));
    }
    for (Mask members = merged; members != 0; members &= members - 1) {
      cell(column, static_cast<std::uint32_t>(std::countr_zero(members))) = merged;
    }
    shared_[column] |= merged;
    changedAt_[column] = clock_;
    if (!queued_[column]) {
      queued_[column] = true;
      queue_.push_back(column);
    }
    Mask& holders = distinguished_[column];
    if (column >= attributes_ || (holders & merged) == 0) return false;
    Mask gained = merged & ~holders;
    holders |= merged;
    for (; gained != 0; gained &= gained - 1) {
      if (++count_[static_cast<std::size_t>(std::countr_zero(gained))] == attributes_) return true;
    }
    return false;
  }

  // Every column counts as changed after every evaluation: what was due stays due, and at
  // worst a dependency that holds is applied once more, which changes nothing.
  void restartClock() {
    std::fill(evaluatedAt_.begin(), evaluatedAt_.end(), 0);
    std::fill(changedAt_.begin(), changedAt_.end(), 1);
    clock_ = 1;
  }

  // For each column, the dependencies with it on their left-hand side.
  void buildLeftIndex() {
    leftStart_.assign(columns_ + 1, 0);
    for (const FunctionalDependency& dependency : model_.dependencies) {
      for (NameId column : dependency.lhs) ++leftStart_[column + 1];
    }
    for (std::size_t c = 0; c < columns_; ++c) leftStart_[c + 1] += leftStart_[c];
    reserveOnLargePages(leftDependencies_, leftStart_[columns_]);
    leftDependencies_.resize(leftStart_[columns_]);
    std::vector<std::size_t> next(leftStart_.begin(), leftStart_.end() - 1);
    for (std::uint32_t f = 0; f < model_.dependencies.size(); ++f) {
      for (NameId column : model_.dependencies[f].lhs) leftDependencies_[next[column]++] = f;
    }
  }

  const std::uint32_t lastTick_;  // at least 2
  const InputModel& model_;
  std::uint32_t rows_;
  std::size_t columns_;
  std::uint32_t attributes_;
  Mask all_;

  std::vector<Mask> cells_;          // column by column, a row's class
  std::vector<Mask> distinguished_;  // per column, the rows holding its a-symbol
  std::vector<Mask> shared_;         // per column, rows whose class has others
  std::vector<std::uint32_t> count_; // per row, attribute columns distinguished

  std::uint32_t clock_ = 0;
  std::vector<std::uint32_t> evaluatedAt_;  // per dependency
  std::vector<std::uint32_t> changedAt_;    // per column
  std::vector<bool> queued_;
  std::deque<std::size_t> queue_;
  std::vector<std::size_t> leftStart_;
  std::vector<std::uint32_t> leftDependencies_;
};

}  // namespace

bool maskChase(const InputModel& model, std::uint32_t lastTick) {
  lastTick = std::max<std::uint32_t>(lastTick, 2);
  if (model.rowCount <= 32) return MaskChase<std::uint32_t>(model, lastTick).run();
  return MaskChase<std::uint64_t>(model, lastTick).run();
}

bool maskChase(const InputModel& model) { return maskChase(model, UINT32_MAX); }

}  // namespace lossless
