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
// the dependencies are. 0 for any other dependency.
std::uint64_t wholeKey(const DependencySet& set, std::size_t d) {
  constexpr std::uint64_t kNameBits = 15;
  constexpr NameId kNameEnd = NameId{1} << kNameBits;
  const std::span<const NameId> lhs = set.lhs(d);
  const NameId rhs = set.rhs(d);
  if (lhs.size() > 3 || rhs >= kNameEnd) return 0;
  std::uint64_t key = (std::uint64_t{1} << 63) | (std::uint64_t{lhs.size()} << 60) |
                      (std::uint64_t{rhs} << 45);
  for (std::size_t i = 0; i < lhs.size(); ++i) {
    if (lhs[i] >= kNameEnd) return 0;
    key |= std::uint64_t{lhs[i]} << (kNameBits * i);
  }
  return key;
}

// Every bit of the key moves the high bits, which choose its slot.
std::uint64_t mixWholeKey(std::uint64_t key) {
  const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

}  // namespace

std::vector<bool> repeatedPlaces(const DependencySet& set) {
  const std::size_t n = set.size();
  if (n > kPlaceBits) throw std::length_error("too many dependencies");
  std::vector<bool> repeated(n, false);
  // Whole keys in a table of the keys themselves (0: an empty slot), whose slot is asked of the
  // memory some places ahead; any other dependency in a table of places.
  const std::size_t size = slotsFor(n);
  const int shift = 64 - std::countr_zero(size);
  std::unique_ptr<std::uint64_t[]> keys(new std::uint64_t[size]);
  preferLargePages(keys.get(), size * sizeof(std::uint64_t));
  std::fill_n(keys.get(), size, 0);
  DependencyTable others(set);
  constexpr std::size_t kAhead = 16;
  std::uint64_t ahead[kAhead];
  auto ask = [&](std::size_t d) {
    const std::uint64_t key = wholeKey(set, d);
    ahead[d % kAhead] = key;
    if (key != 0) __builtin_prefetch(&keys[mixWholeKey(key) >> shift]);
  };
  for (std::size_t d = 0; d < std::min(n, kAhead); ++d) ask(d);
  for (std::size_t d = 0; d < n; ++d) {
    const std::uint64_t key = ahead[d % kAhead];
    if (d + kAhead < n) ask(d + kAhead);
    if (key == 0) {
      repeated[d] = !others.insert(d);
      continue;
    }
    for (std::size_t i = mixWholeKey(key) >> shift;; i = (i + 1) & (size - 1)) {
      if (keys[i] == 0) {
        keys[i] = key;
        break;
      }
      if (keys[i] == key) {
        repeated[d] = true;
        break;
      }
    }
  }
  return repeated;
}

}  // namespace lossless
