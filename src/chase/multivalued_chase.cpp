// The chase with functional and multivalued dependencies, bounded by its work.
#include "chase/multivalued_chase.hpp"

#include <algorithm>
#include <limits>

#include "chase/chase.hpp"

namespace lossless {

namespace {

// The result is ascending and free of repeats, which set_difference in without() and binary_search
// in the constructor both rely on.
std::vector<NameId> sortedOnce(NameList names) {
  std::vector<NameId> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

// The names of side that are not in without (both ascending).
std::vector<NameId> without(const std::vector<NameId>& side, const std::vector<NameId>& other) {
  // Walks both lists once in step, so the result stays ascending: {1, 3, 5} without {3} gives {1,
  // 5}.
  std::vector<NameId> rest;
  std::set_difference(side.begin(), side.end(), other.begin(), other.end(),
                      std::back_inserter(rest));
  return rest;
}

// Turns a stored number into a cell with 1-based positions. In column 1, symbol 0 becomes {true,
// 2, 0} and symbol 3, made for row 2, becomes {false, 3, 2}.
TableauCell symbolCell(std::uint32_t symbol, NameId column) {
  if (symbol == 0) return {true, column + 1, 0};
  return {false, symbol, column + 1};
}

// Equal rows hash alike, but different rows may too, so a match in the index is confirmed cell by
// cell. The shift brings high bits down, as slots are picked by the low bits.
std::uint64_t hashCells(const std::uint32_t* cells, std::uint32_t count) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::uint32_t i = 0; i < count; ++i) h = (h ^ cells[i]) * 0x100000001B3ULL + (h >> 29);
  return h;
}

}  // namespace

// Symbols run from 0 to model.rowCount, and added rows only copy existing ones, so stamp_ never
// has to grow even though rows_ does.
MultivaluedChase::MultivaluedChase(const InputModel& model, std::uint64_t maxWork)
    : model_(model),
      limit_(maxWork == 0 ? std::numeric_limits<std::uint64_t>::max() : maxWork),
      columns_(static_cast<std::uint32_t>(model.names.size())),
      rows_(model.rowCount),
      stamp_(std::size_t{model.rowCount} + 1, 0) {
  // A dependency whose right-hand side becomes empty still gets an entry, so that positions here
  // match the input's and can be reported in steps.
  for (const FunctionalDependency& dependency : model.dependencies) {
    Side side;
    side.lhs = sortedOnce(dependency.lhs);
    side.rhs = without(sortedOnce(dependency.rhs), side.lhs);
    functional_.push_back(std::move(side));
  }
  for (const MultivaluedDependency& dependency : model.multivalued) {
    Side side;
    side.lhs = sortedOnce(dependency.lhs);
    side.rhs = without(sortedOnce(dependency.rhs), side.lhs);
    // lhs, rhs and rest split the columns between them: of columns 0 to 4, lhs {0} and rhs {1, 2}
    // leave rest {3, 4}.
    for (NameId column = 0; column < columns_; ++column) {
      if (!std::binary_search(side.lhs.begin(), side.lhs.end(), column) &&
          !std::binary_search(side.rhs.begin(), side.rhs.end(), column)) {
        side.rest.push_back(column);
      }
    }
    multivalued_.push_back(std::move(side));
  }
}

// Rows are asked for in order, so at most one block is missing. With four rows to a block, row 3
// lies in block 0 and row 4 calls for block 1. Existing blocks never move, so pointers from rowAt
// stay valid.
void MultivaluedChase::reserveRow(std::uint32_t row) {
  if ((row >> blockShift_) < blocks_.size()) return;
  blocks_.push_back(std::make_unique<std::uint32_t[]>(std::size_t{blockMask_ + 1} * columns_));
}

// Called ahead of the work it pays for; on false the caller must stop. The sum saturates instead
// of wrapping, so a huge charge cannot slip under the limit, and an unbounded chase, whose limit
// is the maximum, never fails here.
bool MultivaluedChase::spend(std::uint64_t units) {
  work_ = units > std::numeric_limits<std::uint64_t>::max() - work_
              ? std::numeric_limits<std::uint64_t>::max()
              : work_ + units;
  if (work_ <= limit_) return true;
  end_ = ChaseEnd::kWorkBound;
  return false;
}

TableauCell MultivaluedChase::cell(std::uint32_t row, NameId column) const {
  return symbolCell(rowAt(row)[column], column);
}

Tableau MultivaluedChase::tableau() const {
  Tableau tableau(rows_, std::vector<TableauCell>(columns_));
  for (std::uint32_t row = 0; row < rows_; ++row) {
    for (NameId column = 0; column < columns_; ++column) tableau[row][column] = cell(row, column);
  }
  return tableau;
}

