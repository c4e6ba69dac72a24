// The chase for tableaux of any number of rows.
//
// Each column keeps its symbols as a union-find over the rows: a row's cell is
// the class it is in, and the class that holds the distinguished symbol is
// tracked by its root. Equating two rows in a column unites their classes,
// which at once gives every row holding either symbol the same one.
//
// The dependencies are kept true as the classes merge:
//  - X -> A with one left-hand column, as in congruence closure: rows in one X
//    class must share their A class, so uniting two X classes unites the A
//    classes of a member of each. Long chains of such dependencies cost one
//    step per merge, whatever their order.
//  - When all rows agree on X (an empty X, or one class that holds every row),
//    each A column becomes one class at once, by a flag rather than by writing
//    its cells, and so does every column such a column alone determines.
//  - X -> A with several left-hand columns: the rows are grouped by their X
//    classes (one pass down the X columns, with a small hash table) and each
//    group is equated in A. A dependency is grouped again only after one of its
//    X columns has changed, found through a stack of changed columns.
// Merges are queued and done one at a time until none is left and no
// dependency is out of date: then every dependency holds, which is the
// fixpoint a pass-by-pass chase reaches. Whether some row is all distinguished
// is checked now and then, spaced by the work done, so the checks cost at most
// as much as the chase.
#include "chase/class_chase.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "chase/dependency_plan.hpp"
#include "platform/system.hpp"

namespace lossless {

namespace {

constexpr std::uint32_t kRoot = 0x80000000u;  // a root holds kRoot | class size
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::uint32_t kFresh = kRoot | 1;

class ClassChase {
 public:
  explicit ClassChase(const InputModel& model)
      : plan_(model),
        rows_(model.rowCount),
        columns_(static_cast<std::uint32_t>(model.names.size())),
        attributes_(model.columnCount) {}

  bool run() {
    setUp();
    if (check()) return true;
    // Dependencies of one left-hand column first: they are cheap, and the
    // merges they make would otherwise send grouped dependencies round again.
    for (std::size_t f = 0; f < plan_.size(); ++f) {
      if (plan_.lhs(f).size() < 2 && applyInitially(f)) return true;
    }
    for (std::size_t f = 0; f < plan_.size(); ++f) {
      if (plan_.lhs(f).size() < 2) continue;
      group(f);
      if (drain()) return true;
    }
    while (!changed_.empty()) {
      std::uint32_t column = changed_.back();
      changed_.pop_back();
      queued_[column] = false;
      for (std::uint32_t f : plan_.multiDependencies(column)) {
        if (groupedAt_[f] >= changedAt_[column]) continue;
        group(f);
        if (drain()) return true;
      }
    }
    return check();
  }

 private:
  // Rows a and b to be equated in column; both kNone: all rows.
  struct Merge {
    std::uint32_t column;
    std::uint32_t a;
    std::uint32_t b;
  };

  // A cell holds its parent row, or at a root kRoot | the class size; it is
  // stored XOR kFresh so that the zero bytes of fresh memory read as rows
  // alone in their class, and pages the chase never writes are never touched.
  std::uint32_t parent(std::uint32_t column, std::uint32_t row) const {
    return cells_[cellIndex(column, row)] ^ kFresh;
  }
  void setParent(std::uint32_t column, std::uint32_t row, std::uint32_t value) {
    cells_[cellIndex(column, row)] = value ^ kFresh;
  }
  // Column by column when rows are grouped, so that each left-hand column is
  // read in one sweep; otherwise row by row, so that a chain of one-column
  // dependencies, which visits the same rows in column after column, reads
  // neighbouring cells.
  std::size_t cellIndex(std::uint32_t column, std::uint32_t row) const {
    return column * columnStride_ + row * rowStride_;
  }

  struct Root {
    std::uint32_t row;
    std::uint32_t size;
  };

  // The root of row's class in column, and the class size.
  Root locate(std::uint32_t column, std::uint32_t row) {
    if (whole_[column]) return {0, rows_};
    for (;;) {
      std::uint32_t up = parent(column, row);
      if (up & kRoot) return {row, up & ~kRoot};
      std::uint32_t upper = parent(column, up);
      if (upper & kRoot) return {up, upper & ~kRoot};
      setParent(column, row, upper);  // path halving
      row = upper;
    }
  }

