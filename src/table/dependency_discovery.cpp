// Dependency discovery by partition refinement. A column set X is a node of the lattice, with
// its stripped partition (the classes of rows that agree on X, singletons left out) and its
// error e(X): the rows in those classes minus the classes. X\{A} -> A holds exactly when
// e(X\{A}) = e(X). Level l holds the sets of l columns; each node keeps C+(X), the columns that
// may still be the right side of a minimal dependency whose sides lie within X, and a node
// whose C+ is empty cannot lead to one, so it and its supersets are never made.
#include "table/dependency_discovery.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "design/attribute_set.hpp"
#include "table/sampled_discovery.hpp"

namespace lossless {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
constexpr std::size_t kMaxColumns = 65535;

// Classes of at least two rows: rows[ends[i-1] .. ends[i]).
struct Partition {
  std::vector<std::uint32_t> rows;
  std::vector<std::uint32_t> ends;

  std::uint64_t error() const { return rows.size() - ends.size(); }
};

struct Level {
  std::size_t width = 0;               // columns in each set
  std::vector<std::uint16_t> members;  // width ascending columns per node
  std::vector<AttributeSet> cplus;
  std::vector<std::uint64_t> errors;
  std::vector<Partition> partitions;
  std::unordered_map<std::string, std::uint32_t> index;  // of the nodes kept

  std::size_t size() const { return errors.size(); }
  const std::uint16_t* set(std::size_t node) const { return members.data() + node * width; }
};

std::string keyOf(const std::uint16_t* set, std::size_t width, std::size_t skip) {
  std::string key;
  key.reserve(2 * width);
  for (std::size_t i = 0; i < width; ++i) {
    if (i == skip) continue;
    key.push_back(static_cast<char>(set[i] & 0xFF));
    key.push_back(static_cast<char>(set[i] >> 8));
  }
  return key;
}

class Search {
 public:
  Search(const Table& table, std::uint64_t maxWork, std::uint64_t memoryCells)
      : table_(table),
        rows_(table.rowCount),
        columns_(table.columnCount()),
        maxWork_(maxWork),
        memoryCells_(memoryCells),
        owner_(rows_, kNone) {}

  DiscoveredDependencies run() {
    DiscoveredDependencies result;
    if (columns_ > kMaxColumns) {
      // Column ids are 16 bits in the lattice: such a table is not searched at all.
      result.complete = false;
      return result;
    }
    Level previous;  // level 0: the empty set
    previous.cplus.emplace_back(columns_);
    for (std::size_t column = 0; column < columns_; ++column) {
      previous.cplus[0].insert(static_cast<NameId>(column));
    }
    previous.errors.push_back(rows_ == 0 ? 0 : rows_ - 1);
    previous.index.emplace(std::string(), 0);
    Level current = singletons();
    for (;;) {
      computeDependencies(previous, current, result.dependencies);
      prune(current);
      // Every dependency with a left side of current.width - 1 columns has been checked.
      result.completeUpTo = current.width - 1;
      if (current.size() == 0 || current.width == columns_) break;
      Level next;
      const LevelMade made = nextLevel(current, next);
      if (made == LevelMade::kWorkBound) {
        result.complete = false;
        break;
      }
      previous = std::move(current);
      // Only the errors and C+ of the level below are needed from here on.
      previous.partitions.clear();
      previous.partitions.shrink_to_fit();
      current = std::move(next);
      if (made == LevelMade::kErrorsOnly) {
        // The level's errors are whole, so its dependencies are; the next level cannot be made.
        computeDependencies(previous, current, result.dependencies);
        result.completeUpTo = current.width - 1;
        result.complete = current.width == columns_;
        break;
      }
    }
    if (result.complete) result.completeUpTo = columns_;
    std::sort(result.dependencies.begin(), result.dependencies.end(), reportedBefore);
    result.work = work_;
    return result;
  }

 private:
  // The level of single columns, each partitioned by its values.
  Level singletons() {
    Level level;
    level.width = 1;
    for (std::size_t column = 0; column < columns_; ++column) {
      level.members.push_back(static_cast<std::uint16_t>(column));
      level.partitions.push_back(columnPartition(column));
      level.errors.push_back(level.partitions.back().error());
      level.cplus.emplace_back(columns_);
      work_ += rows_ + 1;
    }
    return level;
  }