// Tests only the first columnCount columns; any further column takes part in the dependencies but
// not in the verdict.
bool MultivaluedChase::distinguished(std::uint32_t row) const {
  const std::uint32_t* cells = rowAt(row);
  return std::all_of(cells, cells + model_.columnCount, [](std::uint32_t s) { return s == 0; });
}

// True only for the first witness, which is then kept; callers take true as the signal to end the
// chase.
bool MultivaluedChase::noteWitness(std::uint32_t row) {
  if (witness_ != kNotFound || !distinguished(row)) return false;
  witness_ = row;
  end_ = ChaseEnd::kDistinguishedRow;
  return true;
}

// Groups rows through a hash table at most half full, so a probe always meets a free slot: 10 rows
// get 32 slots. With no columns, all rows agree and form one group.
std::vector<std::uint32_t> MultivaluedChase::groupNumbers(const RowList& rows,
                                                          const std::vector<NameId>& columns,
                                                          RowList& firsts) {
  std::size_t size = 16;
  while (size < 2 * rows.size()) size *= 2;
  std::vector<std::uint32_t> slots(size, 0);  // a group's number + 1; 0 free
  std::vector<std::uint32_t> numbers;
  numbers.reserve(rows.size());
  firsts.clear();
  auto agree = [&](std::uint32_t a, std::uint32_t b) {
    return std::all_of(columns.begin(), columns.end(),
                       [&](NameId column) { return rowAt(a)[column] == rowAt(b)[column]; });
  };
  for (std::uint32_t row : rows) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (NameId column : columns) h = (h ^ rowAt(row)[column]) * 0x100000001B3ULL + (h >> 29);
    std::size_t slot = h & (size - 1);
    // Comparing with the group's first row is enough, since agreement is transitive. A different
    // group in the slot means a collision, and the probe moves on, wrapping at the end.
    while (slots[slot] != 0 && !agree(firsts[slots[slot] - 1], row)) {
      slot = (slot + 1) & (size - 1);
    }
    if (slots[slot] == 0) {
      firsts.push_back(row);
      slots[slot] = static_cast<std::uint32_t>(firsts.size());
    }
    numbers.push_back(slots[slot] - 1);
  }
  return numbers;
}

std::vector<RowList> MultivaluedChase::agreeingRows(const std::vector<NameId>& columns) {
  RowList rows(rows_);
  for (std::uint32_t row = 0; row < rows_; ++row) rows[row] = row;
  RowList firsts;
  std::vector<std::uint32_t> numbers = groupNumbers(rows, columns, firsts);
  // Only groups of two rows or more get a list; a million single rows would cost a million.
  std::vector<std::uint32_t> sizes(firsts.size(), 0);
  for (std::uint32_t number : numbers) ++sizes[number];
  std::vector<std::uint32_t> listed(firsts.size(), kNotFound);
  std::vector<RowList> groups;
  for (std::uint32_t number = 0; number < firsts.size(); ++number) {
    if (sizes[number] < 2) continue;
    listed[number] = static_cast<std::uint32_t>(groups.size());
    groups.emplace_back().reserve(sizes[number]);
  }
  // numbers is indexed by position, which equals the row number because rows was filled with 0, 1,
  // 2 and so on. Going upwards keeps each group ascending.
  for (std::uint32_t row = 0; row < rows_; ++row) {
    if (listed[numbers[row]] != kNotFound) groups[listed[numbers[row]]].push_back(row);
  }
  return groups;
}

