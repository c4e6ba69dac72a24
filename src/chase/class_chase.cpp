// The chase for tableaux of any number of rows.
//
// Each column keeps its symbols as a union-find over the rows: a row's cell is
// the class it is in, and the class that holds the distinguished symbol is
// tracked by its root. Equating two rows in a column unites their classes,
// which at once gives every row holding either symbol the same one.
//
// The dependencies are kept true as the classes merge, like congruence
// closure:
//  - X -> A with one left-hand column: rows in one X class must share their A
//    class, so uniting two X classes unites the A classes of any member of each.
//  - X -> A with several left-hand columns: a table maps (dependency, the X
//    classes of a row) to a row; a second row with the same key is equated
//    with it. When an X class merges, the rows of the smaller side get new
//    keys and are looked up again. Rows alone in one of their X classes agree
//    with no other row and stay out of the table until that changes.
//  - An empty left-hand side: all rows agree, so each A column becomes one class.
// Merges are queued and done one at a time until none is left: then every
// dependency holds, which is the fixpoint a pass-by-pass chase reaches.
// Whether some row is all distinguished is checked now and then, with the
// checks spaced by the work done, so they cost at most as much as the chase.
#include "chase/class_chase.hpp"

#include <algorithm>
#include <new>
#include <vector>

#include "chase/dependency_plan.hpp"
#include "platform/system.hpp"

namespace lossless {

namespace {

constexpr std::uint32_t kRoot = 0x80000000u;  // a root holds kRoot | class size
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

class ClassChase {
 public:
  explicit ClassChase(const InputModel& model)
      : model_(model),
        plan_(model),
        rows_(model.rowCount),
        columns_(static_cast<std::uint32_t>(model.names.size())),
        attributes_(model.columnCount) {}

  bool run() {
    reserveMemory();
    setUp();
    if (check()) return true;
    for (std::size_t f = 0; f < plan_.size(); ++f) {
      applyInitially(f);
      if (drain()) return true;
    }
    return check();
  }

 private:
  struct Merge {
    std::uint32_t column;
    std::uint32_t a;
    std::uint32_t b;
  };

  void reserveMemory() {
    double cells = static_cast<double>(rows_) * static_cast<double>(columns_);
    double members = static_cast<double>(rows_) * static_cast<double>(plan_.multiColumnCount());
    if (rows_ >= kRoot || (cells + members) * 4 > static_cast<double>(memoryBudget())) {
      throw std::bad_alloc();
    }
  }

  std::uint32_t& parent(std::uint32_t column, std::uint32_t row) {
    return parent_[std::size_t{column} * rows_ + row];
  }

  std::uint32_t find(std::uint32_t column, std::uint32_t row) {
    for (;;) {
      std::uint32_t up = parent(column, row);
      if (up & kRoot) return row;
      std::uint32_t upper = parent(column, up);
      if (upper & kRoot) return up;
      parent(column, row) = upper;  // path halving
      row = upper;
    }
  }

  std::uint32_t size(std::uint32_t column, std::uint32_t root) {
    return parent(column, root) & ~kRoot;
  }

  bool isDistinguished(std::uint32_t column, std::uint32_t row) {
    return distinguishedRoot_[column] != kNone && find(column, row) == distinguishedRoot_[column];
  }

  void setUp() {
    parent_.assign(std::size_t{rows_} * columns_, kRoot | 1);
    distinguishedRoot_.assign(columns_, kNone);
    for (std::uint32_t c = 0; c < columns_; ++c) {
      auto holders = plan_.holders(c);
      if (holders.empty()) continue;
      std::uint32_t root = holders.front();
      distinguishedRoot_[c] = root;
      for (std::uint32_t r : holders) parent(c, r) = root;
      parent(c, root) = kRoot | static_cast<std::uint32_t>(holders.size());
    }
    members_.resize(std::size_t{rows_} * plan_.multiColumnCount());
    for (std::uint32_t slot = 0; slot < plan_.multiColumnCount(); ++slot) {
      // Circular member lists: the holders form one ring, others are alone.
      std::uint32_t* next = &members_[std::size_t{slot} * rows_];
      for (std::uint32_t r = 0; r < rows_; ++r) next[r] = r;
      auto holders = plan_.holders(plan_.multiColumn(slot));
      for (std::size_t i = 0; i < holders.size(); ++i) {
        next[holders[i]] = holders[(i + 1) % holders.size()];
      }
    }
    scan_.assign(rows_, 0);
  }

  // Equates what dependency f demands of the starting tableau.
  void applyInitially(std::size_t f) {
    auto lhs = plan_.lhs(f);
    if (lhs.empty()) {
      for (std::uint32_t column : plan_.rhs(f)) {
        for (std::uint32_t r = 1; r < rows_; ++r) pending_.push_back({column, 0, r});
      }
    } else if (lhs.size() == 1) {
      auto holders = plan_.holders(lhs.front());
      for (std::uint32_t column : plan_.rhs(f)) {
        for (std::size_t i = 1; i < holders.size(); ++i) {
          pending_.push_back({column, holders.front(), holders[i]});
        }
      }
    } else if (!plan_.rhs(f).empty()) {
      // Only rows holding every left-hand attribute share all their classes.
      for (std::uint32_t r : plan_.holders(lhs.front())) lookUp(static_cast<std::uint32_t>(f), r);
    }
  }

