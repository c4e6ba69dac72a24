// The design checks within one budget: the direct answers against brute force, every answer
// under a budget of 1 to 20 right or marked as cut short, each check deciding the same alone as
// with the others, and the shapes that once ran for minutes answered within a small budget.
#include <gtest/gtest.h>

#include "brute_force_compare.hpp"
#include "design/keys.hpp"
#include "random_problem.hpp"

namespace lossless {
namespace {

constexpr std::uint64_t kProblems = 600;

// A schema decided without a search is in BCNF with the right keys; both direct cases occur.
TEST(DesignShortcutTest, PlainBoyceCoddAgreesWithBruteForce) {
  std::size_t itself = 0, smaller = 0, searched = 0;
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    brute::Problem p = brute::fromModel(model);
    std::vector<brute::Mask> c = brute::allClosures(p.f, p.names);
    MinimalCover cover = minimalCover(problem, UINT64_MAX);
    ClosureOracle oracle(problem.nameCount, cover.dependencies);
    for (std::size_t i = 0; i < p.schemas.size(); ++i) {
      WorkMeter work;
      std::optional<SchemaForm> form = plainBoyceCodd(problem, problem.schemas[i], oracle, work);
      if (!form) {
        ++searched;
        continue;
      }
      ASSERT_EQ(brute::compareForm(c, p.schemas[i], *form), "") << "seed " << seed << ":\n" << text;
      ++(form->keys == std::vector<AttributeSet>{problem.schemas[i]} ? itself : smaller);
    }
  }
  EXPECT_GT(itself, 100u);
  EXPECT_GT(smaller, 20u);
  EXPECT_GT(searched, 20u);
}

// The names outside R removed: a set over R with F's closures there, every dependency
// left-reduced under F.
TEST(DesignShortcutTest, DependenciesWithinAreEquivalentAndLeftReduced) {
  std::size_t withOutsideNames = 0;
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    if (problem.nameCount == problem.attributeCount) continue;
    ++withOutsideNames;
    brute::Problem p = brute::fromModel(model);
    MinimalCover cover = minimalCover(problem, UINT64_MAX);
    WorkMeter work;
    std::optional<DependencySet> within = dependenciesWithin(problem, cover.dependencies, work);
    ASSERT_TRUE(within) << text;
    std::vector<brute::Fd> g;
    for (std::size_t d = 0; d < within->size(); ++d) {
      brute::Mask lhs = brute::maskOf(within->lhs(d));
      ASSERT_EQ(lhs & ~p.relation, 0u) << text;
      for (unsigned b = 0; b < p.names; ++b) {
        if (brute::has(lhs, b)) {
          ASSERT_FALSE(
              brute::has(brute::closure(p.f, lhs & ~(brute::Mask{1} << b)), within->rhs(d)))
              << "not left-reduced: " << brute::fdText(lhs, within->rhs(d)) << "\n"
              << text;
        }
      }
      g.push_back({lhs, within->rhs(d)});
    }
    for (brute::Mask x = 0; x <= p.relation; ++x) {
      if ((x & ~p.relation) != 0) continue;
      ASSERT_EQ(brute::closure(g, x) & p.relation, brute::closure(p.f, x) & p.relation)
          << "x=" << x << "\n"
          << text;
    }
  }
  EXPECT_GT(withOutsideNames, 100u);
}

// Under budgets of 1 to 20 units: never a wrong answer, never one unmarked; and each check
// alone decides exactly what it decides beside the others.
TEST(DesignBudgetTest, SmallBudgetsAreRightOrMarked) {
  const unsigned kChecks[] = {kCheckPreservation, kCheckKeys, kCheckForms, kCheckCover,
                              kCheckRepair};
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    const bool verdict = chase(model);
    for (std::uint64_t budget = 1; budget <= 20; ++budget) {
      DesignReport all = analyzeDesign(model, verdict, {kAllChecks, budget});
      ASSERT_EQ(brute::compareMarked(model, all), "")
          << "seed " << seed << ", budget " << budget << ":\n"
          << text;
      for (unsigned check : kChecks) {
        ASSERT_EQ(brute::sameAnswers(all, analyzeDesign(model, verdict, {check, budget})), "")
            << "seed " << seed << ", budget " << budget << ", check " << check << ":\n"
            << text;
      }
    }
  }
}

// Larger budgets up to what decides everything: the same two properties where the checks stop
// midway rather than at once.
TEST(DesignBudgetTest, BudgetsThatStopMidwayAreRightOrMarked) {
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    const bool verdict = chase(model);
    for (std::uint64_t budget = 25; budget <= 40000; budget += budget / 2) {
      DesignReport all = analyzeDesign(model, verdict, {kAllChecks, budget});
      ASSERT_EQ(brute::compareMarked(model, all), "")
          << "seed " << seed << ", budget " << budget << ":\n"
          << text;
      DesignReport preservation = analyzeDesign(model, verdict, {kCheckPreservation, budget});
      ASSERT_EQ(brute::sameAnswers(all, preservation), "") << text;
    }
  }
}

std::string names(char prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += (i == 1 ? "" : ",") + std::string(1, prefix) + std::to_string(i);
  }
  return text;
}

