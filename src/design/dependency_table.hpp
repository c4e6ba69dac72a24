// The distinct dependencies of a DependencySet, found by their places there: open addressing
// over places tagged with their hash, where a table of keys would take a node and a copy of
// the names each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

class DependencyTable {
 public:
  // Over set, which may grow while the table is used; room is made for expected places.
  explicit DependencyTable(const DependencySet& set, std::size_t expected = 0);

  // True when no place in the table holds lhs -> rhs (same left-hand names in the same order,
  // same right-hand name).
  bool absent(std::span<const NameId> lhs, NameId rhs) const;
  // Adds place d of the set; true when it is the first of its kind.
  bool insert(std::size_t d);
  // Asks the memory for the slot where place d will be looked up: a loop over the places in
  // order says so some places ahead, and does not wait for it.
  void prefetch(std::size_t d) const;

  // The hash the table files lhs -> rhs under: every bit of it is mixed.
  static std::uint64_t hashOf(std::span<const NameId> lhs, NameId rhs);

 private:
  static constexpr std::uint64_t kEmpty = UINT64_MAX;
  std::size_t slotOf(std::span<const NameId> lhs, NameId rhs, std::uint64_t hash) const;
  void grow();

  const DependencySet& set_;
  std::vector<std::uint64_t> slots_;  // the hash's high half, then the place
  std::size_t count_ = 0;
};

// True at each place of set whose dependency an earlier place holds. The places are first
// split by their hash into parts of a few thousand, so that each part's table stays in the
// cache: over a million dependencies this is several times faster than one table.
std::vector<bool> repeatedPlaces(const DependencySet& set);

}  // namespace lossless