  std::uint32_t find(std::uint32_t column, std::uint32_t row) { return locate(column, row).row; }

  bool isDistinguished(std::uint32_t column, std::uint32_t row) {
    return distinguishedRoot_[column] != kNone && find(column, row) == distinguishedRoot_[column];
  }

  void setUp() {
    bool grouping = false;
    for (std::size_t f = 0; f < plan_.size(); ++f) grouping |= plan_.lhs(f).size() >= 2;
    columnStride_ = grouping ? rows_ : 1;
    rowStride_ = grouping ? 1 : columns_;
    cells_.reset(static_cast<std::uint32_t*>(std::calloc(std::size_t{rows_} * columns_, 4)));
    if (!cells_) throw std::bad_alloc();
    distinguishedRoot_.assign(columns_, kNone);
    whole_.assign(columns_, 0);
    for (std::uint32_t c = 0; c < columns_; ++c) {
      auto holders = plan_.holders(c);
      if (holders.empty()) continue;
      std::uint32_t root = holders.front();
      distinguishedRoot_[c] = root;
      for (std::uint32_t r : holders) setParent(c, r, root);
      setParent(c, root, kRoot | static_cast<std::uint32_t>(holders.size()));
    }
    scan_.assign(rows_, 0);
    groupedAt_.assign(plan_.size(), 0);
    changedAt_.assign(columns_, 0);
    queued_.assign(columns_, false);
  }

  // Equates what a dependency with at most one left-hand column demands of
  // the starting tableau; merges in that column take care of the rest.
  bool applyInitially(std::size_t f) {
    auto lhs = plan_.lhs(f);
    for (std::uint32_t column : plan_.rhs(f)) {
      if (lhs.empty() || plan_.holders(lhs.front()).size() == rows_ || whole_[lhs.front()]) {
        pending_.push_back({column, kNone, kNone});
        if (drain()) return true;
        continue;
      }
      auto holders = plan_.holders(lhs.front());
      for (std::size_t i = 1; i < holders.size(); ++i) {
        if (equate(column, holders.front(), holders[i])) return true;
      }
    }
    return false;
  }

  // Unites two rows' classes in column and does the merges that follow; true
  // once a row is all distinguished.
  bool equate(std::uint32_t column, std::uint32_t a, std::uint32_t b) {
    unite(column, a, b);
    return drain();
  }

  // Queues the merges dependency f demands of the tableau as it stands: rows
  // with the same classes in every left-hand column are equated in each
  // right-hand column. Rows alone in one of those classes agree with no row.
  void group(std::size_t f) {
    groupedAt_[f] = ++clock_;
    auto lhs = plan_.lhs(f);
    auto rhs = plan_.rhs(f);
    if (rhs.empty()) return;
    if (std::all_of(lhs.begin(), lhs.end(), [&](std::uint32_t column) { return whole_[column]; })) {
      for (std::uint32_t column : rhs) pending_.push_back({column, kNone, kNone});
      ++clock_;
      return;
    }
    std::size_t capacity = std::bit_ceil(std::size_t{rows_} * 2);
    if (slots_.size() != capacity) slots_.assign(capacity, Slot{});
    ++epoch_;
    std::size_t mask = capacity - 1;
    std::size_t width = lhs.size();
    keys_.resize(std::size_t{rows_} * width);
    for (std::uint32_t r = 0; r < rows_; ++r) {
      std::uint32_t* key = &keys_[r * width];
      std::uint64_t hash = 0;
      bool alone = false;
      for (std::size_t i = 0; i < width && !alone; ++i) {
        Root root = locate(lhs[i], r);
        alone = root.size < 2;
        key[i] = root.row;
        hash = (hash ^ root.row) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
      }
      if (alone) continue;
      work_ += width;
      for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.epoch != epoch_) {
          slot = {hash, epoch_, r};
          break;
        }
        if (slot.hash == hash && sameKey(key, &keys_[slot.row * width], width)) {
          for (std::uint32_t column : rhs) {
            if (find(column, slot.row) != find(column, r)) pending_.push_back({column, slot.row, r});
          }
          break;
        }
      }
    }
    // Merges from here on come after this grouping.
    ++clock_;
  }

