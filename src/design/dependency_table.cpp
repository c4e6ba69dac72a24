// Open addressing with linear probing: short dependencies as their own keys; any other place
// in a DependencySet in a slot that keeps the high half of its hash, so that a probe reads the
// set only on a likely match.
#include "design/dependency_table.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/system.hpp"

namespace lossless {

namespace {

constexpr std::uint64_t kPlaceBits = 0xFFFFFFFFULL;

// Filled at most to three quarters: the probes stay short.
std::size_t slotsFor(std::size_t places) { return std::bit_ceil(places + places / 3 + 16); }

// Makes count slots holding empty (by default all bits set), on large pages where the table
// is megabytes.
std::vector<std::uint64_t> emptySlots(std::size_t count,
                                      std::uint64_t empty = ~std::uint64_t{0}) {
  std::vector<std::uint64_t> slots;
  reserveOnLargePages(slots, count);
  slots.assign(count, empty);
  return slots;
}

// Left sides are a few names: a loop beats a call to memcmp.
bool sameNames(std::span<const NameId> a, std::span<const NameId> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

WholeKeys::WholeKeys(std::size_t expected) { makeRoom(slotsFor(expected)); }

bool WholeKeys::insert(std::uint64_t key) {
  const std::size_t i = slotOf(key);
  if (keys_[i] == key) return false;
  keys_[i] = key;
  if (slotsFor(++count_) > keys_.size()) makeRoom(2 * keys_.size());
  return true;
}

void WholeKeys::makeRoom(std::size_t slots) {
  std::vector<std::uint64_t> old = emptySlots(slots, 0);
  old.swap(keys_);
  shift_ = 64 - std::countr_zero(slots);
  for (std::uint64_t key : old)
    if (key != 0) keys_[slotOf(key)] = key;
}

// Room for the expected places goes to the short ones, the usual kind; the others' table
// grows as they come.
DependencyTable::DependencyTable(const DependencySet& set, std::size_t expected)
    : set_(set), whole_(expected), slots_(emptySlots(slotsFor(0))) {}

std::uint64_t DependencyTable::hashOf(std::span<const NameId> lhs, NameId rhs) {
  std::uint64_t h = (rhs + std::uint64_t{1}) * 0x9E3779B97F4A7C15ULL;
  for (NameId id : lhs) h = (h ^ id) * 0xC2B2AE3D27D4EB4FULL;
  // The table takes the low bits: the high ones, which the products fill, are folded in.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 33);
}

// The slot holding lhs -> rhs, or the empty one where it would go.
std::size_t DependencyTable::slotOf(std::span<const NameId> lhs, NameId rhs,
                                    std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t tag = hash & ~kPlaceBits;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    std::uint64_t slot = slots_[i];
    if (slot == kEmpty) return i;
    if ((slot & ~kPlaceBits) != tag) continue;
    std::size_t d = slot & kPlaceBits;
    auto other = set_.lhs(d);
    if (set_.rhs(d) == rhs && sameNames(lhs, other)) {
      return i;
    }
  }
}

bool DependencyTable::absent(std::span<const NameId> lhs, NameId rhs) const {
  const std::uint64_t key = wholeKey(lhs, rhs);
  if (key != 0) return !whole_.contains(key);
  return slots_[slotOf(lhs, rhs, hashOf(lhs, rhs))] == kEmpty;
}

bool DependencyTable::insert(std::size_t d) {
  if (d >= kPlaceBits) throw std::length_error("too many dependencies");
  const std::uint64_t key = wholeKey(set_.lhs(d), set_.rhs(d));
  if (key != 0) return whole_.insert(key);
  if (slotsFor(count_ + 1) > slots_.size()) grow();
  const std::uint64_t hash = hashOf(set_.lhs(d), set_.rhs(d));
  std::size_t slot = slotOf(set_.lhs(d), set_.rhs(d), hash);
  if (slots_[slot] != kEmpty) return false;
  slots_[slot] = (hash & ~kPlaceBits) | d;
  ++count_;
  return true;
}

void DependencyTable::grow() {
  std::vector<std::uint64_t> old = emptySlots(2 * slots_.size());
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint64_t slot : old) {
    if (slot == kEmpty) continue;
    std::size_t d = slot & kPlaceBits;
    std::size_t i = hashOf(set_.lhs(d), set_.rhs(d)) & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void markRepeatedPlaces(const DependencySet& set, std::span<std::uint8_t> repeated,
                        std::size_t block, const std::function<bool(std::size_t)>& reached) {
  DependencyTable table(set, set.size());
  for (std::size_t d = 0; d < set.size(); ++d) {
    table.prefetch(d + 16);
    repeated[d] = table.insert(d) ? 0 : 1;
    if ((d + 1) % block == 0 && d + 1 < set.size() && !reached(d + 1)) return;
  }
  reached(set.size());
}

}  // namespace lossless