  Partition columnPartition(std::size_t column) {
    const std::size_t distinct = table_.columns[column].values.size();
    // Missing values share the code after the last value when they are equal, and are left
    // out (singletons) when they are not.
    const std::size_t codes = distinct + 1;
    std::vector<std::uint32_t> start(codes + 1, 0);
    auto codeOf = [&](std::size_t row) -> std::size_t {
      std::uint32_t cell = table_.cell(row, column);
      if (cell != Table::kMissingValue) return cell;
      return table_.nullEqual ? distinct : codes;
    };
    for (std::size_t row = 0; row < rows_; ++row) {
      std::size_t code = codeOf(row);
      if (code < codes) ++start[code + 1];
    }
    for (std::size_t code = 0; code < codes; ++code) start[code + 1] += start[code];
    std::vector<std::uint32_t> sorted(start[codes]);
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t row = 0; row < rows_; ++row) {
      std::size_t code = codeOf(row);
      if (code < codes) sorted[fill[code]++] = static_cast<std::uint32_t>(row);
    }
    Partition partition;
    for (std::size_t code = 0; code < codes; ++code) {
      std::uint32_t size = start[code + 1] - start[code];
      if (size < 2) continue;
      partition.rows.insert(partition.rows.end(),
                            sorted.begin() + static_cast<std::ptrdiff_t>(start[code]),
                            sorted.begin() + static_cast<std::ptrdiff_t>(start[code + 1]));
      partition.ends.push_back(static_cast<std::uint32_t>(partition.rows.size()));
    }
    return partition;
  }

  void computeDependencies(const Level& previous, Level& current,
                           std::vector<FoundDependency>& found) {
    for (std::size_t node = 0; node < current.size(); ++node) {
      const std::uint16_t* set = current.set(node);
      AttributeSet& cplus = current.cplus[node];
      std::vector<std::uint32_t> below(current.width);
      for (std::size_t i = 0; i < current.width; ++i) {
        below[i] = previous.index.at(keyOf(set, current.width, i));
        if (i == 0) {
          cplus = previous.cplus[below[i]];
        } else {
          cplus &= previous.cplus[below[i]];
        }
      }
      bool holds = false;
      for (std::size_t i = 0; i < current.width; ++i) {
        const std::uint16_t a = set[i];
        if (!cplus.contains(a) || previous.errors[below[i]] != current.errors[node]) continue;
        FoundDependency dependency;
        for (std::size_t j = 0; j < current.width; ++j) {
          if (j != i) dependency.lhs.push_back(set[j]);
        }
        dependency.rhs = a;
        found.push_back(std::move(dependency));
        cplus.erase(a);
        holds = true;
      }
      if (holds) {
        // Once X\{A} -> A holds, no minimal dependency within a superset of X has its right
        // side outside X.
        AttributeSet inside(columns_);
        for (std::size_t i = 0; i < current.width; ++i) inside.insert(set[i]);
        cplus &= inside;
      }
      work_ += current.width + 1;
    }
  }

  // Drops the nodes whose C+ is empty, keeping the order, and indexes the rest.
  void prune(Level& level) {
    std::size_t kept = 0;
    for (std::size_t node = 0; node < level.size(); ++node) {
      if (level.cplus[node].empty()) continue;
      if (kept != node) {
        std::copy_n(level.set(node), level.width, level.members.data() + kept * level.width);
        level.cplus[kept] = std::move(level.cplus[node]);
        level.errors[kept] = level.errors[node];
        level.partitions[kept] = std::move(level.partitions[node]);
      }
      ++kept;
    }
    level.members.resize(kept * level.width);
    level.cplus.resize(kept, AttributeSet(columns_));
    level.errors.resize(kept);
    level.partitions.resize(kept);
    level.index.clear();
    for (std::size_t node = 0; node < kept; ++node) {
      level.index.emplace(keyOf(level.set(node), level.width, level.width), node);
    }
  }

  // The sets of one more column whose every subset one smaller is kept, with their partitions.
  // False when the bound was hit first.
  enum class LevelMade {
    kWhole,       // every node with its partition
    kErrorsOnly,  // every node with its error; the partitions passed their memory bound
    kWorkBound,   // the work bound was hit first
  };