  // Does queued merges until none is left; true once a row is all distinguished.
  bool drain() {
    while (!pending_.empty()) {
      Merge merge = pending_.back();
      pending_.pop_back();
      unite(merge.column, merge.a, merge.b);
      if (++work_ >= nextCheck_ && check()) return true;
    }
    return false;
  }

  void unite(std::uint32_t column, std::uint32_t a, std::uint32_t b) {
    std::uint32_t rootA = find(column, a);
    std::uint32_t rootB = find(column, b);
    if (rootA == rootB) return;
    std::uint32_t sizeA = size(column, rootA);
    std::uint32_t sizeB = size(column, rootB);
    if (sizeA < sizeB) std::swap(rootA, rootB), std::swap(sizeA, sizeB);
    // rootB's class joins rootA's.
    parent(column, rootA) = kRoot | (sizeA + sizeB);
    parent(column, rootB) = rootA;
    if (distinguishedRoot_[column] == rootB) distinguishedRoot_[column] = rootA;

    for (std::uint32_t target : plan_.unaryRhs(column)) pending_.push_back({target, rootA, rootB});

    std::uint32_t slot = plan_.multiSlot(column);
    if (slot == kNoSlot) return;
    std::uint32_t* next = &members_[std::size_t{slot} * rows_];
    // Rows of the joining class have new keys; a row that was alone before has
    // a class to share now, so it may enter the table.
    for (std::uint32_t f : plan_.multiDependencies(column)) {
      std::uint32_t r = rootB;
      do {
        lookUp(f, r);
        r = next[r];
      } while (r != rootB);
      if (sizeA == 1) lookUp(f, rootA);
    }
    std::swap(next[rootA], next[rootB]);
  }

  // Finds a row that agrees with row on dependency f's left-hand side and
  // equates their right-hand cells, or records row as the first of its key.
  void lookUp(std::uint32_t f, std::uint32_t row) {
    auto lhs = plan_.lhs(f);
    std::uint64_t hash = f * 0x9E3779B97F4A7C15ull;
    for (std::uint32_t column : lhs) {
      std::uint32_t root = find(column, row);
      if (size(column, root) < 2) return;
      hash = (hash ^ root) * 0xbf58476d1ce4e5b9ull;
      hash ^= hash >> 31;
    }
    ++work_;
    if (2 * (keyCount_ + 1) > keys_.size()) growKeys();
    std::size_t mask = keys_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Key& key = keys_[i];
      if (key.row == kNone) {
        key = {hash, f, row};
        ++keyCount_;
        return;
      }
      if (key.hash != hash || key.dependency != f) continue;
      if (key.row == row) continue;  // its own earlier entry
      bool agree = std::all_of(lhs.begin(), lhs.end(), [&](std::uint32_t column) {
        return find(column, key.row) == find(column, row);
      });
      if (!agree) continue;
      for (std::uint32_t column : plan_.rhs(f)) pending_.push_back({column, key.row, row});
      return;
    }
  }

  void growKeys() {
    std::size_t capacity = std::max<std::size_t>(1024, keys_.size() * 2);
    if (static_cast<double>(capacity) * sizeof(Key) > static_cast<double>(memoryBudget())) {
      throw std::bad_alloc();
    }
    std::vector<Key> old(capacity, Key{});
    old.swap(keys_);
    std::size_t mask = keys_.size() - 1;
    for (const Key& key : old) {
      if (key.row == kNone) continue;
      std::size_t i = key.hash & mask;
      while (keys_[i].row != kNone) i = (i + 1) & mask;
      keys_[i] = key;
    }
  }

  // Advances each row's scan over its distinguished attribute columns; true
  // when one row has reached the end. Spaces the next check by its own cost.
  bool check() {
    std::uint64_t cost = rows_;
    for (std::uint32_t r = 0; r < rows_; ++r) {
      std::uint32_t& column = scan_[r];
      while (column < attributes_ && isDistinguished(column, r)) ++column, ++cost;
      if (column == attributes_) return true;
    }
    nextCheck_ = work_ + cost;
    return false;
  }

  struct Key {
    std::uint64_t hash = 0;
    std::uint32_t dependency = 0;
    std::uint32_t row = kNone;
  };

  const InputModel& model_;
  DependencyPlan plan_;
  std::uint32_t rows_;
  std::uint32_t columns_;
  std::uint32_t attributes_;

  std::vector<std::uint32_t> parent_;             // column by column
  std::vector<std::uint32_t> distinguishedRoot_;  // per column, or kNone
  std::vector<std::uint32_t> members_;            // rings, for multi-column sides
  std::vector<Key> keys_;
  std::size_t keyCount_ = 0;
  std::vector<Merge> pending_;
  std::vector<std::uint32_t> scan_;  // per row, first column not seen distinguished
  std::uint64_t work_ = 0;
  std::uint64_t nextCheck_ = 0;
};

}  // namespace

bool classChase(const InputModel& model) { return ClassChase(model).run(); }

}  // namespace lossless