// Gives the group one symbol in column, replacing the others down the whole column, not just in
// the group. With symbols 1, 2, 2, 4 and group {0, 1}, the column becomes 1, 1, 1, 4: row 2
// follows because it shared symbol 2. False means the chase must stop.
bool MultivaluedChase::merge(const RowList& group, NameId column, std::size_t pass,
                             std::size_t index, bool& changed) {
  ChaseStep step;
  step.pass = pass;
  step.dependency = index;
  step.column = column;
  std::uint32_t replacement = rowAt(group.front())[column];
  std::vector<std::uint32_t> replaced;
  // Without the reset, a stamp left from long ago could equal the new one. Restarting at 1 keeps 0
  // as the mark of a symbol not yet stamped.
  if (++stampNow_ == 0) {  // the stamps wrapped around: forget them all
    std::fill(stamp_.begin(), stamp_.end(), 0);
    stampNow_ = 1;
  }
  for (std::uint32_t row : group) {
    std::uint32_t symbol = rowAt(row)[column];
    // The distinguished symbol wins wherever it occurs in the group; otherwise the first row's
    // symbol stays.
    if (symbol == 0) replacement = 0;
    if (stamp_[symbol] != stampNow_) replaced.push_back(symbol);
    stamp_[symbol] = stampNow_;
  }
  if (!spend(rows_)) return false;
  for (std::uint32_t row = 0; row < rows_; ++row) {
    std::uint32_t symbol = rowAt(row)[column];
    if (symbol != replacement && stamp_[symbol] == stampNow_) step.changed.push_back(row);
  }
  // The group already shared one symbol. Leaving changed alone lets a pass without effect be
  // recognised as the fixpoint.
  if (step.changed.empty()) return true;
  changed = true;
  // Rows are indexed by the hash of their cells, so the coming writes make their slots wrong.
  indexStale_ = true;
  step.agreeing = group;
  step.replacement = symbolCell(replacement, column);
  for (std::uint32_t symbol : replaced) {
    if (symbol != replacement) step.replaced.push_back(symbolCell(symbol, column));
  }
  if (onStep) onStep(step);
  for (std::uint32_t row : step.changed) rowAt(row)[column] = replacement;
  // Runs after all the writes, so the merge is complete even if the chase ends here, and the
  // lowest completed row becomes the witness.
  for (std::uint32_t row : step.changed) {
    if (noteWitness(row)) return false;
  }
  return true;
}

bool MultivaluedChase::applyFunctional(std::size_t pass, std::size_t index, bool& changed) {
  const Side& side = functional_[index];
  if (side.rhs.empty()) return true;
  if (!spend(std::uint64_t{rows_} * (side.lhs.size() + 1))) return false;
  for (NameId column : side.rhs) {
    // A merge changes only its own column, never a left-hand one: the groups stay.
    for (const RowList& group : agreeingRows(side.lhs)) {
      // Groups share no rows, yet one merge can alter another group's cells in this column, so
      // merge reads the symbols afresh. From 1, 2, 2, 4, group {0, 1} gives 1, 1, 1, 4, and group
      // {2, 3} then turns the 4 into 1.
      if (!merge(group, column, pass, index, changed)) return false;
    }
  }
  return true;
}

void MultivaluedChase::rebuildIndex() {
  // Half full at most, so that it is rebuilt again only once it is three quarters full.
  std::size_t size = 16;
  while (size < 2 * (std::size_t{rows_} + 1)) size *= 2;
  std::vector<std::uint32_t>().swap(index_);  // never the old and the new index at once
  index_.assign(size, 0);
  for (std::uint32_t row = 0; row < rows_; ++row) {
    std::size_t slot = hashCells(rowAt(row), columns_) & (size - 1);
    bool present = false;
    while (index_[slot] != 0 && !present) {
      present = std::equal(rowAt(row), rowAt(row) + columns_, rowAt(index_[slot] - 1));
      if (!present) slot = (slot + 1) & (size - 1);
    }
    // Merges can make two rows equal. Both stay in the tableau, but only the first is indexed,
    // which suffices to find their contents.
    if (!present) index_[slot] = row + 1;
  }
  indexStale_ = false;
}

// True means the chase goes on, whether the row was added or already there; false means a witness
// or the bound.
bool MultivaluedChase::addRow(std::uint32_t first, std::uint32_t second, const Side& side,
                              std::size_t pass, std::size_t index, bool& changed) {
  if (!spend(columns_)) return false;
  if (rows_ == kNotFound - 1) {  // no row number left: as good as the bound
    end_ = ChaseEnd::kWorkBound;
    return false;
  }
  // With 64 slots, 46 rows still pass and 47 force a rebuild, to 128 slots. Free slots therefore
  // remain, and the probe below ends.
  if (indexStale_ || 4 * (std::size_t{rows_} + 2) > 3 * index_.size()) {
    if (!spend(std::uint64_t{rows_} * columns_)) return false;
    rebuildIndex();
  }
  // The candidate goes at the end of the store; it stays only when it is new.
  reserveRow(rows_);
  std::uint32_t* candidate = rowAt(rows_);
  for (NameId column = 0; column < columns_; ++column) candidate[column] = rowAt(first)[column];
  // With lhs {0}, rhs {1} and rest {2}, first (0, 0, 1) and second (0, 2, 0) give (0, 0, 0), a
  // distinguished row.
  for (NameId column : side.rest) candidate[column] = rowAt(second)[column];
  std::size_t mask = index_.size() - 1;
  std::size_t slot = hashCells(candidate, columns_) & mask;
  while (index_[slot] != 0) {
    if (std::equal(candidate, candidate + columns_, rowAt(index_[slot] - 1))) return true;
    slot = (slot + 1) & mask;
  }
  // Charged only for a row that stays, and before it is indexed or counted: if refused, the
  // candidate remains outside the tableau.
  if (!spend(kAddedCellWork * columns_)) return false;
  index_[slot] = rows_ + 1;
  RowStep step{pass, index, first, second, rows_};
  ++rows_;
  changed = true;
  if (onRow) onRow(step);
  return !noteWitness(step.row);
}

