// A minimal cover of F: one right-hand name each, no extraneous left-hand name, no redundant
// dependency.
#pragma once

#include "design/closure.hpp"

namespace lossless {

struct MinimalCover {
  // The cover; when not decided, still a set equivalent to F (only not shown minimal).
  DependencySet dependencies;
  bool decided = false;
  // Per dependency of the cover, the dependency of F it was made from (its place in
  // problem.dependencies): its line says in which order the user typed the names.
  std::vector<std::uint32_t> origins;
};

// A set equivalent to F, cheap to build: trivial and repeated dependencies dropped, and a
// dependency with two or more left-hand names dropped when the single-name and empty-lhs
// dependencies already give it. With origins, each kept dependency's place in F is appended.
DependencySet reducedDependencies(const DesignProblem& problem, WorkMeter& work,
                                  std::vector<std::uint32_t>* origins = nullptr);

// The minimal cover, made deterministically in input order: each dependency's left-hand
// names are tried for removal in id order (the order names first appear in the input), then
// each dependency is dropped in input order when the ones left still give it.
MinimalCover minimalCover(const DesignProblem& problem, std::uint64_t maxWork);

}  // namespace lossless
