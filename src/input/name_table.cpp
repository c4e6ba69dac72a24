// Name interning with an open-addressing hash table.
#include "input/name_table.hpp"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace lossless {

namespace {

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::uint64_t load(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, count);
  return word;
}

std::uint64_t load32(const char* bytes) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

// The bytes of a name of at most 8 bytes in one word, from loads of fixed size (a memcpy of a
// variable count is a call): two overlapping 4-byte loads, or the first, middle and last byte.
// Names of the same length have the same word exactly when they have the same bytes.
std::uint64_t shortWord(const char* p, std::size_t n) {
  if (n >= 4) return load32(p) | (load32(p + n - 4) << 32);
  if (n == 0) return 0;
  return static_cast<unsigned char>(p[0]) |
         (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
         (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() <= 8) return shortWord(a.data(), a.size()) == shortWord(b.data(), b.size());
  return std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

NameTable::NameTable()
    // A seed that changes from run to run keeps crafted names from colliding.
    : slots_(64, 0),
      seed_(mix(static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            reinterpret_cast<std::uintptr_t>(this))) {}

std::uint64_t NameTable::hash(std::string_view name) const {
  std::uint64_t h = seed_ ^ name.size();
  const char* p = name.data();
  std::size_t n = name.size();
  if (n <= 8) return mix(h ^ shortWord(p, n));
  for (; n > 8; p += 8, n -= 8) h = (h ^ load(p, 8)) * 0x9E3779B97F4A7C15ull, h ^= h >> 29;
  // The last 8 bytes, overlapping the words before: the length is in the hash already.
  return mix(h ^ load(p + n - 8, 8));
}

NameId NameTable::find(std::string_view name) const {
  std::uint64_t tag = hash(name) >> 32;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    std::uint64_t slot = slots_[i];
    if (slot == 0) return kNotFound;
    NameId id = static_cast<NameId>(slot) - 1;
    if ((slot >> 32) == tag && sameName(names_[id], name)) return id;
  }
}

NameId NameTable::intern(std::string_view name) {
  std::uint64_t tag = hash(name) >> 32;
  std::size_t mask = slots_.size() - 1;
  std::size_t i = tag & mask;
  for (;; i = (i + 1) & mask) {
    std::uint64_t slot = slots_[i];
    if (slot == 0) break;
    NameId id = static_cast<NameId>(slot) - 1;
    if ((slot >> 32) == tag && sameName(names_[id], name)) return id;
  }
  if (names_.size() >= kNotFound - 1) throw std::length_error("too many names");
  NameId id = static_cast<NameId>(names_.size());
  names_.push_back(name);
  slots_[i] = (tag << 32) | (static_cast<std::uint64_t>(id) + 1);
  if (names_.size() * 2 > slots_.size()) grow();
  return id;
}

void NameTable::grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  std::size_t mask = slots_.size() - 1;
  for (std::uint64_t slot : old) {
    if (slot == 0) continue;
    std::size_t i = (slot >> 32) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace lossless
