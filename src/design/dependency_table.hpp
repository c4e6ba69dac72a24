// The distinct dependencies of a DependencySet, found by their places there: open addressing
// over short dependencies as their own keys and over other places tagged with their hash, where
// a table of keys would take a node and a copy of the names each.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

// A dependency of at most three left-hand names, each name below 2^15, is its own key: a set
// top bit, the count (bits 60 and 61), the right side and the names. Two such keys are equal
// just when the dependencies are. 0 for any other dependency.
inline std::uint64_t wholeKey(std::span<const NameId> lhs, NameId rhs) {
  constexpr std::uint64_t kNameBits = 15;
  constexpr NameId kNameEnd = NameId{1} << kNameBits;
  if (lhs.size() > 3 || rhs >= kNameEnd) return 0;
  std::uint64_t key = (std::uint64_t{1} << 63) | (std::uint64_t{lhs.size()} << 60) |
                      (std::uint64_t{rhs} << 45);
  for (std::size_t i = 0; i < lhs.size(); ++i) {
    if (lhs[i] >= kNameEnd) return 0;
    key |= std::uint64_t{lhs[i]} << (kNameBits * i);
  }
  return key;
}

// Whole keys (never 0) by open addressing; 0 marks an empty slot.
class WholeKeys {
 public:
  explicit WholeKeys(std::size_t expected);

  bool contains(std::uint64_t key) const { return keys_[slotOf(key)] == key; }
  // True when key was not there yet.
  bool insert(std::uint64_t key);
  // Asks the memory for key's slot, for a loop that inserts it some keys later.
  [[gnu::always_inline]] void prefetch(std::uint64_t key) const {
    __builtin_prefetch(&keys_[firstSlot(key)]);
  }

 private:
  std::size_t firstSlot(std::uint64_t key) const {
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;  // its high bits choose the slot
    return static_cast<std::size_t>((h ^ (h >> 31)) >> shift_);
  }
  // The slot holding key, or the empty one where it would go.
  std::size_t slotOf(std::uint64_t key) const {
    std::size_t i = firstSlot(key);
    while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & (keys_.size() - 1);
    return i;
  }
  void makeRoom(std::size_t slots);

  std::vector<std::uint64_t> keys_;
  int shift_ = 0;
  std::size_t count_ = 0;
};

class DependencyTable {
 public:
  // Over set, which may grow while the table is used; room is made for expected places.
  explicit DependencyTable(const DependencySet& set, std::size_t expected = 0);

  // True when no place in the table holds lhs -> rhs (same left-hand names in the same order,
  // same right-hand name).
  bool absent(std::span<const NameId> lhs, NameId rhs) const;
  // Adds place d of the set; true when it is the first of its kind.
  bool insert(std::size_t d);
  // Asks the memory for where place d will be looked up: a loop over the places in order says
  // so some places ahead, and does not wait for it. Always inlined: a compiler that sees a
  // function that only hints as one without effects drops the call.
  [[gnu::always_inline]] void prefetch(std::size_t d) const {
    if (d >= set_.size()) return;
    const std::uint64_t key = wholeKey(set_.lhs(d), set_.rhs(d));
    if (key != 0) whole_.prefetch(key);
  }

 private:
  static constexpr std::uint64_t kEmpty = UINT64_MAX;

  static std::uint64_t hashOf(std::span<const NameId> lhs, NameId rhs);
  std::size_t slotOf(std::span<const NameId> lhs, NameId rhs, std::uint64_t hash) const;
  void grow();

  const DependencySet& set_;
  WholeKeys whole_;                   // the short dependencies
  std::vector<std::uint64_t> slots_;  // any other: the hash's high half, then the place
  std::size_t count_ = 0;
};

// Marks each place of set whose dependency an earlier place holds: repeated[d] becomes 1, or 0
// for the first of its kind, in order of d (repeated has a byte a place). After each block of
// places, and after the last, reached(the places marked so far) is called; marking stops when
// it returns false.
void markRepeatedPlaces(const DependencySet& set, std::span<std::uint8_t> repeated,
                        std::size_t block, const std::function<bool(std::size_t)>& reached);

}  // namespace lossless
