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
  std::uint64_t hash(std::string_view name) const;
  void grow();

  std::vector<std::string_view> names_;
  // Open addressing: high half the name's hash (which also picks the slot), low
  // half the id plus one; 0 is free.
  std::vector<std::uint64_t> slots_;
  std::uint64_t seed_;
};

}  // namespace lossless
