// The design checks within one budget: the direct answers against brute force, every answer
// under a budget of 1 to 20 right or marked as cut short, each check deciding the same alone as
// with the others, and the shapes that once ran for minutes answered within a small budget.
#include <gtest/gtest.h>

#include "brute_force_compare.hpp"
#include "design/bcnf_decomposition.hpp"
#include "design/fourth_normal_form_decomposition.hpp"
#include "design/keys.hpp"
#include "design/synthesis.hpp"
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

// The design steps that once ran past any bound (4NF of 28 names, a left side of 100,000
// names, a chain of thousands designed): each answers, or hits its bound and says so, soon and
// without keeping more than its budget. Inputs are generated.
enum class DesignStep { Fourth, Cover, Third, BoyceCodd };

struct BoundCase {
  const char* name;
  std::string (*input)();
  DesignStep step;
  std::uint64_t budget;
  bool decided;
  std::size_t size;  // when decided: schemas designed, or dependencies in the cover
};

std::string chain(int links) {
  std::string text = names('A', links) + "\n\n";
  for (int i = 1; i < links; ++i) {
    text += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  }
  return text;
}

// A1..An -> B, and each Ai determining a Ci of its own: no Ai is inert, so each is tried with
// a closure of its own.
std::string wideUsedLeftSide() {
  constexpr int kNames = 20000;
  std::string text = names('A', kNames) + "," + names('C', kNames) + ",B\n\n" +
                     names('A', kNames) + "->B\n";
  for (int i = 1; i <= kNames; ++i) {
    text += "A" + std::to_string(i) + "->C" + std::to_string(i) + "\n";
  }
  return text;
}

const BoundCase kBoundCases[] = {
    {"4NF, 28 names, no dependency", [] { return names('A', 28) + "\n"; }, DesignStep::Fourth,
     1'000'000, true, 1},
    {"4NF, 28 names, one FD", [] { return names('A', 28) + "\n\nA1->A2\n"; },
     DesignStep::Fourth, 1'000'000, true, 2},
    // The part without A2 is in 4NF, but only a search of its 2^27 subsets shows it.
    {"4NF, 28 names, one MVD", [] { return names('A', 28) + "\n\nA1->>A2\n"; },
     DesignStep::Fourth, 20'000'000, false, 0},
    {"cover, a left side of 100,000 names",
     [] { return names('A', 100000) + ",B\n\n" + names('A', 100000) + "->B\n"; },
     DesignStep::Cover, 10'000'000, true, 1},
    {"cover, a left side of 20,000 names each used elsewhere", wideUsedLeftSide,
     DesignStep::Cover, 10'000'000, false, 0},
    {"3NF, a chain of 3,000", [] { return chain(3000); }, DesignStep::Third, 500'000'000, true,
     2999},
    {"3NF, a chain of 20,000 keeping more than its budget", [] { return chain(20000); },
     DesignStep::Third, 60'000'000, false, 0},
    {"BCNF, a chain of 20,000 keeping more than its budget", [] { return chain(20000); },
     DesignStep::BoyceCodd, 60'000'000, false, 0},
};

TEST(DesignBudgetTest, DesignStepsKeepTheirBound) {
  for (const BoundCase& c : kBoundCases) {
    SCOPED_TRACE(c.name);
    InputModel model = readInput(c.input(), c.step == DesignStep::Fourth
                                                  ? ArrowReading::kMultivalued
                                                  : ArrowReading::kFunctional);
    DesignProblem problem = designProblem(model);
    bool decided = false;
    std::size_t size = 0;
    if (c.step == DesignStep::Fourth) {
      FourthNormalFormDecomposition result = fourthNormalFormDecomposition(problem, c.budget);
      decided = result.decided;
      size = result.schemas.size();
    } else if (c.step == DesignStep::Cover) {
      MinimalCover cover = minimalCover(problem, c.budget);
      decided = cover.decided;
      size = cover.dependencies.size();
    } else {
      MinimalCover cover = minimalCover(problem, UINT64_MAX);
      ASSERT_TRUE(cover.decided);
      ClosureOracle oracle(problem.nameCount, cover.dependencies);
      WorkMeter work{0, c.budget};
      if (c.step == DesignStep::Third) {
        KeysResult keys = candidateKeys(problem, oracle, UINT64_MAX);
        SynthesisResult result =
            synthesizeThirdNormalForm(problem, cover.dependencies, oracle, keys, work);
        decided = result.decided;
        size = result.schemas.size();
      } else {
        BcnfResult result = decomposeBoyceCodd(problem, cover.dependencies, oracle, work);
        decided = result.decided;
        size = result.schemas.size();
      }
      // Stopped within a split of the bound: its sets and its closures.
      EXPECT_LT(work.used, c.budget + 16 * setBytes(problem.nameCount) + 10000);
    }
    EXPECT_EQ(decided, c.decided);
    if (c.decided) {
      EXPECT_EQ(size, c.size);
    }
  }
}

}  // namespace
}  // namespace lossless
