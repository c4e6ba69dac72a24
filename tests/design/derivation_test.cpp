// How a dependency that holds follows from the given ones: a worked example, and on seeded
// problems the derivation checked by a closure over the dependencies it names alone.
#include "design/derivation.hpp"

#include <gtest/gtest.h>

#include "design/random_problem.hpp"

namespace lossless {
namespace {

AttributeSet setOf(std::size_t size, std::initializer_list<NameId> ids) {
  AttributeSet set(size);
  for (NameId id : ids) set.insert(id);
  return set;
}

// C -> A from C -> D and D -> A; B -> E, which does not help, is left out.
TEST(DerivationTest, NamesTheDependenciesUsed) {
  InputModel model = readInput("A,B,C,D,E\n\nB->E\nD->A\nC->D\nA,C->B\n");
  DesignProblem problem = designProblem(model);
  const NameId a = 0, b = 1, c = 2, d = 3;
  DerivationFinder finder(problem.dependencies, problem.nameCount);
  Derivation derived = finder.derive(setOf(problem.nameCount, {c}), a);
  EXPECT_FALSE(derived.given);
  EXPECT_TRUE(derived.follows);
  EXPECT_EQ(derived.used, (std::vector<std::size_t>{2, 1}));  // C -> D, then D -> A

  Derivation given = finder.derive(setOf(problem.nameCount, {a, c}), b);
  EXPECT_TRUE(given.given);
  EXPECT_TRUE(given.used.empty());
  EXPECT_FALSE(finder.derive(setOf(problem.nameCount, {d}), c).follows);
}

// For every X and A of small seeded problems: A follows exactly when A is in X+, and the
// dependencies named reach A from X by themselves.
TEST(DerivationTest, SoundOnSeededProblems) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    InputModel model = readInput(test::randomProblem(seed, 5));
    DesignProblem problem = designProblem(model);
    const std::size_t n = problem.nameCount;
    ClosureEngine engine(n, problem.dependencies);
    DerivationFinder finder(problem.dependencies, n);  // reused: each call must start afresh
    for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << n); ++mask) {
      AttributeSet x(n);
      for (NameId id = 0; id < n; ++id) {
        if ((mask >> id) & 1u) x.insert(id);
      }
      WorkMeter work;
      AttributeSet closure = engine.closure(x, work);
      for (NameId a = 0; a < n; ++a) {
        Derivation derived = finder.derive(x, a);
        ASSERT_EQ(derived.follows, closure.contains(a)) << "seed " << seed;
        if (!derived.follows || derived.given || x.contains(a)) continue;
        DependencySet used;
        for (std::size_t d : derived.used) {
          used.add(problem.dependencies.lhs(d), problem.dependencies.rhs(d));
        }
        ClosureEngine usedOnly(n, used);
        WorkMeter more;
        EXPECT_TRUE(usedOnly.closure(x, more).contains(a)) << "seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace lossless
