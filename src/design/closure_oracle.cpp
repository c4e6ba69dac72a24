// Closures under F answered from a compact equivalent dependency set.
#include "design/closure_oracle.hpp"

namespace lossless {

namespace {
// A table of single-name closures costs nameCount^2 bits: 8 MB at this size.
constexpr std::size_t kRememberedNames = 8192;
// Sets with more names than this are closed directly; their union would cost more than it saves.
constexpr std::size_t kUnionNames = 24;
// Whole closures remembered over at most 64 names; past this the memory is cleared and filled
// again. An entry is a node of the hash table with its key, value and links.
constexpr std::size_t kWholeClosures = 1 << 18;
constexpr std::uint64_t kWholeBytes = 48;
// Looking a closure up costs about as much as visiting this many nodes.
constexpr std::uint64_t kLookupWork = 4;
}  // namespace

ClosureOracle::ClosureOracle(std::size_t nameCount, const DependencySet& equivalent)
    : engine_(nameCount, equivalent), remember_(nameCount <= kRememberedNames) {
  if (nameCount <= MaskClosure::kMaxNames) masks_ = std::make_unique<MaskClosure>(equivalent);
  WorkMeter work;
  emptyClosure_ = engine_.closure(AttributeSet(nameCount), work);
  if (remember_) singles_.resize(nameCount);
}

const AttributeSet& ClosureOracle::single(NameId name, WorkMeter& work) {
  auto& slot = singles_[name];
  if (!slot) {
    AttributeSet x = emptyClosure_;
    x.insert(name);
    slot = std::make_unique<AttributeSet>(engine_.closure(x, work));
    work.keep(setBytes(nameCount()));  // kept for the oracle's life
  }
  return *slot;
}

AttributeSet ClosureOracle::knownPart(const AttributeSet& x, WorkMeter& work) {
  AttributeSet known = x | emptyClosure_;
  work.used += setWords(nameCount());
  if (!remember_ || x.count() > kUnionNames) return known;
  x.forEach([&](NameId name) { known |= single(name, work); });
  return known;
}

std::uint64_t ClosureOracle::maskClosure(std::uint64_t x, WorkMeter& work, std::uint64_t target) {
  work.used += kLookupWork;
  auto found = whole_.find(x);
  if (found != whole_.end()) return found->second;
  std::uint64_t c = masks_->closure(x, work, target);
  if (target == 0 || (target & ~c) != 0) {  // whole: it did not stop at its target
    if (whole_.size() >= kWholeClosures) whole_.clear();
    whole_.emplace(x, c);
    work.keep(kWholeBytes);
  }
  return c;
}

AttributeSet ClosureOracle::closure(const AttributeSet& x, WorkMeter& work,
                                    const AttributeSet* target) {
  if (masks_) {
    ++work.used;
    return setOfMask(maskClosure(maskOfSet(x), work, target ? maskOfSet(*target) : 0),
                     nameCount());
  }
  AttributeSet known = knownPart(x, work);
  if (remember_ && x.count() <= 1) return known;  // already the whole closure
  if (target && target->isSubsetOf(known)) return known;
  return engine_.closure(known, work, target);
}

bool ClosureOracle::implies(const AttributeSet& x, NameId a, WorkMeter& work) {
  if (x.contains(a) || emptyClosure_.contains(a)) return true;
  if (masks_) {
    ++work.used;
    const std::uint64_t bit = std::uint64_t{1} << a;
    return (maskClosure(maskOfSet(x), work, bit) & bit) != 0;
  }
  AttributeSet target(nameCount());
  target.insert(a);
  return closure(x, work, &target).contains(a);
}

}  // namespace lossless
