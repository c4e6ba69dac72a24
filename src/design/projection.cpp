// A schema's view of F: closures of subsets of the schema, cut back to the schema.
#include "design/projection.hpp"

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

}  // namespace lossless