  // Keys are a few numbers long: a plain loop beats a call to memcmp.
  static bool sameKey(const std::uint32_t* a, const std::uint32_t* b, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  // Does queued merges until none is left; true once a row is all distinguished.
  bool drain() {
    while (!pending_.empty()) {
      Merge merge = pending_.back();
      pending_.pop_back();
      if (merge.a == kNone) {
        collapse(merge.column);
      } else {
        unite(merge.column, merge.a, merge.b);
      }
      if (++work_ >= nextCheck_ && check()) return true;
    }
    return false;
  }

  void unite(std::uint32_t column, std::uint32_t a, std::uint32_t b) {
    if (whole_[column]) return;
    auto [rootA, sizeA] = locate(column, a);
    auto [rootB, sizeB] = locate(column, b);
    if (rootA == rootB) return;
    if (sizeA < sizeB) std::swap(rootA, rootB), std::swap(sizeA, sizeB);
    // rootB's class joins rootA's.
    setParent(column, rootA, kRoot | (sizeA + sizeB));
    setParent(column, rootB, rootA);
    if (distinguishedRoot_[column] == rootB) distinguishedRoot_[column] = rootA;
    if (sizeA + sizeB == rows_) return collapse(column);
    for (std::uint32_t target : plan_.unaryRhs(column)) {
      if (!whole_[target]) pending_.push_back({target, rootA, rootB});
    }
    noteChange(column);
  }

  // Makes column one class, without writing its cells: all rows agree there
  // from now on, and so they do in every column it alone determines.
  void collapse(std::uint32_t column) {
    if (whole_[column]) return;
    whole_[column] = 1;
    if (distinguishedRoot_[column] != kNone) distinguishedRoot_[column] = 0;
    for (std::uint32_t target : plan_.unaryRhs(column)) pending_.push_back({target, kNone, kNone});
    noteChange(column);
  }

  // Dependencies with column among several on their left need grouping again.
  void noteChange(std::uint32_t column) {
    changedAt_[column] = clock_;
    if (!queued_[column] && !plan_.multiDependencies(column).empty()) {
      queued_[column] = true;
      changed_.push_back(column);
    }
  }

  // Advances each row's scan over its distinguished attribute columns; true
  // when one row has reached the end. A check reads cells all over the
  // tableau, so the next one waits for several times its cost in chase work.
  bool check() {
    std::uint64_t cost = rows_;
    for (std::uint32_t r = 0; r < rows_; ++r) {
      std::uint32_t& column = scan_[r];
      while (column < attributes_ && isDistinguished(column, r)) ++column, ++cost;
      if (column == attributes_) return true;
    }
    nextCheck_ = work_ + 8 * cost;
    return false;
  }

  // A row recorded in the grouping table; slots of an older epoch are free.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint64_t epoch = 0;
    std::uint32_t row = 0;
  };

  DependencyPlan plan_;
  std::uint32_t rows_;
  std::uint32_t columns_;
  std::uint32_t attributes_;

  struct Free {
    void operator()(std::uint32_t* cells) const { std::free(cells); }
  };
  std::unique_ptr<std::uint32_t[], Free> cells_;
  std::size_t columnStride_ = 0;
  std::size_t rowStride_ = 0;
  std::vector<std::uint32_t> distinguishedRoot_;  // per column, or kNone
  std::vector<std::uint8_t> whole_;  // per column: one class, whose root reads as row 0
  std::vector<Merge> pending_;
  std::vector<std::uint32_t> scan_;  // per row, first column not seen distinguished
  std::uint64_t work_ = 0;
  std::uint64_t nextCheck_ = 0;

  std::uint64_t clock_ = 0;
  std::vector<std::uint64_t> groupedAt_;  // per dependency
  std::vector<std::uint64_t> changedAt_;  // per column
  std::vector<bool> queued_;
  std::vector<std::uint32_t> changed_;    // columns waiting, latest on top
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> keys_;  // per row, its left-hand roots in one grouping
  std::uint64_t epoch_ = 0;
};

}  // namespace

bool classChase(const InputModel& model) {
  // Refuse at once a tableau that cannot fit, before anything is built.
  double cells = static_cast<double>(model.rowCount) * static_cast<double>(model.names.size());
  if (model.rowCount >= kRoot || cells * 4 > static_cast<double>(memoryBudget())) {
    throw std::bad_alloc();
  }
  return ClassChase(model).run();
}

}  // namespace lossless
