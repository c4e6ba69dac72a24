// Closures under F answered from a compact equivalent dependency set, with the closures of
// single names remembered.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "design/closure.hpp"
#include "design/mask_closure.hpp"

namespace lossless {

// X+ for any X, where every set the oracle is built from is equivalent to F: the answer is
// F's closure. Over at most 64 names, closures are bit operations over a prefix tree of the
// left sides (mask_closure.hpp). Beyond, the closure of each single name is kept once computed
// (when the universe is small enough for a table of them), and a union of those starts every
// later closure. The choice is made once, by the number of names.
class ClosureOracle {
 public:
  ClosureOracle(std::size_t nameCount, const DependencySet& equivalent);

  // X+, or with target only as much as needed to hold target (see ClosureEngine).
  AttributeSet closure(const AttributeSet& x, WorkMeter& work,
                       const AttributeSet* target = nullptr);
  bool implies(const AttributeSet& x, NameId a, WorkMeter& work);
  const ClosureEngine& engine() const { return engine_; }
  std::size_t nameCount() const { return engine_.nameCount(); }

 private:
  // A subset of X+ from remembered closures: the closure of the empty set and of X's names.
  AttributeSet knownPart(const AttributeSet& x, WorkMeter& work);
  const AttributeSet& single(NameId name, WorkMeter& work);

  ClosureEngine engine_;
  // X+ over at most 64 names, from masks_ or the whole closures remembered.
  std::uint64_t maskClosure(std::uint64_t x, WorkMeter& work, std::uint64_t target);

  std::unique_ptr<MaskClosure> masks_;  // at most 64 names
  // Whole closures made (a closure that stopped at its target is not whole), by their set.
  std::unordered_map<std::uint64_t, std::uint64_t> whole_;
  AttributeSet emptyClosure_;
  bool remember_;
  std::vector<std::unique_ptr<AttributeSet>> singles_;
};

}  // namespace lossless