  LevelMade nextLevel(const Level& level, Level& next) {
    next.width = level.width + 1;
    // Row entries held: the level's partitions, the next level's nodes, its partitions.
    std::uint64_t levelCells = 0, nodeCells = 0, nextCells = 0;
    for (const Partition& partition : level.partitions) levelCells += partition.rows.size();
    const std::size_t w = level.width;
    std::size_t blockStart = 0;
    std::vector<std::uint16_t> candidate(next.width);
    bool errorsOnly = false;
    while (blockStart < level.size()) {
      // A block: the nodes sharing their first w - 1 columns.
      std::size_t blockEnd = blockStart + 1;
      while (
          blockEnd < level.size() &&
          std::equal(level.set(blockStart), level.set(blockStart) + w - 1, level.set(blockEnd))) {
        ++blockEnd;
      }
      for (std::size_t i = blockStart; i < blockEnd; ++i) {
        for (std::size_t j = i + 1; j < blockEnd; ++j) {
          std::copy_n(level.set(i), w, candidate.begin());
          candidate[w] = level.set(j)[w - 1];
          bool subsetsKept = true;
          for (std::size_t skip = 0; skip + 2 < next.width && subsetsKept; ++skip) {
            subsetsKept = level.index.count(keyOf(candidate.data(), next.width, skip)) != 0;
          }
          work_ += next.width + 1;
          if (!subsetsKept) continue;
          next.members.insert(next.members.end(), candidate.begin(), candidate.end());
          Partition partition = product(level.partitions[i], level.partitions[j]);
          next.errors.push_back(partition.error());
          next.cplus.emplace_back(columns_);
          nodeCells += next.width + columns_ / 8;
          if (!errorsOnly &&
              levelCells + nodeCells + nextCells + partition.rows.size() > memoryCells_) {
            // Past the memory bound only the errors are kept, which the level's dependencies
            // need; the partitions, which only the next level needs, are dropped.
            errorsOnly = true;
            for (Partition& kept : next.partitions) kept = Partition();
            nextCells = 0;
          }
          if (!errorsOnly) nextCells += partition.rows.size();
          next.partitions.push_back(errorsOnly ? Partition() : std::move(partition));
          if (work_ > maxWork_ || levelCells + nodeCells > memoryCells_) {
            return LevelMade::kWorkBound;
          }
        }
      }
      blockStart = blockEnd;
    }
    if (work_ > maxWork_) return LevelMade::kWorkBound;
    return errorsOnly ? LevelMade::kErrorsOnly : LevelMade::kWhole;
  }

  // The classes of rows that agree on both sets: each class of b split by the classes of a.
  Partition product(const Partition& a, const Partition& b) {
    Partition result;
    if (a.rows.empty() || b.rows.empty()) return result;
    work_ += a.rows.size() + b.rows.size();
    for (std::uint32_t c = 0, start = 0; c < a.ends.size(); start = a.ends[c++]) {
      for (std::uint32_t k = start; k < a.ends[c]; ++k) owner_[a.rows[k]] = c;
    }
    if (groups_.size() < a.ends.size()) groups_.resize(a.ends.size());
    for (std::uint32_t c = 0, start = 0; c < b.ends.size(); start = b.ends[c++]) {
      for (std::uint32_t k = start; k < b.ends[c]; ++k) {
        std::uint32_t o = owner_[b.rows[k]];
        if (o != kNone) groups_[o].push_back(b.rows[k]);
      }
      for (std::uint32_t k = start; k < b.ends[c]; ++k) {
        std::uint32_t o = owner_[b.rows[k]];
        if (o == kNone || groups_[o].empty()) continue;
        if (groups_[o].size() >= 2) {
          result.rows.insert(result.rows.end(), groups_[o].begin(), groups_[o].end());
          result.ends.push_back(static_cast<std::uint32_t>(result.rows.size()));
        }
        groups_[o].clear();
      }
    }
    for (std::uint32_t row : a.rows) owner_[row] = kNone;
    return result;
  }

  const Table& table_;
  const std::size_t rows_;
  const std::size_t columns_;
  const std::uint64_t maxWork_;
  const std::uint64_t memoryCells_;
  std::uint64_t work_ = 0;
  std::vector<std::uint32_t> owner_;  // the class of a in product, kNone elsewhere
  std::vector<std::vector<std::uint32_t>> groups_;
};

}  // namespace

DiscoveredDependencies discoverByPartitions(const Table& table, std::uint64_t maxWork,
                                            std::uint64_t memoryCells) {
  return Search(table, maxWork, memoryCells).run();
}

DiscoveredDependencies discoverDependencies(const Table& table, std::uint64_t maxWork,
                                            std::uint64_t memoryCells) {
  // Measured: on few columns the sampling search is far faster where left sides are long
  // (20,000 x 17: 0.5 s against 12 s and 2.7 GB); the lattice serves wider tables.
  if (table.columnCount() <= kSampledMaxColumns) return discoverBySampling(table, maxWork);
  return discoverByPartitions(table, maxWork, memoryCells);
}

}  // namespace lossless
