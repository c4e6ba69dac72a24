// The dependency basis against the chase of two rows: which X ->> Y and X -> A are implied, for
// every X and Y of small problems with functional and multivalued dependencies; and the
// functional dependencies D implies, as one set, against the same.
#include "design/dependency_basis.hpp"

#include <gtest/gtest.h>

#include "design/brute_force_multivalued.hpp"
#include "design/implied_dependencies.hpp"
#include "design/random_problem.hpp"

namespace lossless {
namespace {

constexpr std::uint64_t kUnbounded = UINT64_MAX;

AttributeSet setOf(brute::Mask mask, std::size_t n) {
  AttributeSet set(n);
  for (NameId i = 0; i < n; ++i) {
    if (brute::has(mask, i)) set.insert(i);
  }
  return set;
}

TEST(DependencyBasisTest, DecidesImplicationAsTheChaseOfTwoRows) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    DesignProblem problem = designProblem(model);
    brute::MixedProblem p = brute::mixedFromModel(model);
    DependencyBasis basis(problem);
    const std::size_t n = problem.nameCount;
    const brute::Mask all = (brute::Mask{1} << n) - 1;
    for (brute::Mask x = 0; x <= all; ++x) {
      brute::TwoRowChase chase = brute::twoRowChase(p, x);
      WorkMeter work;
      AttributeSet xs = setOf(x, n);
      ASSERT_EQ(brute::maskOf(basis.closure(xs, work)), chase.closure) << text << " x=" << x;
      for (brute::Mask y = 0; y <= all; ++y) {
        ASSERT_EQ(basis.impliesMultivalued(xs, setOf(y, n), work), chase.impliesMvd(p.names, x, y))
            << text << " x=" << x << " y=" << y;
      }
    }
  }
}

// Every set closed under the implied dependencies is closed under D.
TEST(ImpliedDependenciesTest, ClosuresAreThoseOfAllTheDependencies) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    DesignProblem problem = designProblem(model);
    brute::MixedProblem p = brute::mixedFromModel(model);
    ImpliedDependencies implied = impliedDependencies(problem, kUnbounded);
    ASSERT_TRUE(implied.decided) << text;
    std::vector<brute::Fd> g;
    for (std::size_t d = 0; d < implied.dependencies.size(); ++d) {
      g.push_back({brute::maskOf(implied.dependencies.lhs(d)), implied.dependencies.rhs(d)});
    }
    const brute::Mask all = (brute::Mask{1} << problem.nameCount) - 1;
    for (brute::Mask x = 0; x <= all; ++x) {
      ASSERT_EQ(brute::closure(g, x), brute::twoRowChase(p, x).closure) << "seed " << seed << ":\n"
                                                                        << text << " x=" << x;
    }
  }
}

// A -> B and C ->> B give C -> B by coalescence; the bound stops a search with many names.
TEST(ImpliedDependenciesTest, FindsWhatCoalescenceGivesAndHonoursItsBound) {
  InputModel model = readInput("A,B,C\n\nA->B\nC->>B\n", ArrowReading::kMultivalued);
  ImpliedDependencies implied = impliedDependencies(designProblem(model), kUnbounded);
  ASSERT_TRUE(implied.decided);
  ASSERT_EQ(implied.dependencies.size(), 2u);
  EXPECT_EQ(implied.dependencies.lhs(1).size(), 1u);
  EXPECT_EQ(implied.dependencies.lhs(1)[0], model.names.find("C"));
  EXPECT_EQ(implied.dependencies.rhs(1), model.names.find("B"));

  std::string wide = "A0";
  for (int i = 1; i < 40; ++i) wide += ",A" + std::to_string(i);
  wide += "\n\nA0->A1\nA2->>A1\n";
  EXPECT_FALSE(
      impliedDependencies(designProblem(readInput(wide, ArrowReading::kMultivalued)), 100000)
          .decided);
}

}  // namespace
}  // namespace lossless
