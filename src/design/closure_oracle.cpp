// Closures under F answered from a compact equivalent dependency set.
#include "design/closure_oracle.hpp"

namespace lossless {

namespace {
// A table of single-name closures costs nameCount^2 bits: 8 MB at this size.
constexpr std::size_t kRememberedNames = 8192;
// Sets with more names than this are closed directly; their union would cost more than it saves.
constexpr std::size_t kUnionNames = 24;
}  // namespace

ClosureOracle::ClosureOracle(std::size_t nameCount, const DependencySet& equivalent)
    : engine_(nameCount, equivalent), remember_(nameCount <= kRememberedNames) {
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

AttributeSet ClosureOracle::closure(const AttributeSet& x, WorkMeter& work,
                                    const AttributeSet* target) {
  AttributeSet known = knownPart(x, work);
  if (remember_ && x.count() <= 1) return known;  // already the whole closure
  if (target && target->isSubsetOf(known)) return known;
  return engine_.closure(known, work, target);
}

bool ClosureOracle::implies(const AttributeSet& x, NameId a, WorkMeter& work) {
  if (x.contains(a) || emptyClosure_.contains(a)) return true;
  AttributeSet target(nameCount());
  target.insert(a);
  return closure(x, work, &target).contains(a);
}

}  // namespace lossless
