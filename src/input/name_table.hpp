// Every distinct name of an input, numbered from 0 in order of first occurrence.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lossless {

using NameId = std::uint32_t;

// The value lookups give for a name they do not know: all 32 bits set.
inline constexpr NameId kNotFound = 0xFFFFFFFFu;

// Interns names given as views into text that outlives the table. Two names
// are the same when they have the same bytes; nothing is trimmed or folded.
class NameTable {
 public:
  NameTable();

  // The id of name, giving it the next free id when it is new.
  NameId intern(std::string_view name);
  // The id of name, or kNotFound.
  NameId find(std::string_view name) const;

  std::string_view name(NameId id) const { return names_.at(id); }
  std::span<const std::string_view> all() const { return names_; }
  std::size_t size() const { return names_.size(); }

 private:
  std::uint64_t keyOf(std::string_view name) const;
  std::size_t firstSlot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> shift_);
  }
  // The slot holding name, whose key is key, or the free one where it would go.
  std::size_t slotOf(std::string_view name, std::uint64_t key) const;
  void grow();

  std::vector<std::string_view> names_;
  // Open addressing, a slot a key and an id. A name of up to 7 bytes is its own key (its bytes
  // and its length), so a lookup never reads the name it finds; a longer one's key is its
  // hash, and a matching key is checked against the name. 0 is free.
  std::vector<std::uint64_t> keys_;
  std::vector<NameId> ids_;
  std::uint64_t seed_;
  std::uint64_t multiplier_;  // odd; its product's high bits choose the slot
  int shift_;
};

}  // namespace lossless
