// The functional dependencies that functional and multivalued dependencies imply together, as
// one set of functional dependencies: keys, closures and normal forms in a file with
// multivalued dependencies are taken under it.
#pragma once

#include "design/dependency_basis.hpp"

namespace lossless {

struct ImpliedDependencies {
  // F in input order, then X -> A for each set X the search found whose closure under D holds
  // A beyond what the set so far gives. Closures under it are closures under D.
  DependencySet dependencies;
  bool decided = false;  // false: the search hit its bound, the set may give too little
};

// Ganter's search for an implication basis, started from F: it visits the sets closed under
// the dependencies found so far in lectic order, and for each set X whose closure under D
// (dependency_basis.hpp) is larger adds X -> A for every A it gains. Every set closed under
// the result is then closed under D. Exponential in the number of names at worst; nothing to
// search when no functional dependency has a name on its right that its left lacks.
ImpliedDependencies impliedDependencies(const DesignProblem& problem, std::uint64_t maxWork);

}  // namespace lossless
