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

 private:
  static constexpr std::uint64_t kEmpty = UINT64_MAX;

  static std::uint64_t hashOf(std::span<const NameId> lhs, NameId rhs);
  std::size_t slotOf(std::span<const NameId> lhs, NameId rhs, std::uint64_t hash) const;
  void grow();

  const DependencySet& set_;
  std::vector<std::uint64_t> slots_;  // the hash's high half, then the place
  std::size_t count_ = 0;
};

// True at each place of set whose dependency an earlier place holds. A short dependency is
// its own key, so a repeat is found without reading the set again.
std::vector<bool> repeatedPlaces(const DependencySet& set);

}  // namespace lossless
