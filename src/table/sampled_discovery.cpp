// The sampling and validation search: rows as codes, the sampled agree sets, the candidates of
// each right side over a bitmap of column sets, their validation by partition refinement.
#include "table/sampled_discovery.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lossless {

namespace {

// Neighbours in a class paired at first; a pair that breaks a candidate adds more.
constexpr std::size_t kWindow = 6;
// Pairs taken from one candidate that does not hold.
constexpr std::size_t kViolationsPerCandidate = 16;

// Classes of rows: rows[ends[i-1] .. ends[i]).
struct Classes {
  std::vector<std::uint32_t> rows, ends;
};

struct Candidate {
  std::uint32_t lhs;  // a column set as bits
  std::uint32_t rhs;
};

class SampledSearch {
 public:
  SampledSearch(const Table& table, std::uint64_t maxWork)
      : rows_(table.rowCount),
        columns_(table.columnCount()),
        maxWork_(maxWork),
        codes_(rows_ * columns_),
        seen_(std::size_t{1} << columns_, false) {
    // A missing value that equals no other gets a code of its own.
    for (std::size_t column = 0; column < columns_; ++column) {
      const std::uint32_t distinct =
          static_cast<std::uint32_t>(table.columns[column].values.size());
      for (std::size_t row = 0; row < rows_; ++row) {
        std::uint32_t cell = table.cell(row, column);
        if (cell == Table::kMissingValue) {
          cell = table.nullEqual ? distinct : distinct + 1 + static_cast<std::uint32_t>(row);
        }
        codes_[row * columns_ + column] = cell;
      }
      distinct_.push_back(distinct);
      refineOrder_.push_back(static_cast<std::uint32_t>(column));
    }
    std::stable_sort(refineOrder_.begin(), refineOrder_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return distinct_[a] > distinct_[b]; });
    std::uint32_t codes = 0;
    for (std::uint32_t c : codes_) codes = std::max(codes, c + 1);
    count_.assign(codes, 0);
    slot_.assign(codes, 0);
    if (rows_ >= 2) {
      all_.rows.resize(rows_);
      for (std::size_t row = 0; row < rows_; ++row)
        all_.rows[row] = static_cast<std::uint32_t>(row);
      all_.ends.assign(1, static_cast<std::uint32_t>(rows_));
    }
  }

