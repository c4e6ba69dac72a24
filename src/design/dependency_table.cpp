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

namespace {

// A dependency of at most three left-hand names, each name below 2^15, is its own key: a flag,
// the count, the right side and the names, 63 bits in all. Two such keys are equal just when
// the dependencies are. Any other dependency is found by the hash's high half and its place.
constexpr std::uint64_t kWholeKey = std::uint64_t{1} << 63;
constexpr std::uint64_t kNameBits = 15;

struct Filed {
  std::uint64_t entry;  // the whole key, or the hash's high half (top bit clear) and the place
  std::uint64_t hash;   // chooses the part
};

std::uint64_t mixWholeKey(std::uint64_t key) {
  const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

// Where an entry starts its probe in a table of mask + 1 slots: from bits of the hash that do
// not choose the part.
std::size_t firstSlot(std::uint64_t entry, std::size_t mask) {
  return static_cast<std::size_t>((entry & kWholeKey) ? mixWholeKey(entry) >> 20 : entry >> 32) &
         mask;
}

Filed fileOf(const DependencySet& set, std::size_t d) {
  const std::span<const NameId> lhs = set.lhs(d);
  const NameId rhs = set.rhs(d);
  std::uint64_t key = (std::uint64_t{lhs.size()} << 60) | (std::uint64_t{rhs} << 45);
  bool whole = lhs.size() <= 3 && rhs < (NameId{1} << kNameBits);
  for (std::size_t i = 0; i < lhs.size() && whole; ++i) {
    whole = lhs[i] < (NameId{1} << kNameBits);
    key |= std::uint64_t{lhs[i]} << (kNameBits * i);
  }
  if (whole) {
    key |= kWholeKey;
    return {key, mixWholeKey(key)};
  }
  const std::uint64_t hash = DependencyTable::hashOf(lhs, rhs);
  return {(hash & ~kPlaceBits & ~kWholeKey) | d, hash};
}

}  // namespace

std::vector<bool> repeatedPlaces(const DependencySet& set) {
  constexpr std::size_t kPartPlaces = 8192;
  const std::size_t n = set.size();
  if (n > kPlaceBits) throw std::length_error("too many dependencies");
  const std::size_t parts = std::bit_ceil((n + kPartPlaces - 1) / kPartPlaces + 1);
  const int partShift = 64 - std::countr_zero(parts);
  auto partOf = [&](std::uint64_t hash) {
    return parts == 1 ? 0 : static_cast<std::size_t>(hash >> partShift);
  };
  // Each place's entry once more, part after part and in order within a part.
  std::vector<std::size_t> start(parts + 1, 0);
  for (std::size_t d = 0; d < n; ++d) ++start[partOf(fileOf(set, d).hash) + 1];
  for (std::size_t p = 0; p < parts; ++p) start[p + 1] += start[p];
  // Written before it is read: left unfilled, and on large pages.
  std::unique_ptr<std::uint64_t[]> filed(new std::uint64_t[n]);
  preferLargePages(filed.get(), n * sizeof(std::uint64_t));
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (std::size_t d = 0; d < n; ++d) {
    const Filed f = fileOf(set, d);
    filed[next[partOf(f.hash)]++] = f.entry;
  }
  // Each part through a table that stays in the cache; a whole key needs no look at the set.
  std::vector<bool> repeatedEntry(n, false);
  std::vector<std::uint64_t> slots;
  for (std::size_t p = 0; p < parts; ++p) {
    const std::size_t mask = slotsFor(start[p + 1] - start[p]) - 1;
    slots.assign(mask + 1, kEmptySlot);
    for (std::size_t k = start[p]; k < start[p + 1]; ++k) {
      const std::uint64_t entry = filed[k];
      for (std::size_t i = firstSlot(entry, mask);; i = (i + 1) & mask) {
        const std::uint64_t slot = slots[i];
        if (slot == kEmptySlot) {
          slots[i] = entry;
          break;
        }
        if (slot == entry) {  // only a whole key can equal another
          repeatedEntry[k] = true;
          break;
        }
        if ((entry & kWholeKey) || (slot & kWholeKey) ||
            (slot & ~kPlaceBits) != (entry & ~kPlaceBits)) {
          continue;
        }
        const std::size_t d = entry & kPlaceBits;
        const std::size_t e = slot & kPlaceBits;
        if (set.rhs(e) == set.rhs(d) && sameNames(set.lhs(e), set.lhs(d))) {
          repeatedEntry[k] = true;
          break;
        }
      }
    }
  }
  // Back from entries to places: the places of a part are its entries in order.
  filed.reset();
  std::vector<bool> repeated(n, false);
  std::copy(start.begin(), start.end() - 1, next.begin());
  for (std::size_t d = 0; d < n; ++d) repeated[d] = repeatedEntry[next[partOf(fileOf(set, d).hash)]++];
  return repeated;
}

}  // namespace lossless
