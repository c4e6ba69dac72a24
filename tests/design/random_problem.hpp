// Seeded random decomposition problems of a few names, as input text.
#pragma once

#include <cstdint>
#include <string>

#include "random.hpp"

namespace lossless::test {

// Up to maxNames names: schemas over A, B, ... and dependencies over those and a few names no
// schema holds; some dependencies have an empty side, some repeat.
inline std::string randomProblem(std::uint64_t seed, unsigned maxNames = 7) {
  Random random(seed);
  const unsigned names = random.between(1, maxNames);
  const unsigned attributes = random.between(1, names);
  auto list = [&](unsigned universe, unsigned most) {
    std::string text;
    unsigned count = random.between(0, most);
    for (unsigned i = 0; i < count; ++i) {
      if (!text.empty()) text += ',';
      text += static_cast<char>('A' + random.between(0, universe - 1));
    }
    return text;
  };
  std::string text;
  unsigned schemas = random.between(0, 4);
  for (unsigned i = 0; i < schemas; ++i) {
    std::string line = list(attributes, attributes);
    text += (line.empty() ? std::string(1, 'A') : line) + "\n";
  }
  text += "\n";
  unsigned dependencies = random.between(0, 7);
  std::string previous;
  for (unsigned i = 0; i < dependencies; ++i) {
    std::string line = random.between(0, 6) == 0 && !previous.empty()
                           ? previous
                           : list(names, 3) + "->" + list(names, 2);
    text += line + "\n";
    previous = line;
  }
  return text;
}

// The same with multivalued dependencies ("->>", read with ArrowReading::kMultivalued) mixed
// among the functional ones, on at most maxNames names.
inline std::string randomMixedProblem(std::uint64_t seed, unsigned maxNames = 6) {
  Random random(seed);
  const unsigned names = random.between(1, maxNames);
  const unsigned attributes = random.between(1, names);
  auto list = [&](unsigned universe, unsigned most) {
    std::string text;
    unsigned count = random.between(0, most);
    for (unsigned i = 0; i < count; ++i) {
      if (!text.empty()) text += ',';
      text += static_cast<char>('A' + random.between(0, universe - 1));
    }
    return text;
  };
  std::string text;
  unsigned schemas = random.between(0, 4);
  for (unsigned i = 0; i < schemas; ++i) {
    std::string line = list(attributes, attributes);
    text += (line.empty() ? std::string(1, 'A') : line) + "\n";
  }
  text += "\n";
  unsigned dependencies = random.between(0, 5);
  for (unsigned i = 0; i < dependencies; ++i) {
    // One draw after another: the operands of + may be evaluated in any order.
    bool multivalued = random.oneIn(2);
    std::string lhs = list(names, 2);
    std::string rhs = list(names, multivalued ? 3 : 2);
    text += lhs + (multivalued ? "->>" : "->") + rhs + "\n";
  }
  return text;
}

}  // namespace lossless::test
