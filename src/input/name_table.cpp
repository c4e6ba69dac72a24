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
  for (; n >= 8; p += 8, n -= 8) h = (h ^ load(p, 8)) * 0x9E3779B97F4A7C15ull, h ^= h >> 29;
  return mix(h ^ load(p, n));
}

NameId NameTable::find(std::string_view name) const {
  std::uint64_t tag = hash(name) >> 32;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    std::uint64_t slot = slots_[i];
    if (slot == 0) return kNotFound;
    NameId id = static_cast<NameId>(slot) - 1;
    if ((slot >> 32) == tag && names_[id] == name) return id;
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
    if ((slot >> 32) == tag && names_[id] == name) return id;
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
