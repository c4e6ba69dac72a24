// Generated decompositions: every engine against the textbook test for two
// schemas, against the reference chase for more, and on long chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chase/engines.hpp"
#include "random.hpp"

namespace lossless {
namespace {

using test::Random;

using Set = std::uint32_t;  // bit i: name i

struct Dependency {
  Set lhs;
  Set rhs;
};

// Names A, B, ... for attributes, then X, Y, Z for names only in dependencies.
char nameOf(std::uint32_t index, std::uint32_t attributeCount) {
  return index < attributeCount ? static_cast<char>('A' + index)
                                : static_cast<char>('X' + (index - attributeCount));
}

std::string listOf(Set set, std::uint32_t attributeCount, Random& random) {
  std::vector<char> names;
  for (std::uint32_t i = 0; i < 32; ++i) {
    if (set & (Set{1} << i)) names.push_back(nameOf(i, attributeCount));
  }
  // Shuffled, so columns come in varied orders.
  for (std::size_t i = names.size(); i > 1; --i) std::swap(names[i - 1], names[random.next() % i]);
  std::string text;
  for (char name : names) text += text.empty() ? std::string(1, name) : std::string{',', name};
  return text;
}

Set randomSet(std::uint32_t size, std::uint32_t universe, Random& random) {
  Set set = 0;
  for (std::uint32_t k = 0; k < size; ++k) set |= Set{1} << random.between(0, universe - 1);
  return set;
}

std::vector<Dependency> randomDependencies(std::uint32_t universe, Random& random) {
  std::vector<Dependency> dependencies(random.between(0, 4));
  for (Dependency& fd : dependencies) {
    fd.lhs = randomSet(random.between(0, 3), universe, random);
    fd.rhs = randomSet(random.between(1, 2), universe, random);
  }
  return dependencies;
}

std::string dependencyLines(const std::vector<Dependency>& dependencies,
                            std::uint32_t attributeCount, Random& random) {
  std::string text;
  for (const Dependency& fd : dependencies) {
    text += listOf(fd.lhs, attributeCount, random) + "->" + listOf(fd.rhs, attributeCount, random) +
            "\n";
  }
  return text;
}

Set closure(Set set, const std::vector<Dependency>& dependencies) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const Dependency& fd : dependencies) {
      if ((fd.lhs & ~set) == 0 && (fd.rhs & ~set) != 0) {
        set |= fd.rhs;
        grew = true;
      }
    }
  }
  return set;
}

// Checks every engine that takes the problem against the expected verdict.
void expectVerdict(const std::string& input, bool expected) {
  InputModel model = readInput(input);
  for (const test::Engine& engine : test::kEngines) {
    if (engine.takes(model)) {
      ASSERT_EQ(engine.decide(model), expected) << engine.name << " on\n" << input;
    }
  }
}

TEST(ChasePropertyTest, TwoSchemasMatchClosureTest) {
  Random random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::uint32_t attributes = random.between(3, 7);
    std::uint32_t universe = attributes + random.between(0, 2);
    // Each attribute goes to R1, to R2 or to both, so together they cover all.
    Set r1 = 0;
    Set r2 = 0;
    for (std::uint32_t i = 0; i < attributes; ++i) {
      std::uint32_t where = random.between(0, 2);
      if (where != 1) r1 |= Set{1} << i;
      if (where != 0) r2 |= Set{1} << i;
    }
    if (r1 == 0) r1 = 1;
    if (r2 == 0) r2 = 1;
    std::vector<Dependency> dependencies = randomDependencies(universe, random);
    std::string input = listOf(r1, attributes, random) + "\n" + listOf(r2, attributes, random) +
                        "\n\n" + dependencyLines(dependencies, attributes, random);

    Set common = closure(r1 & r2, dependencies);
    expectVerdict(input, (r1 & ~common) == 0 || (r2 & ~common) == 0);
    if (HasFatalFailure()) return;
  }
}

// Row counts on both sides of each engine's limits, mostly small.
std::uint32_t randomRowCount(Random& random) {
  switch (random.between(0, 9)) {
    case 0:
      return random.between(30, 35);
    case 1:
    case 2:
      return random.between(62, 67);
    case 3:
      return random.between(90, 130);
    default:
      return random.between(2, 6);
  }
}

TEST(ChasePropertyTest, EnginesMatchReferenceOnManySchemas) {
  Random random(7);
  int lossless = 0;
  const int rounds = 2500;
  for (int round = 0; round < rounds; ++round) {
    std::uint32_t attributes = random.between(3, 8);
    std::uint32_t universe = attributes + random.between(0, 2);
    std::string input;
    for (std::uint32_t rows = randomRowCount(random); rows > 0; --rows) {
      Set schema = randomSet(random.between(1, attributes - 1), attributes, random);
      input += listOf(schema, attributes, random) + "\n";
    }
    input += "\n" + dependencyLines(randomDependencies(universe, random), attributes, random);

    bool expected = referenceChase(readInput(input));
    lossless += expected ? 1 : 0;
    expectVerdict(input, expected);
    if (HasFatalFailure()) return;
  }
  // Both verdicts must be common, or the comparison proves little.
  EXPECT_GT(lossless, rounds / 5);
  EXPECT_LT(lossless, rounds - rounds / 5);
}

struct ChainCase {
  std::uint32_t rows;
  bool reversed;  // dependencies last to first: one pass each
  bool gap;       // one link of the chain missing
  bool lossless;
};

// Schemas A1,A2 / A2,A3 / ... with Ai->Ai+1: lossless unless a link is missing.
TEST(ChasePropertyTest, LongChains) {
  const ChainCase cases[] = {
      {32, false, false, true}, {33, true, false, true},  {64, true, false, true},
      {64, false, true, false}, {65, true, false, true},  {65, false, true, false},
      {200, true, false, true}, {200, true, true, false},
  };
  for (const ChainCase& c : cases) {
    std::string schemas;
    std::vector<std::string> dependencies;
    for (std::uint32_t i = 1; i <= c.rows; ++i) {
      std::string name = "A" + std::to_string(i);
      std::string next = "A" + std::to_string(i + 1);
      schemas += name + "," + next + "\n";
      if (!(c.gap && i == c.rows / 2)) dependencies.push_back(name + "->" + next + "\n");
    }
    if (c.reversed) std::reverse(dependencies.begin(), dependencies.end());
    std::string input = schemas + "\n";
    for (const std::string& line : dependencies) input += line;
    SCOPED_TRACE(std::to_string(c.rows) + (c.reversed ? " reversed" : "") + (c.gap ? " gap" : ""));
    expectVerdict(input, c.lossless);
  }
}

}  // namespace
}  // namespace lossless
