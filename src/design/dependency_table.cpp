// Open addressing with linear probing over places in a DependencySet.
#include "design/dependency_table.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace lossless {

namespace {

std::uint64_t hashOf(std::span<const NameId> lhs, NameId rhs) {
  std::uint64_t h = (rhs + std::uint64_t{1}) * 0x9E3779B97F4A7C15ULL;
  for (NameId id : lhs) h = (h ^ id) * 0xC2B2AE3D27D4EB4FULL;
  // The table takes the low bits: the high ones, which the products fill, are folded in.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 33);
}

}  // namespace

DependencyTable::DependencyTable(const DependencySet& set, std::size_t expected) : set_(set) {
  slots_.assign(std::bit_ceil(2 * expected + 16), kEmpty);
}

// The slot holding lhs -> rhs, or the empty one where it would go.
std::size_t DependencyTable::slotOf(std::span<const NameId> lhs, NameId rhs) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hashOf(lhs, rhs) & mask;; i = (i + 1) & mask) {
    std::uint32_t d = slots_[i];
    if (d == kEmpty) return i;
    auto other = set_.lhs(d);
    if (set_.rhs(d) == rhs && std::equal(lhs.begin(), lhs.end(), other.begin(), other.end())) {
      return i;
    }
  }
}

bool DependencyTable::absent(std::span<const NameId> lhs, NameId rhs) const {
  return slots_[slotOf(lhs, rhs)] == kEmpty;
}

bool DependencyTable::insert(std::size_t d) {
  if (d >= kEmpty) throw std::length_error("too many dependencies");
  if (2 * (count_ + 1) > slots_.size()) grow();
  std::size_t slot = slotOf(set_.lhs(d), set_.rhs(d));
  if (slots_[slot] != kEmpty) return false;
  slots_[slot] = static_cast<std::uint32_t>(d);
  ++count_;
  return true;
}

void DependencyTable::grow() {
  std::vector<std::uint32_t> old(2 * slots_.size(), kEmpty);
  old.swap(slots_);
  for (std::uint32_t d : old) {
    if (d != kEmpty) slots_[slotOf(set_.lhs(d), set_.rhs(d))] = d;
  }
}

}  // namespace lossless