// Chains through names that only dependencies use: Z1 from A1 or B1, each Zi from Z(i-1) with
// Ai or with Bi, and C from the last. Resolving the Z's gives 2^links left sides for C, none
// redundant; with shortcuts Ai -> Zi almost all combinations reduce to a few.
std::string dependencyOnlyChain(int links, bool shortcuts) {
  std::string text = names('A', links) + "," + names('B', links) + ",C\n\nA1->Z1\nB1->Z1\n";
  for (int i = 2; i <= links; ++i) {
    std::string z = "Z" + std::to_string(i), n = std::to_string(i);
    text += "Z" + std::to_string(i - 1) + ",A" + n + "->" + z + "\n";
    text += "Z" + std::to_string(i - 1) + ",B" + n + "->" + z + "\n";
    if (shortcuts) text += "A" + n + "->" + z + "\n";
  }
  return text + "Z" + std::to_string(links) + "->C\n";
}

TEST(DesignBudgetTest, ExponentialEliminationGivesUpEarly) {
  DesignProblem problem = designProblem(readInput(dependencyOnlyChain(40, false)));
  MinimalCover cover = minimalCover(problem, UINT64_MAX);
  WorkMeter work{0, 10'000'000};
  EXPECT_FALSE(dependenciesWithin(problem, cover.dependencies, work));
  EXPECT_LT(work.used, work.limit + work.limit / 100);

  // Z from each of A1..A1000, and Z with Bj giving Cj: a million combinations, none
  // redundant. Given up before the first, not at the bound.
  std::string text = names('A', 1000) + "," + names('B', 1000) + "," + names('C', 1000) + "\n\n";
  for (int i = 1; i <= 1000; ++i) {
    std::string n = std::to_string(i);
    text += "A" + n + "->Z\nZ,B" + n + "->C" + n + "\n";
  }
  DesignProblem wide = designProblem(readInput(text));
  MinimalCover wideCover = minimalCover(wide, UINT64_MAX);
  WorkMeter early{0, 10'000'000};
  EXPECT_FALSE(dependenciesWithin(wide, wideCover.dependencies, early));
  EXPECT_LT(early.used, early.limit / 10);

  InputModel model = readInput(dependencyOnlyChain(40, false));
  DesignReport report = analyzeDesign(model, true, {kCheckKeys, 0});
  EXPECT_FALSE(report.keys->complete);
  EXPECT_EQ(report.keys->count, 1u);  // one key, found with closures over every name
}

TEST(DesignBudgetTest, RedundantCombinationsAreDropped) {
  DesignProblem problem = designProblem(readInput(dependencyOnlyChain(40, true)));
  MinimalCover cover = minimalCover(problem, UINT64_MAX);
  WorkMeter work;
  std::optional<DependencySet> within = dependenciesWithin(problem, cover.dependencies, work);
  ASSERT_TRUE(within);
  EXPECT_LE(within->size(), 2u * 40u * 40u);
  InputModel model = readInput(dependencyOnlyChain(40, true));
  EXPECT_TRUE(analyzeDesign(model, true, {kCheckKeys, 0}).keys->complete);
}

// The shapes that once took minutes: decided, under a budget far below the default, by the
// direct answers.
TEST(DesignBudgetTest, TrivialShapesAreDecidedAtOnce) {
  constexpr std::uint64_t kBudget = 5'000'000;
  // 64 names, no dependencies: BCNF, the only key all of them.
  InputModel wide = readInput(names('A', 64) + "\n");
  DesignReport report = analyzeDesign(wide, true, {kAllChecks, kBudget});
  ASSERT_TRUE((*report.forms)[0].decided);
  EXPECT_EQ((*report.forms)[0].form, NormalForm::BoyceCodd);
  EXPECT_EQ((*report.forms)[0].keys, std::vector<AttributeSet>{designProblem(wide).schemas[0]});
  EXPECT_TRUE(report.keys->complete);
  EXPECT_EQ(report.keys->count, 1u);
  EXPECT_TRUE(report.cover->decided);
  EXPECT_EQ(report.preservation->preserving, std::optional<bool>(true));

  // 2,000 copies of one 40-name schema: decided once, the copies copied.
  std::string copies;
  for (int i = 0; i < 2000; ++i) copies += names('N', 40) + "\n";
  report = analyzeDesign(readInput(copies), true, {kCheckForms, kBudget});
  ASSERT_EQ(report.forms->size(), 2000u);
  for (const SchemaForm& form : *report.forms) ASSERT_TRUE(form.decided);

  // Every left side a superkey: 20 names, each of A1..A3 determining all of them.
  std::string keyed = names('A', 20) + "\n\n";
  for (int k = 1; k <= 3; ++k) keyed += "A" + std::to_string(k) + "->" + names('A', 20) + "\n";
  report = analyzeDesign(readInput(keyed), true, {kCheckForms, kBudget});
  ASSERT_TRUE((*report.forms)[0].decided);
  EXPECT_EQ((*report.forms)[0].form, NormalForm::BoyceCodd);
  EXPECT_EQ((*report.forms)[0].keys.size(), 3u);
}

// A schema that needs the search takes its share of the budget: a large one is not decided,
// and the schemas after it are still decided with what is left.
TEST(DesignBudgetTest, SchemasShareTheFormsBudget) {
  std::string text = "";
  for (int i = 1; i <= 16; ++i)
    text += (i == 1 ? "" : ",") + std::string("A") + std::to_string(i) + ",B" + std::to_string(i);
  text += "\nC,D\n\n";
  for (int i = 1; i <= 16; ++i) {
    text += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\nB" + std::to_string(i) +
            "->A" + std::to_string(i) + "\n";
  }
  text += "C->D\n";
  DesignReport report = analyzeDesign(readInput(text), true, {kCheckForms, 5'000'000});
  EXPECT_FALSE((*report.forms)[0].decided);
  ASSERT_TRUE((*report.forms)[1].decided);
  EXPECT_EQ((*report.forms)[1].form, NormalForm::BoyceCodd);
}

}  // namespace
}  // namespace lossless
