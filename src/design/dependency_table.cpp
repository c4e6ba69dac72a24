// Open addressing with linear probing over places in a DependencySet. Each slot keeps the
// high half of its place's hash, so that a probe reads the set only on a likely match.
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

// Makes count empty slots (all bits set), on large pages where the table is megabytes.
std::vector<std::uint64_t> emptySlots(std::size_t count) {
  std::vector<std::uint64_t> slots;
  slots.reserve(count);
  preferLargePages(slots.data(), count * sizeof(std::uint64_t));
  slots.assign(count, ~std::uint64_t{0});
  return slots;
}

}  // namespace

DependencyTable::DependencyTable(const DependencySet& set, std::size_t expected)
    : set_(set), slots_(emptySlots(slotsFor(expected))) {}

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
    if (set_.rhs(d) == rhs && std::equal(lhs.begin(), lhs.end(), other.begin(), other.end())) {
      return i;
    }
  }
}

bool DependencyTable::absent(std::span<const NameId> lhs, NameId rhs) const {
  return slots_[slotOf(lhs, rhs, hashOf(lhs, rhs))] == kEmpty;
}

bool DependencyTable::insert(std::size_t d) {
  if (d >= kPlaceBits) throw std::length_error("too many dependencies");
  if (slotsFor(count_ + 1) > slots_.size()) grow();
  const std::uint64_t hash = hashOf(set_.lhs(d), set_.rhs(d));
  std::size_t slot = slotOf(set_.lhs(d), set_.rhs(d), hash);
  if (slots_[slot] != kEmpty) return false;
  slots_[slot] = (hash & ~kPlaceBits) | d;
  ++count_;
  return true;
}

void DependencyTable::prefetch(std::size_t d) const {
  if (d >= set_.size()) return;
  __builtin_prefetch(&slots_[hashOf(set_.lhs(d), set_.rhs(d)) & (slots_.size() - 1)]);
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

}  // namespace lossless