bool MultivaluedChase::applyMultivalued(std::size_t pass, std::size_t index, bool& changed) {
  const Side& side = multivalued_[index];
  // With no rhs the new row would equal second, and with no rest it would equal first.
  if (side.rhs.empty() || side.rest.empty()) return true;  // trivial: it holds everywhere
  if (!spend(std::uint64_t{rows_} * (side.lhs.size() + 1))) return false;
  // Per group, the rows with a Y part not seen before and those with a new rest part: every
  // pairing of the two must be a row. Added rows repeat parts already seen, so one round
  // closes the group.
  auto firstOfEach = [&](const RowList& group, const std::vector<NameId>& part) {
    RowList firsts;
    groupNumbers(group, part, firsts);
    return firsts;
  };
  // The groups are computed before any row is added, so rows added in this loop do not extend
  // them.
  for (const RowList& group : agreeingRows(side.lhs)) {
    if (!spend(group.size() * (side.rhs.size() + side.rest.size()))) return false;
    RowList givers = firstOfEach(group, side.rhs);
    RowList takers = firstOfEach(group, side.rest);
    for (std::uint32_t first : givers) {
      for (std::uint32_t second : takers) {
        // A row paired with itself only yields itself.
        if (first == second) continue;
        if (!addRow(first, second, side, pass, index, changed)) return false;
      }
    }
  }
  return true;
}

// Runs once per object: rows_ grows on the way, while the set-up reads one schema for each of
// rows_ rows.
std::optional<bool> MultivaluedChase::chase() {
  end_ = ChaseEnd::kFixpoint;
  std::uint64_t cells = std::uint64_t{rows_} * columns_;
  if (columns_ != 0 && cells / columns_ != rows_) cells = std::numeric_limits<std::uint64_t>::max();
  // Dividing the limit first keeps the product from overflowing, and the charge comes before any
  // block is allocated.
  if (cells > limit_ / kAddedCellWork || !spend(kAddedCellWork * cells)) {
    end_ = ChaseEnd::kWorkBound;
    return std::nullopt;
  }
  // A block of about 64K cells, at least one row.
  while (blockShift_ < 16 && (std::uint64_t{2} << blockShift_) * columns_ <= 65536) ++blockShift_;
  // Shift and mask must be set before the first rowAt. With 100 columns the shift is 9, so a block
  // holds 512 rows and row 1000 is place 488 of block 1.
  blockMask_ = (std::uint32_t{1} << blockShift_) - 1;
  for (std::uint32_t row = 0; row < rows_; ++row) {
    reserveRow(row);
    std::uint32_t* symbols = rowAt(row);
    std::fill(symbols, symbols + columns_, row + 1);
    for (NameId name : model_.schemas[row].names) symbols[name] = 0;
  }
  for (std::uint32_t row = 0; row < rows_; ++row) {
    if (noteWitness(row)) return true;
  }
  for (std::size_t pass = 1;; ++pass) {
    bool changed = false;
    bool going = true;
    for (std::size_t f = 0; f < functional_.size() && going; ++f) {
      going = applyFunctional(pass, f, changed);
    }
    for (std::size_t m = 0; m < multivalued_.size() && going; ++m) {
      going = applyMultivalued(pass, m, changed);
    }
    // Either a witness or the bound cut the pass short; end_ tells which. The interrupted pass is
    // not reported to onPass.
    if (!going) break;
    if (onPass) onPass(pass, changed);
    // A full pass without change means every dependency holds. end_ still has the kFixpoint set at
    // the start.
    if (!changed) return false;
  }
  if (end_ == ChaseEnd::kDistinguishedRow) return true;
  return std::nullopt;
}

std::optional<bool> multivaluedChase(const InputModel& model, std::uint64_t maxWork) {
  return MultivaluedChase(model, maxWork).chase();
}

std::optional<bool> decideChase(const InputModel& model, std::uint64_t maxWork) {
  // maxWork plays no part on this path.
  if (model.multivalued.empty()) return chase(model);
  return multivaluedChase(model, maxWork);
}

}  // namespace lossless
