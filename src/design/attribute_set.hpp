// A set of names (ids of an InputModel) as a bitset sized at run time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/name_table.hpp"

namespace lossless {

// A set over the ids 0..size()-1. Sets combined with each other have the same size.
class AttributeSet {
 public:
  AttributeSet() = default;
  // The word count is rounded up: 64 names take one word, 65 take two, and none take no storage.
  explicit AttributeSet(std::size_t size) : size_(size), words_((size + 63) / 64, 0) {}

  std::size_t size() const { return size_; }
  // Id 70 is bit 6 of word 1. The id is not checked against the size, so the caller must keep it
  // below size().
  bool contains(NameId id) const { return (words_[id / 64] >> (id % 64)) & 1u; }
  // The 1 is widened to 64 bits before the shift, which goes up to 63 and would overflow an int.
  void insert(NameId id) { words_[id / 64] |= std::uint64_t{1} << (id % 64); }
  void erase(NameId id) { words_[id / 64] &= ~(std::uint64_t{1} << (id % 64)); }
  // Empty again, keeping its size and its storage.
  void clear() { std::fill(words_.begin(), words_.end(), 0); }

  std::size_t count() const {
    std::size_t n = 0;
    for (std::uint64_t w : words_) n += static_cast<std::size_t>(std::popcount(w));
    return n;
  }
  bool empty() const {
    for (std::uint64_t w : words_)
      if (w != 0) return false;
    return true;
  }
  bool isSubsetOf(const AttributeSet& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (words_[i] & ~other.words_[i]) return false;
    return true;
  }
  bool intersects(const AttributeSet& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (words_[i] & other.words_[i]) return true;
    return false;
  }
  AttributeSet& operator|=(const AttributeSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
    return *this;
  }
  AttributeSet& operator&=(const AttributeSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] &= other.words_[i];
    return *this;
  }
  AttributeSet& operator-=(const AttributeSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] &= ~other.words_[i];
    return *this;
  }
  // Adds other's names; added becomes the ones that were missing (its storage is reused, so
  // a loop that does this often allocates nothing). True when any was added.
  bool unite(const AttributeSet& other, AttributeSet& added) {
    added.size_ = size_;
    added.words_.resize(words_.size());
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      added.words_[i] = other.words_[i] & ~words_[i];
      words_[i] |= other.words_[i];
      any |= added.words_[i];
    }
    return any != 0;
  }
  friend AttributeSet operator|(AttributeSet a, const AttributeSet& b) { return a |= b; }
  friend AttributeSet operator&(AttributeSet a, const AttributeSet& b) { return a &= b; }
  friend AttributeSet operator-(AttributeSet a, const AttributeSet& b) { return a -= b; }
  bool operator==(const AttributeSet& other) const = default;

  // The lowest id; size() when empty.
  NameId lowest() const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i] != 0)
        return static_cast<NameId>(i * 64 + static_cast<std::size_t>(std::countr_zero(words_[i])));
    }
    return static_cast<NameId>(size_);
  }
  // The ids in increasing order.
  std::vector<NameId> ids() const {
    std::vector<NameId> out;
    forEach([&](NameId id) { out.push_back(id); });
    return out;
  }
  template <typename Visit>
  void forEach(Visit visit) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      for (std::uint64_t w = words_[i]; w != 0; w &= w - 1) {
        visit(static_cast<NameId>(i * 64 + static_cast<std::size_t>(std::countr_zero(w))));
      }
    }
  }
  std::size_t hash() const {
    std::uint64_t h = size_;
    for (std::uint64_t w : words_) h = (h ^ w) * 0x9E3779B97F4A7C15ULL + (h >> 29);
    return static_cast<std::size_t>(h);
  }

 private:
  std::size_t size_ = 0;
  std::vector<std::uint64_t> words_;
};

struct AttributeSetHash {
  std::size_t operator()(const AttributeSet& set) const { return set.hash(); }
};

}  // namespace lossless
