// Every design check against brute force on seeded random problems of at most 7 names.
#include <gtest/gtest.h>

#include "brute_force_compare.hpp"
#include "design/closure_oracle.hpp"
#include "random_problem.hpp"

namespace lossless {
namespace {

// Builds small problems from consecutive seeds and holds the design results against brute force,
// or against a second run of the same computation. In the brute-force tests both sides start from
// the one parsed model, and the assertions print the problem text so that a failing case can be
// replayed. This count serves the two tests that compare whole reports; the other two loop over
// fewer seeds.
constexpr std::uint64_t kProblems = 1500;

TEST(DesignPropertyTest, EveryCheckAgreesWithBruteForce) {
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    const bool verdict = chase(model);
    DesignReport report = analyzeDesign(model, verdict, {});
    // An empty string from compare means agreement; any other text becomes the failure message.
    // ASSERT ends the test at the first seed that disagrees.
    ASSERT_EQ(brute::compare(model, report), "") << "seed " << seed << ":\n" << text;
  }
}

// Designs of both kinds on the same problems, some with names that only dependencies use.
class DesignedDecompositionTest : public testing::TestWithParam<NormalizationTarget> {};

TEST_P(DesignedDecompositionTest, AgreesWithBruteForce) {
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    // The check mask is 0, so this run is about the decomposition for the target rather than the
    // checks covered by the test above.
    DesignReport report = analyzeDesign(model, chase(model), {0, 0}, {GetParam(), std::nullopt});
    ASSERT_EQ(brute::compare(model, report), "") << "seed " << seed << ":\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, DesignedDecompositionTest,
                         testing::Values(NormalizationTarget::Third,
                                         NormalizationTarget::BoyceCodd),
                         [](const auto& target) {
                           return target.param == NormalizationTarget::Third ? "ThirdNF" : "BCNF";
                         });

TEST(DesignPropertyTest, TheCoverIsTheSameEveryTime) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    InputModel model = readInput(test::randomProblem(seed));
    DesignProblem problem = designProblem(model);
    MinimalCover first = minimalCover(problem, 0), second = minimalCover(problem, 0);
    // Equal sizes must be certain before the loop indexes both covers with the same d.
    ASSERT_EQ(first.dependencies.size(), second.dependencies.size());
    for (std::size_t d = 0; d < first.dependencies.size(); ++d) {
      // Compared position by position, so the same dependencies in another order would fail too.
      auto a = first.dependencies.lhs(d), b = second.dependencies.lhs(d);
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
      EXPECT_EQ(first.dependencies.rhs(d), second.dependencies.rhs(d));
    }
  }
}

// Closures of every subset, by the engine over F and by the oracle over the cover; a target
// stops early only once it is reached; a left-out dependency is not used.
TEST(DesignPropertyTest, ClosuresOfEverySubset) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    brute::Problem p = brute::fromModel(model);
    const std::size_t n = problem.nameCount;
    ClosureEngine engine(n, problem.dependencies);
    MinimalCover cover = minimalCover(problem, 0);
    ClosureOracle oracle(n, cover.dependencies);
    std::vector<bool> disabled(problem.dependencies.size(), false);
    // A problem may have no dependencies, and then there is no flag to set.
    if (!disabled.empty()) disabled[0] = true;
    // Drops the first dependency to match disabled[0], which relies on p.f keeping the order of
    // problem.dependencies. The empty case must not step past the end.
    std::vector<brute::Fd> rest(p.f.begin() + (p.f.empty() ? 0 : 1), p.f.end());
    // Each x is a bit mask of names: with n = 3 it runs from 0 to 7, and x = 5 stands for names 0
    // and 2.
    for (brute::Mask x = 0; x < (brute::Mask{1} << n); ++x) {
      AttributeSet set(n);
      for (NameId i = 0; i < n; ++i)
        if (brute::has(x, i)) set.insert(i);
      WorkMeter work;
      brute::Mask expected = brute::closure(p.f, x);
      ASSERT_EQ(brute::maskOf(engine.closure(set, work)), expected) << text << " x=" << x;
      // The oracle sees only the cover while expected comes from F, so equality for all x also
      // shows that the cover is equivalent to F.
      ASSERT_EQ(brute::maskOf(oracle.closure(set, work)), expected) << text << " x=" << x;
      ASSERT_EQ(brute::maskOf(engine.closure(set, work, nullptr, &disabled)),
                brute::closure(rest, x))
          << text << " x=" << x;
      for (NameId a = 0; a < n; ++a) {
        ASSERT_EQ(engine.implies(set, a, work), brute::has(expected, a)) << text << " x=" << x;
      }
    }
  }
}

}  // namespace
}  // namespace lossless
