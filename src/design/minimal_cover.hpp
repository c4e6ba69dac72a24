// A minimal cover of F: one right-hand name each, no extraneous left-hand name, no redundant
// dependency.
#pragma once

#include "design/closure.hpp"

namespace lossless {

// One step of making the cover, as a textbook shows it. A split turns a dependency as read into
// one per right-hand name; an implied step adds one that the multivalued dependencies imply with
// F; a reduce drops an extraneous left-hand name; a drop leaves out a dependency the others give
// (also a trivial or repeated one).
enum class CoverStepKind { Split, Reduce, Drop, Implied };

struct CoverStep {
  CoverStepKind kind = CoverStepKind::Split;
  std::vector<NameId> lhs;  // the left side before the step, sorted
  std::vector<NameId> rhs;  // a split's right-hand names as read; else the one right-hand name
  NameId dropped = 0;       // a reduce's extraneous name
  // A reduce: the closure of lhs without dropped, which holds the right-hand name. A drop: the
  // closure of lhs under the dependencies left without it. Every set a step leaves is
  // equivalent to F, so both are closures under F. Empty for a split and an implied step.
  AttributeSet closure;
  std::uint32_t origin = 0;  // the dependency of F it concerns (a split: its first)
};

// The steps in the order made; only the first limit are kept, all are counted.
struct CoverSteps {
  std::size_t limit = 0;
  std::vector<CoverStep> steps;
  std::size_t count = 0;
};

struct MinimalCover {
  // The cover; when not decided, still a set equivalent to F (only not shown minimal).
  DependencySet dependencies;
  bool decided = false;
  // Per dependency of the cover, the dependency of F it was made from (its place in
  // problem.dependencies): its line says in which order the user typed the names.
  std::vector<std::uint32_t> origins;
  // The steps, when asked for and decided: replayed in order on F as read, they give the
  // cover.
  CoverSteps steps;
};

// A set equivalent to F, cheap to build: trivial and repeated dependencies dropped, and a
// dependency with two or more left-hand names dropped when the single-name and empty-lhs
// dependencies already give it. With origins, each kept dependency's place in F is appended.
// With steps, each dependency left out is recorded as a drop (its closure not yet filled in:
// the set to close).
DependencySet reducedDependencies(const DesignProblem& problem, WorkMeter& work,
                                  std::vector<std::uint32_t>* origins = nullptr,
                                  CoverSteps* steps = nullptr);

// The minimal cover, made deterministically in input order: each dependency's left-hand
// names are tried for removal in id order (the order names first appear in the input), then
// each dependency is dropped in input order when the ones left still give it. With maxSteps,
// the first maxSteps steps are kept (their closures cost work beyond maxWork, at most
// maxSteps closures under the cover), all of them counted; the splits come from
// problem.lineSizes, and each dependency of F after those lines is an implied step.
MinimalCover minimalCover(const DesignProblem& problem, std::uint64_t maxWork,
                          std::size_t maxSteps = 0);

}  // namespace lossless
