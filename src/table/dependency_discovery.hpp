// The functional dependencies that hold on a table's rows: every minimal one, found level by
// level over the lattice of column sets (stripped partitions refined by products, candidate
// right-hand sides pruned as TANE prunes them), within a bound of work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/table.hpp"

namespace lossless {

// lhs -> rhs over column indices, lhs ascending and without rhs.
struct FoundDependency {
  std::vector<std::uint32_t> lhs;
  std::uint32_t rhs = 0;

  bool operator==(const FoundDependency&) const = default;
};

// The order the searches report in: by the size of the left side, then the left side, then the
// right-hand column.
inline bool reportedBefore(const FoundDependency& a, const FoundDependency& b) {
  if (a.lhs.size() != b.lhs.size()) return a.lhs.size() < b.lhs.size();
  if (a.lhs != b.lhs) return a.lhs < b.lhs;
  return a.rhs < b.rhs;
}

struct DiscoveredDependencies {
  // Minimal, non-trivial dependencies that hold on the rows: by the size of the left side,
  // then the left side, then the right side. A constant column has the empty left side.
  std::vector<FoundDependency> dependencies;
  bool complete = true;  // false: the bound was hit before the search ended
  // Every minimal dependency with a left side of up to this many columns is listed (when
  // complete, the column count); when not complete, some with larger left sides may be too.
  std::size_t completeUpTo = 0;
  std::uint64_t work = 0;  // the work spent, in row visits and lattice nodes
};

// The dependencies by the better search for the table's shape (see sampled_discovery.hpp for
// tables of few columns). Two rows agree on a column when both hold the same value, or both hold a
// missing value and table.nullEqual. Stops when maxWork would be passed, or when the partitions
// held at once would pass memoryCells row entries.
DiscoveredDependencies discoverDependencies(const Table& table, std::uint64_t maxWork,
                                            std::uint64_t memoryCells = std::uint64_t{1} << 26);
// The same by partition refinement over the lattice, whatever the shape.
DiscoveredDependencies discoverByPartitions(const Table& table, std::uint64_t maxWork,
                                            std::uint64_t memoryCells = std::uint64_t{1} << 26);

}  // namespace lossless
