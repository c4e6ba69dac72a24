// Open addressing with linear probing over places in a DependencySet. Each slot keeps the
// high half of its place's hash, so that a probe reads the set only on a likely match.
#include "design/dependency_table.hpp"

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>

#include "platform/system.hpp"

namespace lossless {

namespace {

constexpr std::uint64_t kPlaceBits = 0xFFFFFFFFULL;
constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};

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

// Left sides are a few names: a loop beats a call to memcmp.
bool sameNames(std::span<const NameId> a, std::span<const NameId> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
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
    if (set_.rhs(d) == rhs && sameNames(lhs, other)) {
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

std::vector<bool> repeatedPlaces(const DependencySet& set) {
  constexpr std::size_t kPartPlaces = 8192;
  const std::size_t n = set.size();
  std::vector<bool> repeated(n, false);
  if (n > kPlaceBits) throw std::length_error("too many dependencies");
  const std::size_t parts = std::bit_ceil((n + kPartPlaces - 1) / kPartPlaces + 1);
  const int shift = 64 - std::countr_zero(parts);
  auto partOf = [&](std::uint64_t hash) {
    return parts == 1 ? 0 : static_cast<std::size_t>(hash >> shift);
  };
  auto hashAt = [&](std::size_t d) { return DependencyTable::hashOf(set.lhs(d), set.rhs(d)); };
  // Each place once more, tagged with its hash, part after part and in order within a part.
  std::vector<std::size_t> start(parts + 1, 0);
  for (std::size_t d = 0; d < n; ++d) ++start[partOf(hashAt(d)) + 1];
  for (std::size_t p = 0; p < parts; ++p) start[p + 1] += start[p];
  // Written before it is read: left unfilled, and on large pages.
  std::unique_ptr<std::uint64_t[]> sorted(new std::uint64_t[n]);
  preferLargePages(sorted.get(), n * sizeof(std::uint64_t));
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (std::size_t d = 0; d < n; ++d) {
    const std::uint64_t hash = hashAt(d);
    sorted[next[partOf(hash)]++] = (hash & ~kPlaceBits) | d;
  }
  std::vector<std::uint64_t> slots;
  for (std::size_t p = 0; p < parts; ++p) {
    const std::size_t size = slotsFor(start[p + 1] - start[p]);
    const std::size_t mask = size - 1;
    slots.assign(size, kEmptySlot);
    for (std::size_t k = start[p]; k < start[p + 1]; ++k) {
      const std::uint64_t entry = sorted[k];
      const std::size_t d = entry & kPlaceBits;
      // The low half of the hash is not kept: the slot comes from the tag's low bits.
      for (std::size_t i = (entry >> 32) & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots[i];
        if (slot == kEmptySlot) {
          slots[i] = entry;
          break;
        }
        if ((slot & ~kPlaceBits) != (entry & ~kPlaceBits)) continue;
        const std::size_t e = slot & kPlaceBits;
        if (set.rhs(e) == set.rhs(d) && sameNames(set.lhs(e), set.lhs(d))) {
          repeated[d] = true;
          break;
        }
      }
    }
  }
  return repeated;
}

}  // namespace lossless
