// The dependency basis of a set X under functional and multivalued dependencies together, by
// Beeri's algorithm; it decides which multivalued and functional dependencies with left side X
// are implied.
#pragma once

#include <memory>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

// The dependencies D = F and the multivalued ones of a problem, as splits of sets: each
// multivalued V ->> W, and each functional V -> A (A not in V) as V ->> A.
class DependencyBasis {
 public:
  explicit DependencyBasis(const DesignProblem& problem);

  // DEP(X): the coarsest partition of U - X such that every implied X ->> Y has Y - X a union
  // of its blocks. Found by starting from the one block U - X and cutting a block S by a
  // dependency V ->> W whenever V misses S and W cuts S, until nothing is cut. Blocks in order
  // of their lowest name. Past the work bound the blocks may be too coarse: check the meter.
  std::vector<AttributeSet> basis(const AttributeSet& x, WorkMeter& work) const;

  // X ->> Y is implied exactly when Y - X is a union of blocks of DEP(X).
  bool impliesMultivalued(const AttributeSet& x, const AttributeSet& y, WorkMeter& work) const;

  // X+ under D: X and every A that is a block {A} of DEP(X) and stands on the right of some
  // functional dependency V -> A with A not in V (coalescence of X ->> A with V -> A).
  AttributeSet closure(const AttributeSet& x, WorkMeter& work) const;
  // The same, from a basis already made.
  AttributeSet closure(const AttributeSet& x, const std::vector<AttributeSet>& blocks) const;

  std::size_t nameCount() const { return nameCount_; }
  // True when D has no multivalued dependency: DEP(X) is then the names of X+ - X one by
  // one and U - X+, so that the closures under F alone decide what the basis would.
  bool functionalOnly() const { return functionalOnly_; }
  // X+ under F (functionalOnly() only), with target as in ClosureEngine::closure.
  AttributeSet functionalClosure(const AttributeSet& x, WorkMeter& work,
                                 const AttributeSet* target = nullptr) const {
    return engine_->closure(x, work, target);
  }
  // F as given, one right-hand name each.
  const DependencySet& functional() const { return *functional_; }
  // The names some functional dependency V -> A with A not in V gives: the only names that
  // X+ can add to X.
  const AttributeSet& determined() const { return determined_; }

 private:
  std::size_t nameCount_;
  std::vector<MultivaluedSets> splits_;
  AttributeSet determined_;
  bool functionalOnly_ = true;
  // Held by pointer so that the engine's reference to the set survives a move.
  std::unique_ptr<DependencySet> functional_;
  std::unique_ptr<ClosureEngine> engine_;
};

}  // namespace lossless
