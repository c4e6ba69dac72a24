// Designed decompositions beyond what the random problems reach: violations found only through
// names outside the schema, on a schema searched by its subsets and on one too wide for that;
// the steps of a synthesis; the bound.
#include "design/normalization.hpp"

#include <gtest/gtest.h>

#include "brute_force.hpp"
#include "chase/chase.hpp"
#include "design/design_report.hpp"
#include "random_problem.hpp"

namespace lossless {
namespace {

std::string namesOf(const InputModel& model, const AttributeSet& set) {
  std::string text;
  set.forEach(
      [&](NameId id) { text += (text.empty() ? "" : ",") + std::string(model.names.name(id)); });
  return text;
}

// R holds A, B, C, X and fillers; A -> X and X,B -> C, so A,B -> C holds on any schema with A,
// B and C, though no dependency's left side there gives it. outside names stand only in
// dependencies.
struct Hidden {
  InputModel model;
  DesignProblem problem;
  MinimalCover cover;
  AttributeSet schema;
};

Hidden hiddenViolation(int fillers, int outside) {
  std::string line = "A,B,C,X";
  for (int i = 1; i <= fillers; ++i) line += ",D" + std::to_string(i);
  std::string dependencies = "A->X\nX,B->C\n";
  for (int i = 1; i <= outside; ++i) dependencies += "Y" + std::to_string(i) + "->Y0\n";
  Hidden h{readInput(line + "\n\n" + dependencies), {}, {}, {}};
  h.problem = designProblem(h.model);
  h.cover = minimalCover(h.problem, 0);
  h.schema = h.problem.relation;
  h.schema.erase(h.model.names.find("X"));
  return h;
}

TEST(BcnfViolationTest, FoundThroughNamesOutsideTheSchema) {
  // Found by a search of the subsets, by eliminating the names outside, by names determined
  // by the rest.
  for (auto [fillers, outside] : {std::pair{4, 0}, std::pair{70, 0}, std::pair{70, 300}}) {
    SCOPED_TRACE(fillers + outside);
    Hidden h = hiddenViolation(fillers, outside);
    ClosureOracle oracle(h.problem.nameCount, h.cover.dependencies);
    WorkMeter work;
    bool undecided = true;
    std::size_t from = 0;
    auto split =
        bcnfViolation(h.problem, h.schema, h.cover.dependencies, oracle, work, undecided, from);
    EXPECT_FALSE(undecided);
    ASSERT_TRUE(split);
    EXPECT_EQ(namesOf(h.model, split->lhs), "A,B");
    EXPECT_EQ(h.model.names.name(split->rhs), "C");
    EXPECT_FALSE(split->closure.contains(split->missing));
    EXPECT_TRUE(h.schema.contains(split->missing));
  }
}

// The projection found by eliminating the names outside a schema, as a wide schema's is: over
// the schema alone, with the closures F gives within it.
TEST(BcnfViolationTest, ProjectionByEliminationAgreesWithBruteForce) {
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    MinimalCover cover = minimalCover(problem, 0);
    brute::Problem p = brute::fromModel(model);
    std::vector<brute::Mask> c = brute::allClosures(p.f, p.names);
    for (brute::Mask s : p.schemas) {
      AttributeSet schema(problem.nameCount);
      for (NameId i = 0; i < problem.nameCount; ++i)
        if (brute::has(s, i)) schema.insert(i);
      WorkMeter work;
      std::optional<DependencySet> g =
          projectionOnto(schema, cover.dependencies, problem.nameCount, work);
      ASSERT_TRUE(g) << text;
      std::vector<brute::Fd> fds;
      for (std::size_t d = 0; d < g->size(); ++d) {
        fds.push_back({brute::maskOf(g->lhs(d)), g->rhs(d)});
        ASSERT_TRUE(brute::subset(fds.back().lhs | (brute::Mask{1} << fds.back().rhs), s)) << text;
      }
      for (brute::Mask x = 0; x < c.size(); ++x) {
        if (!brute::subset(x, s)) continue;
        ASSERT_EQ(brute::closure(fds, x) & s, c[x] & s) << "seed " << seed << ":\n" << text;
      }
    }
  }
}

TEST(BcnfViolationTest, AWideSchemaWithoutDependenciesIsDecidedAtOnce) {
  std::string line = "A1";
  for (int i = 2; i <= 100; ++i) line += ",A" + std::to_string(i);
  InputModel model = readInput(line + "\n\nB->A1\n");
  DesignProblem problem = designProblem(model);
  MinimalCover cover = minimalCover(problem, 0);
  ClosureOracle oracle(problem.nameCount, cover.dependencies);
  WorkMeter work{0, 100000};
  bool undecided = true;
  std::size_t from = 0;
  EXPECT_FALSE(
      bcnfViolation(problem, problem.relation, cover.dependencies, oracle, work, undecided, from));
  EXPECT_FALSE(undecided);
}

NormalizationResult design(const InputModel& model, NormalizationTarget target,
                           std::uint64_t maxWork = 0) {
  return *analyzeDesign(model, chase(model), {0, maxWork}, {target, std::nullopt}).normalization;
}

TEST(NormalizationTest, SynthesisAddsAKeyAndDropsHeldSchemas) {
  InputModel model = readInput("A,B\nC,D\n\nA->B\nB->A\nC->D\n->E\n");
  NormalizationResult result = design(model, NormalizationTarget::Third);
  ASSERT_TRUE(result.decided);
  const SynthesisResult& s = *result.synthesis;
  // E is no attribute: the cover over R has no ->E; A,B and B,A are one schema.
  ASSERT_EQ(s.candidates.size(), 4u);
  EXPECT_EQ(namesOf(model, *s.addedKey), "A,C");
  ASSERT_EQ(s.held.dropped.size(), 1u);
  EXPECT_EQ(s.held.dropped[0].schema, 1u);
  EXPECT_EQ(s.held.dropped[0].heldBy, 0u);
  std::vector<std::string> schemas;
  for (const AttributeSet& schema : result.schemas) schemas.push_back(namesOf(model, schema));
  EXPECT_EQ(schemas, (std::vector<std::string>{"A,B", "C,D", "A,C"}));
  EXPECT_EQ(result.verdicts.lossless, std::optional<bool>(true));
  EXPECT_EQ(result.verdicts.preserving, std::optional<bool>(true));
}

TEST(NormalizationTest, NothingToDesignWithoutAttributes) {
  InputModel model = readInput("\nA->B\n");
  for (auto target : {NormalizationTarget::Third, NormalizationTarget::BoyceCodd}) {
    NormalizationResult result = design(model, target);
    EXPECT_TRUE(result.decided);
    EXPECT_TRUE(result.schemas.empty());
  }
}

TEST(NormalizationTest, TheBoundStopsBcnfWhereItSearches) {
  InputModel model = readInput("A,B,C,D,E,F\n\nA->B\nB->C\nC->D\nD->E\nE->F\n");
  NormalizationResult stopped = design(model, NormalizationTarget::BoyceCodd, 40);
  EXPECT_FALSE(stopped.decided);
  EXPECT_TRUE(stopped.schemas.empty());
  EXPECT_FALSE(stopped.verdicts.lossless);
  NormalizationResult whole = design(model, NormalizationTarget::BoyceCodd);
  ASSERT_TRUE(whole.decided);
  EXPECT_EQ(whole.bcnf->splits.size(), 4u);  // A is a key: A -> B is no violation
  EXPECT_EQ(whole.schemas.size(), 5u);
}

}  // namespace
}  // namespace lossless
