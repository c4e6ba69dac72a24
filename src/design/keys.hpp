// The candidate keys of R: the minimal K within R whose closure holds all of R.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "design/closure_oracle.hpp"

namespace lossless {

// At most this many keys are listed; the rest are only counted.
inline constexpr std::size_t kListedKeys = 100;

// At most this many closures of the search are kept to be shown; the rest are only counted.
inline constexpr std::size_t kListedTrials = 20;

// A set the search closed: whether its closure holds all of R.
struct KeyTrial {
  AttributeSet candidate;
  AttributeSet closure;  // the whole closure, also of names outside R
  bool superkey = false;
};

struct KeysResult {
  std::vector<AttributeSet> keys;  // the first kListedKeys found, smallest first
  std::size_t count = 0;           // keys found; all of them when complete
  AttributeSet prime;              // the names of every key found: the prime names when complete
  bool complete = false;           // false: the work bound was hit, there may be more
  // The smallest key found (fewest names, then lowest ids); R itself, a superkey, when the
  // bound was hit before any key was found.
  AttributeSet smallest;
  // The working a textbook shows. The names of R that no dependency gives are in every key;
  // those that some dependency within R gives and no left side uses are in none. The
  // closure of the core (the names in every key) holds all of R exactly when it is the only
  // key. Empty sets when the search did not start.
  AttributeSet inEvery;
  AttributeSet inNone;
  AttributeSet coreClosure;
  std::vector<KeyTrial> trials;  // the sets of the first kListedTrials closures, each once
  std::size_t trialCount = 0;    // the closures in all
};

// One step of removing a name z from a set of dependencies by resolution: the dependencies that
// give z without using it (givers), those that use z on their left (users), and the rest, kept
// as they are. A unit of work per dependency.
struct Resolution {
  DependencySet rest;
  std::vector<std::uint32_t> givers;
  std::vector<std::uint32_t> users;
};
Resolution resolveOn(const DependencySet& current, NameId z, WorkMeter& work);

// The left side X ∪ (Y − z) of giver X -> z combined with user Y -> B: sorted, no name twice.
void combinedLhs(const DependencySet& current, std::uint32_t giver, std::uint32_t user, NameId z,
                 std::vector<NameId>& lhs);

// A set over R equivalent to the projection of F onto R: each name outside R is removed by
// combining the dependencies that give it with those that use it. Only combined dependencies
// that are left-reduced (under F) and not given by the rest are kept. Nothing when the work
// bound is hit first, or at once when one name's combinations alone would pass it.
std::optional<DependencySet> dependenciesWithin(const DesignProblem& problem,
                                                const DependencySet& cover, WorkMeter& work);

// All keys of R by Lucchesi and Osborn's method, whose cost grows with the number of keys
// times the size of the cover: from each key K and each dependency X -> A with A in K, the set
// X + (K - A) holds a key; when it holds none found so far, a new key is cut out of it.
// Names nothing gives are in every key and are never tried for removal; names in no left side
// are in no key and are dropped without a closure. The first key is grown from the names
// nothing gives rather than cut out of all of R. oracle is built on any set equivalent to F.
KeysResult candidateKeys(const DesignProblem& problem, ClosureOracle& oracle,
                         std::uint64_t maxWork);
// The same within work, listing up to listed keys (all of them: SIZE_MAX).
KeysResult candidateKeys(const DesignProblem& problem, ClosureOracle& oracle, WorkMeter& work,
                         std::size_t listed);

// Whether name is in some key of R (a prime name), where R holds every name: true as soon as
// a closed set without it, other than R, determines R once it is added; false when no such
// set exists. The closed sets are searched depth first from the closure of the names in every
// key, each reached once. Deciding this is hard in general: nothing when work passes its bound
// first. oracle is built on any set equivalent to F.
std::optional<bool> primeName(const DesignProblem& problem, ClosureOracle& oracle, NameId name,
                              WorkMeter& work);

}  // namespace lossless
