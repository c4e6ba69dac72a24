// Per schema: its keys, prime names and highest normal form under the projection of F, with a
// witness for the first form it misses.
#pragma once

#include <optional>
#include <vector>

#include "design/closure_oracle.hpp"

namespace lossless {

// Fourth only in a problem with multivalued dependencies: without them BCNF is the top.
enum class NormalForm { First = 1, Second = 2, Third = 3, BoyceCodd = 4, Fourth = 5 };

// Why a dependency X -> A that holds on the schema breaks a form.
enum class ViolationReason {
  PartialKey,   // 2NF: A is not prime and X is a proper part of a key
  NotPrime,     // 3NF: X is not a superkey and A is not prime
  NotSuperkey,  // BCNF: X is not a superkey
  // 4NF: X ->> Y' holds on the schema and X is not a superkey (rhs unused)
  MultivaluedNotSuperkey,
};

struct Violation {
  AttributeSet lhs;
  NameId rhs = 0;
  ViolationReason reason = ViolationReason::NotSuperkey;
  AttributeSet key;  // for PartialKey: the key X is part of
  // for MultivaluedNotSuperkey: Y'
  AttributeSet multivaluedRhs;
};

// At most this many violations are kept per schema; the rest are only counted.
inline constexpr std::size_t kListedViolations = 10;

struct SchemaForm {
  AttributeSet names;
  bool decided = false;            // false: the search hit its bound, nothing below is known
  std::vector<AttributeSet> keys;  // all keys of the schema, fewest names first
  bool keysComplete = true;        // false: keys holds only those found (R, decided directly)
  AttributeSet prime;              // the names in some key
  NormalForm form = NormalForm::First;
  std::optional<Violation> violation;  // for the first form missed; none for the top form
  // Every left-reduced X -> A that breaks the first form missed, the witness first: the first
  // kListedViolations of violationCount. A multivalued witness is the only one listed.
  std::vector<Violation> violations;
  std::size_t violationCount = 0;
  // A minimal cover of the dependencies that hold on the schema; nothing when not decided.
  std::optional<DependencySet> cover;
};

// Each schema decided exactly. Directly when it plainly is in BCNF: when no non-trivial
// dependency holds on it (its only key is itself), or when the left side of every dependency of
// the cover within it is a superkey (its keys are the smallest such left sides). Otherwise by
// a search level by level over its subsets, never past a superkey, for every left-reduced
// X -> A that holds on it (these decide every form); names in no left side of the cover are
// not searched. A schema of more than 64 names that is not decided directly is not searched
// (not decided). maxWork bounds all the schemas together: each distinct schema may use what is
// left divided by the distinct schemas still to decide, and a schema listed again is decided
// once. oracle gives closures under F, on a cover.
std::vector<SchemaForm> normalForms(const DesignProblem& problem, ClosureOracle& oracle,
                                    std::uint64_t maxWork);

// R, when it holds every name, decided with no search of its subsets: in BCNF when each left
// side of the cover is a superkey, in 3NF when each dependency of the cover whose left side is
// not one gives a prime name, in 2NF when no key less a name determines a name that is not
// prime. The keys are enumerated in three quarters of the work; when they are more, each name
// is tested for primality on its own (primeName), so that 3NF needs no full list of keys, and
// 2NF is decided by a partial dependency on a key found or by all the keys. The violations
// listed and counted are the dependencies of the cover that break the form missed,
// left-reduced; for 2NF, when none of them does, the first left-reduced part of a key found
// that determines a name that is not prime. keys holds the keys found, all of them unless
// keysComplete is false; no cover is kept. normalForms uses it for R when the search is past
// three quarters of its work or R has more than 32 names. Nothing when work passes its bound first, or
// when R misses names of the problem. oracle is built on a set equivalent to F, best a
// minimal cover.
std::optional<SchemaForm> relationForm(const DesignProblem& problem, ClosureOracle& oracle,
                                       WorkMeter& work);

// One schema decided without a search, when it plainly is in BCNF (the two direct cases
// above); nothing otherwise, or when work passes its bound first. names is left empty.
std::optional<SchemaForm> plainBoyceCodd(const DesignProblem& problem, const AttributeSet& schema,
                                         ClosureOracle& oracle, WorkMeter& work);

}  // namespace lossless
