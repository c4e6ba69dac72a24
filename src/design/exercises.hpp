// Exercises made up from a seed: a decomposition problem of a few names, and its answer with
// every item right. A seed gives the same exercise on every platform: the numbers come from
// splitmix64 and are cut to a range by remainders, never by the standard library's
// distributions, whose output differs between libraries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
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

// What an exercise asks. All asks every item but 4nf, of a problem with functional dependencies
// only; Fourth gives multivalued dependencies too and asks 4nf alone.
enum class ExerciseKind { All, Keys, Cover, Lossless, Third, BoyceCodd, Fourth };
// The kinds as --kind names them, in the order of ExerciseKind.
inline constexpr std::array<std::string_view, 7> kExerciseKindNames = {
    "all", "keys", "cover", "lossless", "3nf", "bcnf", "4nf"};
// The kind of a name of kExerciseKindNames; nothing for any other.
std::optional<ExerciseKind> exerciseKindNamed(std::string_view name);
// The items an exercise of the kind asks, in the order an answer writes them: lossless asks
// lossless and preserving, each other kind but all its own item.
std::vector<AnswerItemKind> exerciseItems(ExerciseKind kind);

// How an exercise's names read: A, B, C, ... or words from a built-in list (Student, Course,
// Teacher, ...), each of which every reading reads as it is.
enum class ExerciseNaming { Letters, Words };
// The words names are drawn from; more than kMaxExerciseNames.
std::span<const std::string_view> exerciseWords();

// What an exercise asks and how its names read.
struct ExerciseStyle {
  ExerciseKind kind = ExerciseKind::All;
  ExerciseNaming naming = ExerciseNaming::Letters;
};

// What an exercise is meant to show: the verdicts and the lowest normal form of its schemas;
// for 3nf, bcnf and 4nf, lowest is R's form under its functional dependencies; for keys,
// whether R has several keys (or one of several names).
struct ExerciseAim {
  bool lossless = false;
  bool preserving = false;
  NormalForm lowest = NormalForm::First;
  bool severalKeys = false;
};

struct Exercise {
  ExerciseKind kind = ExerciseKind::All;
  ExerciseAim aim;
  bool aimMet = false;    // false: no problem of this shape met the aim within the tries
  bool sensible = false;  // not trivial: see makeExercise
  // The functional dependencies as given are a minimal cover (for the cover kind: are not,
  // which is what it asks to find)
  bool coverFits = false;
  // Every name is an attribute, named A, B, ... in order of appearance, or by words.
  InputModel problem;
  // The answer, every item right.
  bool lossless = false;
  bool preserving = false;
  std::vector<AttributeSet> keys;  // fewest names first
  std::vector<NormalForm> forms;   // per schema
  DependencySet cover;
  std::vector<AttributeSet> thirdNormalForm;
  std::vector<AttributeSet> boyceCodd;
  std::vector<AttributeSet> fourthNormalForm;  // the fourth kind's
};

// Exercise number (from 1) of the set made from seed, of the style's kind. Consecutive
// exercises of a set take their aims in turn; the seed picks where the turn starts. For all and
// lossless, all sixteen: lossless or lossy, preserving or not, lowest form 1NF to BCNF (lossless
// heeds the first two only). For keys: several keys, or one of several names. For 3nf: R in 2NF
// or in 1NF; for bcnf: R in 3NF or in 2NF; for 4nf: R in BCNF or in 3NF under its functional
// dependencies. No schema is the whole relation, and a problem is never trivial: for all and
// lossless its cover has two dependencies or more, some schema has a dependency that holds on
// it and not every schema is a superkey; for keys no key is R; for 3nf, bcnf and 4nf R is not
// in that form; for cover the dependencies are not a minimal cover. Every other kind's
// dependencies are a minimal cover wherever the shape allows one. The answer is checked by
// gradeAnswer before it is given. The work is bounded: a fixed number of problems is tried.
Exercise makeExercise(std::uint64_t seed, std::size_t number, const ExerciseShape& shape,
                      const ExerciseStyle& style = {});

// The exercise's answer as an answer sheet: the items its kind asks, every one right.
AnswerSheet exerciseAnswer(const Exercise& exercise);

}  // namespace lossless
