// What the explanation shows beside the chase, checked against the chase on
// seeded random problems: the two-schema test gives the chase's verdict,
// columns by name change neither the verdict nor the echo, and each projection
// of a lossy instance holds its schema's part of the joined tuple.
#include "explain/textbook_views.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "design/random_problem.hpp"
#include "explain/column_order.hpp"
#include "explain/explanation.hpp"
#include "report/report_writer.hpp"

namespace lossless {
namespace {

constexpr std::uint64_t kSeeds = 3000;

TEST(TwoSchemaTest, GivesTheVerdictOfTheChase) {
  std::size_t tried = 0;
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    std::optional<TwoSchemaTest> twoSchemas = twoSchemaTest(model);
    ASSERT_EQ(twoSchemas.has_value(), model.schemas.size() == 2) << text;
    if (!twoSchemas) continue;
    ++tried;
    EXPECT_EQ(twoSchemas->lossless(), chase(model)) << text;
  }
  EXPECT_GT(tried, kSeeds / 10);
}

// With multivalued dependencies: R1∩R2 ->> R1−R2 holds on R1 ∪ R2 exactly when the chase,
// rows added and all, finds the decomposition lossless.
TEST(TwoSchemaTest, WithMultivaluedDependenciesGivesTheVerdictOfTheChase) {
  std::size_t tried = 0;
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    std::optional<TwoSchemaTest> twoSchemas = twoSchemaTest(model);
    if (!twoSchemas || model.multivalued.empty()) continue;
    ++tried;
    ASSERT_TRUE(twoSchemas->multivalued);
    EXPECT_EQ(std::optional<bool>(twoSchemas->lossless()), multivaluedChase(model, 0)) << text;
  }
  EXPECT_GT(tried, kSeeds / 10);
}

TEST(TwoSchemaTest, NamesTheSetsItUses) {
  // D stands only in dependencies: the closure passes through it.
  InputModel model = readInput("A,B,C\nB,E\n\nB->D\nD->E\n");
  std::optional<TwoSchemaTest> test = twoSchemaTest(model);
  ASSERT_TRUE(test);
  const NameId a = 0, b = 1, c = 2, e = 3, d = 4;
  EXPECT_EQ(test->common, (std::vector<NameId>{b}));
  EXPECT_EQ(test->closure, (std::vector<NameId>{b, e, d}));
  EXPECT_EQ(test->firstOnly, (std::vector<NameId>{a, c}));
  EXPECT_EQ(test->secondOnly, (std::vector<NameId>{e}));
  EXPECT_FALSE(test->holdsFirstOnly);
  EXPECT_TRUE(test->holdsSecondOnly);
}

TEST(ColumnsByName, KeepTheVerdictAndTheLines) {
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    std::string echo = describeInput(model);
    bool verdict = chase(model);
    std::vector<std::string_view> names(model.names.all().begin(), model.names.all().end());
    std::uint32_t attributes = model.columnCount;
    InputModel sorted = withColumnsByName(std::move(model));
    ASSERT_EQ(describeInput(sorted), echo) << text;
    EXPECT_EQ(chase(sorted), verdict) << text;
    ASSERT_EQ(sorted.columnCount, attributes);
    auto all = sorted.names.all();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.begin() + attributes)) << text;
    EXPECT_TRUE(std::is_sorted(all.begin() + attributes, all.end())) << text;
    EXPECT_TRUE(std::is_permutation(all.begin(), all.end(), names.begin(), names.end())) << text;
  }
}

// Multivalued dependencies keep their lines through the renumbering, so the verdict stays.
TEST(ColumnsByName, KeepTheVerdictWithMultivaluedDependencies) {
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    std::optional<bool> verdict = multivaluedChase(model, 0);
    std::size_t count = model.multivalued.size();
    InputModel sorted = withColumnsByName(std::move(model));
    ASSERT_EQ(sorted.multivalued.size(), count) << text;
    EXPECT_EQ(multivaluedChase(sorted, 0), verdict) << text;
  }
}

TEST(Projections, HoldEachSchemasPartOfTheJoinedTuple) {
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    Explanation explanation = explainChase(model, 0);
    if (explanation.lossless || model.rowCount == 0) continue;
    Tableau instance = counterexample(explanation.final);
    std::vector<Projection> projections = schemaProjections(model, instance);
    ASSERT_EQ(projections.size(), model.schemas.size());
    for (const Projection& projection : projections) {
      std::vector<TableauCell> part;
      for (NameId column : projection.columns) part.push_back({true, column + 1, 0});
      EXPECT_NE(std::find(projection.rows.begin(), projection.rows.end(), part),
                projection.rows.end())
          << text;
      // Distinct rows, each as the instance row it names holds it.
      for (std::size_t i = 0; i < projection.rows.size(); ++i) {
        for (std::size_t j = 0; j < projection.columns.size(); ++j) {
          EXPECT_EQ(projection.rows[i][j],
                    instance[projection.sourceRows[i]][projection.columns[j]]);
        }
        EXPECT_EQ(std::count(projection.rows.begin(), projection.rows.end(), projection.rows[i]),
                  1);
      }
    }
  }
}

}  // namespace
}  // namespace lossless