  DiscoveredDependencies run() {
    DiscoveredDependencies result;
    sample();
    std::vector<Candidate> holding;
    std::unordered_set<std::uint64_t> validated;  // candidates known to hold, lhs << 32 | rhs
    for (;;) {
      std::vector<Candidate> candidates = findCandidates();
      // By size, then by the left side's columns in the order they are refined, so that a left
      // side's classes start from those of the one before.
      std::vector<std::uint32_t> rank(columns_);
      for (std::uint32_t k = 0; k < refineOrder_.size(); ++k) rank[refineOrder_[k]] = k;
      auto ranked = [&](std::uint32_t set) {
        std::uint32_t bits = 0;
        for (std::uint32_t column = 0; column < columns_; ++column) {
          if (set >> column & 1) bits |= std::uint32_t{1} << (columns_ - 1 - rank[column]);
        }
        return bits;
      };
      std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        int sa = std::popcount(a.lhs), sb = std::popcount(b.lhs);
        if (sa != sb) return sa < sb;
        std::uint32_t ra = ranked(a.lhs), rb = ranked(b.lhs);
        return ra != rb ? ra > rb : a.rhs < b.rhs;
      });
      std::size_t failedSize = columns_;      // the fewest columns of a candidate that failed
      std::uint32_t classesFor = UINT32_MAX;  // the left side whose classes are held
      bool stopped = false;
      for (const Candidate& candidate : candidates) {
        const std::size_t size = static_cast<std::size_t>(std::popcount(candidate.lhs));
        const std::uint64_t key = std::uint64_t{candidate.lhs} << 32 | candidate.rhs;
        if (validated.count(key) != 0) continue;
        // Constant columns are always told, as the lattice tells them first.
        if (work_ > maxWork_ && size > 0) {
          result.completeUpTo = std::min(failedSize, size - 1);
          stopped = true;
          break;
        }
        if (candidate.lhs != classesFor) {
          if (rows_ >= 2) classesOf(candidate.lhs);
          classesFor = candidate.lhs;
        }
        if (rows_ < 2 || holdsOnClasses(candidate.rhs)) {
          validated.insert(key);
          holding.push_back(candidate);
        } else {
          failedSize = std::min(failedSize, size);
        }
      }
      if (stopped) {
        result.complete = false;
        break;
      }
      if (failedSize == columns_) break;  // every candidate holds
      if (work_ > maxWork_) {
        result.complete = false;
        result.completeUpTo = failedSize;
        break;
      }
    }
    if (result.complete) result.completeUpTo = columns_;
    for (const Candidate& candidate : holding) {
      FoundDependency dependency;
      for (std::uint32_t column = 0; column < columns_; ++column) {
        if (candidate.lhs >> column & 1) dependency.lhs.push_back(column);
      }
      dependency.rhs = candidate.rhs;
      result.dependencies.push_back(std::move(dependency));
    }
    std::sort(result.dependencies.begin(), result.dependencies.end(), reportedBefore);
    result.work = work_;
    return result;
  }

 private:
  std::uint32_t code(std::size_t row, std::size_t column) const {
    return codes_[row * columns_ + column];
  }

  void addPair(std::size_t r1, std::size_t r2) {
    std::uint32_t agree = 0;
    for (std::size_t column = 0; column < columns_; ++column) {
      if (code(r1, column) == code(r2, column)) agree |= std::uint32_t{1} << column;
    }
    work_ += columns_;
    if (!seen_[agree]) {
      seen_[agree] = true;
      agreeSets_.push_back(agree);
    }
  }

  // Rows sorted by one column's code, each paired with its next few in the same class.
  void sample() {
    if (rows_ >= 2) addPair(0, 1);
    std::vector<std::uint32_t> order(rows_);
    for (std::size_t column = 0; column < columns_ && work_ <= maxWork_; ++column) {
      for (std::size_t row = 0; row < rows_; ++row) order[row] = static_cast<std::uint32_t>(row);
      std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return code(a, column) < code(b, column);
      });
      work_ += rows_ * 2;
      for (std::size_t k = 0; k < rows_; ++k) {
        for (std::size_t d = 1; d <= kWindow && k + d < rows_; ++d) {
          if (code(order[k], column) != code(order[k + d], column)) break;
          addPair(order[k], order[k + d]);
        }
      }
    }
  }

  // For each right side, the minimal column sets not within an agree set without it.
  std::vector<Candidate> findCandidates() {
    std::vector<Candidate> candidates;
    const std::size_t sets = std::size_t{1} << columns_;
    const std::size_t words = std::max<std::size_t>(1, sets / 64);
    std::vector<std::uint64_t> ruledOut(words);
    for (std::uint32_t rhs = 0; rhs < columns_; ++rhs) {
      std::fill(ruledOut.begin(), ruledOut.end(), 0);
      for (std::uint32_t agree : agreeSets_) {
        if (!(agree >> rhs & 1)) ruledOut[agree / 64] |= std::uint64_t{1} << (agree % 64);
      }
      work_ += agreeSets_.size() + words * columns_;
      // Every subset of a ruled-out set is ruled out: a bit at a time, downwards.
      static constexpr std::uint64_t kHigh[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                                 0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                                 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
      for (std::size_t bit = 0; bit < std::min<std::size_t>(columns_, 6); ++bit) {
        for (std::uint64_t& word : ruledOut) word |= (word & kHigh[bit]) >> (1u << bit);
      }
      for (std::size_t bit = 6; bit < columns_; ++bit) {
        const std::size_t step = std::size_t{1} << (bit - 6);
        for (std::size_t word = 0; word < words; ++word) {
          if (word & step) ruledOut[word ^ step] |= ruledOut[word];
        }
      }
      auto isRuledOut = [&](std::uint32_t set) { return ruledOut[set / 64] >> (set % 64) & 1; };
      for (std::uint32_t set = 0; set < sets; ++set) {
        if (set >> rhs & 1 || isRuledOut(set)) continue;
        bool minimal = true;
        for (std::uint32_t rest = set; rest != 0 && minimal; rest &= rest - 1) {
          minimal = isRuledOut(set & ~(rest & (0u - rest)));
        }
        if (minimal) candidates.push_back({set, rhs});
      }
      work_ += sets;
    }
    return candidates;
  }

  // The classes of rows agreeing on lhs (two rows or more each), refined column by column,
  // the column whose classes are smallest first, each split in time linear in its rows. The
  // refinements of the last left side are kept, so that the next one starts from the longest
  // prefix they share (candidates come in the order of those prefixes).
  void classesOf(std::uint32_t lhs) {
    sequence_.clear();
    for (std::uint32_t column : refineOrder_) {
      if (lhs >> column & 1) sequence_.push_back(column);
    }
    std::size_t kept = 0;
    while (kept < sequence_.size() && kept < stackColumns_.size() &&
           sequence_[kept] == stackColumns_[kept]) {
      ++kept;
    }
    stack_.resize(kept);
    stackColumns_.resize(kept);
    for (std::size_t i = kept; i < sequence_.size(); ++i) {
      const Classes& from = stack_.empty() ? all_ : stack_.back();
      Classes next;
      for (std::size_t c = 0, start = 0; c < from.ends.size(); start = from.ends[c++]) {
        splitClass(from, start, from.ends[c], sequence_[i], next);
      }
      work_ += from.rows.size() + 1;
      stack_.push_back(std::move(next));
      stackColumns_.push_back(sequence_[i]);
    }
    current_ = stack_.empty() ? &all_ : &stack_.back();
  }

  // Whether lhs -> rhs holds on every row, over the classes of lhs; a pair that breaks it gives
  // its agree set.
  bool holdsOnClasses(std::uint32_t rhs) {
    const Classes& classes = *current_;
    std::size_t violations = 0;
    for (std::size_t c = 0, start = 0; c < classes.ends.size(); start = classes.ends[c++]) {
      const std::uint32_t first = classes.rows[start];
      for (std::size_t k = start + 1; k < classes.ends[c]; ++k) {
        if (code(classes.rows[k], rhs) != code(first, rhs)) {
          addPair(first, classes.rows[k]);
          ++violations;
          break;
        }
      }
      if (violations >= kViolationsPerCandidate) break;
    }
    work_ += classes.rows.size();
    return violations == 0;
  }

  // The rows [start, end) of one class of from split by a column's code into classes of two or
  // more, appended to to: rows counted by code, then placed.
  void splitClass(const Classes& from, std::size_t start, std::size_t end, std::uint32_t column,
                  Classes& to) {
    touched_.clear();
    for (std::size_t k = start; k < end; ++k) {
      std::uint32_t c = code(from.rows[k], column);
      if (count_[c]++ == 0) touched_.push_back(c);
    }
    std::size_t base = to.rows.size();
    for (std::uint32_t c : touched_) {
      if (count_[c] >= 2) {
        slot_[c] = static_cast<std::uint32_t>(base);
        base += count_[c];
        to.ends.push_back(static_cast<std::uint32_t>(base));
      }
    }
    to.rows.resize(base);
    for (std::size_t k = start; k < end; ++k) {
      std::uint32_t c = code(from.rows[k], column);
      if (count_[c] >= 2) to.rows[slot_[c]++] = from.rows[k];
    }
    for (std::uint32_t c : touched_) count_[c] = 0;
    work_ += 2 * (end - start);
  }

  const std::size_t rows_;
  const std::size_t columns_;
  const std::uint64_t maxWork_;
  std::uint64_t work_ = 0;
  std::vector<std::uint32_t> codes_;  // row-major
  std::vector<bool> seen_;            // agree sets found, by their bits
  std::vector<std::uint32_t> agreeSets_;
  std::vector<std::uint32_t> distinct_;
  std::vector<std::uint32_t> refineOrder_;  // columns by their distinct codes, most first
  Classes all_;                             // every row, one class
  std::vector<Classes> stack_;              // refined by stackColumns_, one more each
  std::vector<std::uint32_t> stackColumns_;
  std::vector<std::uint32_t> sequence_;  // the columns of the left side, in refineOrder_
  const Classes* current_ = &all_;
  std::vector<std::uint32_t> touched_;
  std::vector<std::uint32_t> count_, slot_;  // by code
};

}  // namespace

DiscoveredDependencies discoverBySampling(const Table& table, std::uint64_t maxWork) {
  return SampledSearch(table, maxWork).run();
}

}  // namespace lossless
