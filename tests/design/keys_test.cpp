// The working the keys show, against brute force: the names in every key and in none, the
// core's closure and each closure tried.
#include "design/keys.hpp"

#include <gtest/gtest.h>

#include "brute_force.hpp"
#include "design/minimal_cover.hpp"
#include "random_problem.hpp"

namespace lossless {
namespace {

TEST(KeysTest, HintsAndClosuresTriedAreTrue) {
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    std::string text = test::randomProblem(seed, seed % 2 == 0 ? 7 : 10);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    brute::Problem p = brute::fromModel(model);
    MinimalCover cover = minimalCover(problem, UINT64_MAX);
    ClosureOracle oracle(problem.nameCount, cover.dependencies);
    KeysResult keys = candidateKeys(problem, oracle, UINT64_MAX);
    ASSERT_TRUE(keys.complete) << text;
    const std::vector<brute::Mask> c = brute::allClosures(p.f, p.names);
    const brute::Mask inEvery = brute::maskOf(keys.inEvery), inNone = brute::maskOf(keys.inNone);
    EXPECT_TRUE(brute::subset(inEvery | inNone, p.relation)) << text;
    for (brute::Mask key : brute::keysOf(c, p.relation)) {
      EXPECT_TRUE(brute::subset(inEvery, key)) << "seed " << seed << ":\n" << text;
      EXPECT_EQ(key & inNone, 0u) << "seed " << seed << ":\n" << text;
    }
    EXPECT_EQ(brute::maskOf(keys.coreClosure), c[inEvery]) << text;
    EXPECT_LE(keys.trials.size(), std::min(keys.trialCount, kListedTrials));
    EXPECT_EQ(keys.trials.empty(), keys.trialCount == 0);
    for (std::size_t i = 0; i < keys.trials.size(); ++i) {
      const KeyTrial& trial = keys.trials[i];
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(keys.trials[j].candidate, trial.candidate);
      const brute::Mask x = brute::maskOf(trial.candidate);
      EXPECT_EQ(brute::maskOf(trial.closure), c[x]) << text;
      EXPECT_EQ(trial.superkey, brute::subset(p.relation, c[x])) << text;
    }
  }
}

// Names nothing gives are in every key, a name only on right sides in none.
TEST(KeysTest, HintsOfATextbookRelation) {
  InputModel model = readInput("A,B,C,D,E,F\n\nA->C\nC->D\nB,D->E\nE->C\nA->F\n");
  DesignProblem problem = designProblem(model);
  ClosureOracle oracle(problem.nameCount, problem.dependencies);
  KeysResult keys = candidateKeys(problem, oracle, UINT64_MAX);
  EXPECT_EQ(keys.inEvery.ids(), (std::vector<NameId>{0, 1}));  // A, B
  EXPECT_EQ(keys.inNone.ids(), (std::vector<NameId>{5}));      // F
  EXPECT_EQ(keys.coreClosure.count(), 6u);                     // the only key
  EXPECT_EQ(keys.count, 1u);
}

}  // namespace
}  // namespace lossless
