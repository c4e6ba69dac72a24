// Name interning with an open-addressing hash table.
#include "input/name_table.hpp"

#include <bit>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace lossless {

namespace {

constexpr std::uint64_t kLongKey = std::uint64_t{0xFF} << 56;
constexpr std::size_t kFirstSlots = 64;
constexpr std::size_t kRoomierBelow = std::size_t{1} << 16;

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::uint64_t load64(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  return word;
}

}  // namespace

NameTable::NameTable()
    // A seed that changes from run to run keeps crafted names from colliding.
    : keys_(kFirstSlots, 0),
      ids_(kFirstSlots, 0),
      seed_(mix(static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            reinterpret_cast<std::uintptr_t>(this))),
      multiplier_(mix(seed_ + 1) | 1),
      shift_(64 - std::countr_zero(kFirstSlots)) {}

// A short name: its bytes, with its length plus one in the top byte (so never 0). A longer
// one: the top byte all ones, below it 56 bits of a seeded hash of its bytes.
std::uint64_t NameTable::keyOf(std::string_view name) const {
  const char* p = name.data();
  std::size_t n = name.size();
  if (n <= kShortest) return shortKey(p, n);
  std::uint64_t h = seed_ ^ n;
  for (; n > 8; p += 8, n -= 8) h = (h ^ load64(p)) * 0x9E3779B97F4A7C15ull, h ^= h >> 29;
  // The last 8 bytes, overlapping the words before: the length is in the hash already.
  return kLongKey | (mix(h ^ load64(p + n - 8)) >> 8);
}

[[gnu::always_inline]] inline std::size_t NameTable::slotOf(std::string_view name,
                                                            std::uint64_t key) const {
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = firstSlot(key);; i = (i + 1) & mask) {
    const std::uint64_t slot = keys_[i];
    if (slot == key && (key < kLongKey || names_[ids_[i]] == name)) return i;
    if (slot == 0) return i;
  }
}

NameId NameTable::find(std::string_view name) const {
  const std::size_t i = slotOf(name, keyOf(name));
  return keys_[i] == 0 ? kNotFound : ids_[i];
}

NameId NameTable::add(std::string_view name) {
  const std::uint64_t key = keyOf(name);
  const std::size_t i = slotOf(name, key);
  if (keys_[i] != 0) return ids_[i];
  if (names_.size() >= kNotFound - 1) throw std::length_error("too many names");
  const NameId id = static_cast<NameId>(names_.size());
  names_.push_back(name);
  keys_[i] = key;
  ids_[i] = id;
  // At most a quarter full while small, where probes that run on cost most; half beyond.
  if (names_.size() * (keys_.size() < kRoomierBelow ? 4 : 2) > keys_.size()) grow();
  return id;
}

void NameTable::grow() {
  std::vector<std::uint64_t> oldKeys(keys_.size() * 2, 0);
  std::vector<NameId> oldIds(ids_.size() * 2, 0);
  oldKeys.swap(keys_);
  oldIds.swap(ids_);
  --shift_;
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t s = 0; s < oldKeys.size(); ++s) {
    if (oldKeys[s] == 0) continue;
    std::size_t i = firstSlot(oldKeys[s]);
    while (keys_[i] != 0) i = (i + 1) & mask;
    keys_[i] = oldKeys[s];
    ids_[i] = oldIds[s];
  }
}

}  // namespace lossless
