// A schema's view of F: closures of subsets of the schema, cut back to the schema.
#include "design/projection.hpp"

#include <bit>
#include <unordered_set>

namespace lossless {

namespace {
// Remembered closures per schema; past this the memory is cleared and filled again.
constexpr std::size_t kRemembered = 1 << 16;
// A remembered closure: a node of the hash table with its key, value and links.
constexpr std::uint64_t kRememberedBytes = 48;
// Looking a closure up costs about as much as visiting this many names.
constexpr std::uint64_t kLookupWork = 16;
}  // namespace

SchemaProjection::SchemaProjection(const AttributeSet& schema)
    : schema_(schema), names_(schema.ids()) {
  if (masked())
    full_ = names_.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << names_.size()) - 1;
}

std::uint64_t SchemaProjection::maskOf(const AttributeSet& set) const {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < names_.size() && i < kMaskNames; ++i) {
    if (set.contains(names_[i])) mask |= std::uint64_t{1} << i;
  }
  return mask;
}

AttributeSet SchemaProjection::setOf(std::uint64_t mask, std::size_t nameCount) const {
  AttributeSet set(nameCount);
  for (std::size_t i = 0; i < names_.size() && i < kMaskNames; ++i) {
    if ((mask >> i) & 1u) set.insert(names_[i]);
  }
  return set;
}

std::uint64_t SchemaProjection::closure(std::uint64_t mask, ClosureOracle& oracle,
                                        WorkMeter& work) {
  work.used += kLookupWork;
  auto found = remembered_.find(mask);
  if (found != remembered_.end()) return found->second;
  work.used += setWords(oracle.nameCount());
  work.keep(kRememberedBytes);
  std::uint64_t result = maskOf(oracle.closure(setOf(mask, oracle.nameCount()), work, &schema_));
  if (remembered_.size() >= kRemembered) remembered_.clear();
  remembered_.emplace(mask, result);
  return result;
}

AttributeSet SchemaProjection::closure(const AttributeSet& x, ClosureOracle& oracle,
                                       WorkMeter& work) {
  if (masked()) return setOf(closure(maskOf(x), oracle, work), oracle.nameCount());
  return oracle.closure(x & schema_, work, &schema_) & schema_;
}

std::vector<std::uint64_t> nextLevel(const std::vector<std::uint64_t>& open, unsigned width,
                                     WorkMeter& work) {
  std::unordered_set<std::uint64_t> openSet(open.begin(), open.end());
  std::vector<std::uint64_t> next;
  for (std::uint64_t x : open) {
    unsigned from = x == 0 ? 0 : 64 - static_cast<unsigned>(std::countl_zero(x));
    for (unsigned j = from; j < width; ++j) {
      std::uint64_t y = x | (std::uint64_t{1} << j);
      bool allOpen = true;
      for (std::uint64_t bits = x; bits != 0 && allOpen; bits &= bits - 1) {
        allOpen = openSet.count(y & ~(bits & (~bits + 1))) != 0;
      }
      ++work.used;
      if (allOpen) next.push_back(y);
    }
    if (work.exhausted()) break;
  }
  return next;
}

}  // namespace lossless
