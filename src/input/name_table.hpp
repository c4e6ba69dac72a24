// Every distinct name of an input, numbered from 0 in order of first occurrence.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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

  // The id of name, giving it the next free id when it is new. A short name found in its
  // first slot, the usual case, is answered here, inline where names are read.
  NameId intern(std::string_view name) {
    if (name.size() <= kShortest) {
      const std::uint64_t key = shortKey(name.data(), name.size());
      const std::size_t i = firstSlot(key);
      if (keys_[i] == key) return ids_[i];
    }
    return add(name);
  }
  // The id of name, or kNotFound.
  NameId find(std::string_view name) const;

  std::string_view name(NameId id) const { return names_.at(id); }
  std::span<const std::string_view> all() const { return names_; }
  std::size_t size() const { return names_.size(); }

 private:
  static constexpr std::size_t kShortest = 7;  // the longest name that is its own key

  static std::uint64_t load32(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    return word;
  }
  static std::uint64_t byteAt(const char* p, std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  // A name of n bytes (at most 7): its bytes, byte i at bits 8i, with n + 1 in the top byte,
  // so never 0. Made from loads of fixed size (a memcpy of a variable count is a call) that
  // stay within the name: two overlapping 4-byte loads, or the first, middle and last byte.
  static std::uint64_t shortKey(const char* p, std::size_t n) {
    const std::uint64_t length = std::uint64_t{n + 1} << 56;
    if constexpr (std::endian::native != std::endian::little) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < n; ++i) word |= byteAt(p, i);
      return word | length;
    }
    if (n >= 4) return load32(p) | (load32(p + n - 4) << (8 * (n - 4))) | length;
    if (n == 0) return length;
    return byteAt(p, 0) | byteAt(p, n / 2) | byteAt(p, n - 1) | length;
  }
  std::uint64_t keyOf(std::string_view name) const;
  std::size_t firstSlot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> shift_);
  }
  // The slot holding name, whose key is key, or the free one where it would go.
  std::size_t slotOf(std::string_view name, std::uint64_t key) const;
  // intern for a name not found in its first slot.
  NameId add(std::string_view name);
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
