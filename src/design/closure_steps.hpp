// The closure of a set of names told step by step: which dependency line adds which names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

// One dependency line whose left side the closure came to hold, and what it added.
struct ClosureStep {
  std::size_t line = 0;       // its place among the model's dependency lines
  std::size_t round = 0;      // 1: its left side was within the start set
  std::vector<NameId> added;  // its right-hand names not yet in the closure, in line order
};

struct ClosureSteps {
  std::vector<std::string> asked;    // the names as given
  std::vector<std::string> unknown;  // those that are no name of the file, left out
  std::vector<NameId> start;         // the others, each once, in the order given
  bool decided = false;              // false: the work bound was hit
  std::vector<ClosureStep> steps;    // the lines that added names, round by round
  std::vector<NameId> closure;       // the start, then the names in the order added
  // Whether the start is a superkey of R (its closure holds every attribute), and a key (no
  // part of it without one name is a superkey); nothing when not decided, the key also when
  // the start has more than kKeyTrialNames names.
  std::optional<bool> superkey;
  std::optional<bool> key;
};

// The most names whose parts are tried for a key: each part is a closure of its own.
constexpr std::size_t kKeyTrialNames = 64;

// The closure over every name of the start named by list ("A,B": names separated by ",", as
// in a schema line; "" is the empty set), under the model's dependency lines. In rounds: the
// lines whose left side the previous round completed (in round 1, the start did) add their
// right-hand names, in line order, until a round adds nothing. Linear in the size of the lines,
// once more for each name of a start that is a superkey, to tell whether it is a key.
ClosureSteps closureSteps(const InputModel& model, std::string_view list, std::uint64_t maxWork);

}  // namespace lossless
