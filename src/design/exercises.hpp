// Exercises made up from a seed: a decomposition problem of a few names, and its answer with
// every item right. A seed gives the same exercise on every platform: the numbers come from
// splitmix64 and are cut to a range by remainders, never by the standard library's
// distributions, whose output differs between libraries.
#pragma once

#include <cstdint>
#include <vector>

#include "design/grading.hpp"

namespace lossless {

// The size of an exercise; 0 picks a size for each exercise from the default range.
struct ExerciseShape {
  unsigned names = 0;         // kMinNames to kMaxNames; default 5 to 7
  unsigned schemas = 0;       // kMinSchemas to kMaxSchemas; default 2 to 4
  unsigned dependencies = 0;  // kMinDependencies to kMaxDependencies; default 3 to 6
};
inline constexpr unsigned kMinExerciseNames = 3, kMaxExerciseNames = 12;
inline constexpr unsigned kMinExerciseSchemas = 2, kMaxExerciseSchemas = 8;
inline constexpr unsigned kMinExerciseDependencies = 1, kMaxExerciseDependencies = 24;

// The most schemas an exercise of names names can have: no schema of an exercise lies within
// another, so at most the middle binomial coefficient (3 for 3 names, 6 for 4), and at most
// kMaxExerciseSchemas.
unsigned maxExerciseSchemas(unsigned names);
// The most dependency lines an exercise of names names can have and still not make every
// schema a superkey: twice the names, and at most kMaxExerciseDependencies.
unsigned maxExerciseDependencies(unsigned names);
// The fewest names a shape of that many schemas and dependency lines (0: from the default
// range) needs; at least kMinExerciseNames.
unsigned minExerciseNames(unsigned schemas, unsigned dependencies);
// True when the shape's set parts are within those limits: every exercise of such a shape is
// made, its answer grades all right, and it is not trivial (see makeExercise).
bool exerciseShapeFits(const ExerciseShape& shape);

// What an exercise is meant to show: the verdicts and the lowest normal form of its schemas.
struct ExerciseAim {
  bool lossless = false;
  bool preserving = false;
  NormalForm lowest = NormalForm::First;
};

struct Exercise {
  ExerciseAim aim;
  bool aimMet = false;  // false: no problem of this shape met the aim within the tries
  bool sensible = false;  // not trivial: see makeExercise
  InputModel problem;   // every name is an attribute, named A, B, ... in order of appearance
  // The answer, every item right.
  bool lossless = false;
  bool preserving = false;
  std::vector<AttributeSet> keys;  // fewest names first
  std::vector<NormalForm> forms;   // per schema
  DependencySet cover;
  std::vector<AttributeSet> thirdNormalForm;
  std::vector<AttributeSet> boyceCodd;
};

// Exercise number (from 1) of the set made from seed. Consecutive exercises of a set take
// their aims in turn from all sixteen: lossless or lossy, preserving or not, lowest form 1NF to
// BCNF; the seed picks where the turn starts. A problem is never trivial: its cover has two
// dependencies or more, some schema has a dependency that holds on it, not every schema is a
// superkey, and none is the whole relation. The answer is checked by gradeAnswer before it is
// given.
Exercise makeExercise(std::uint64_t seed, std::size_t number, const ExerciseShape& shape);

// The exercise's answer as an answer sheet: all seven items, every one right.
AnswerSheet exerciseAnswer(const Exercise& exercise);

}  // namespace lossless
