// The chase with multivalued dependencies: its verdict against a textbook chase on sets of rows,
// against the tool's own chase when there are only functional dependencies, its steps on the
// course example, and its bound on rows that multiply.
#include "chase/multivalued_chase.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chase/chase.hpp"
#include "design/brute_force_multivalued.hpp"
#include "design/random_problem.hpp"

namespace lossless {
namespace {

InputModel read(std::string text) { return readInput(std::move(text), ArrowReading::kMultivalued); }

TEST(MultivaluedChaseTest, AgreesWithTheTextbookChaseOnSmallProblems) {
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = read(text);
    brute::MixedProblem p = brute::mixedFromModel(model);
    std::optional<bool> verdict = multivaluedChase(model, 0);
    ASSERT_TRUE(verdict.has_value()) << text;
    ASSERT_EQ(*verdict, brute::losslessMixed(p, p.schemas)) << "seed " << seed << ":\n" << text;
  }
}

TEST(MultivaluedChaseTest, AgreesWithTheToolsChaseWithoutMultivaluedDependencies) {
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    std::string text = test::randomProblem(seed);
    InputModel model = readInput(text);
    ASSERT_EQ(multivaluedChase(model, 0), std::optional<bool>(chase(model))) << text;
  }
}

// The narration's source: each step in order, with the rows each added row takes from.
TEST(MultivaluedChaseTest, AddsTheMissingRowsAndStopsAtTheDistinguishedOne) {
  InputModel model = read("Course,Teacher\nCourse,Book\n\nCourse->>Teacher\n");
  MultivaluedChase engine(model, 0);
  std::vector<RowStep> rows;
  engine.onRow = [&](const RowStep& step) { rows.push_back(step); };
  EXPECT_EQ(engine.chase(), std::optional<bool>(true));
  EXPECT_EQ(engine.end(), ChaseEnd::kDistinguishedRow);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, 0u);
  EXPECT_EQ(rows[0].second, 1u);
  EXPECT_EQ(rows[0].row, 2u);
  EXPECT_EQ(engine.witnessRow(), 2u);
  EXPECT_EQ(engine.rowCount(), 3u);
}

TEST(MultivaluedChaseTest, LossyEndsAtTheFixpointWithEveryRowAdded) {
  // Course ->> Teacher says nothing about Book and Room: the rows combine, none fills up.
  InputModel model = read("Course,Teacher,Book\nCourse,Room\n\nCourse->>Teacher\n");
  MultivaluedChase engine(model, 0);
  EXPECT_EQ(engine.chase(), std::optional<bool>(false));
  EXPECT_EQ(engine.end(), ChaseEnd::kFixpoint);
  EXPECT_EQ(engine.rowCount(), 4u);
  EXPECT_EQ(engine.witnessRow(), kNotFound);
}

// k independent multivalued dependencies on one key, lossy: the rows multiply to k^(k+1), so
// the chase must stop at its bound, not run out of memory.
std::string independentDependencies(unsigned k) {
  std::string text;
  for (unsigned i = 0; i < k; ++i) text += "K,A" + std::to_string(i) + "\n";
  text += "B,C\n\n";
  for (unsigned i = 0; i < k; ++i) text += "K->>A" + std::to_string(i) + "\n";
  return text;
}

TEST(MultivaluedChaseTest, StopsAtItsBoundWhenRowsMultiply) {
  InputModel model = read(independentDependencies(12));
  MultivaluedChase engine(model, 2'000'000);
  EXPECT_EQ(engine.chase(), std::nullopt);
  EXPECT_EQ(engine.end(), ChaseEnd::kWorkBound);
  EXPECT_GT(engine.workUsed(), 2'000'000u);
  // The added rows' memory is counted: the bound caps them.
  EXPECT_LE(std::uint64_t{engine.rowCount()} * model.names.size() * kAddedCellWork, 2'000'000u);
  EXPECT_EQ(multivaluedChase(read(independentDependencies(3)), 2'000'000),
            std::optional<bool>(false));
}

TEST(MultivaluedChaseTest, ATableauTooLargeForTheBoundIsNotEvenBuilt) {
  InputModel model = read("A,B\nB,C\n\nB->>A\n");
  EXPECT_EQ(multivaluedChase(model, 10), std::nullopt);
  EXPECT_EQ(multivaluedChase(model, 1000), std::optional<bool>(true));
}

TEST(MultivaluedChaseTest, DecideChaseUsesTheToolsChaseWithoutMultivaluedDependencies) {
  // Without multivalued dependencies there is no bound: even 1 unit of work decides.
  EXPECT_EQ(decideChase(readInput("A,B\nB,C\n\nB->C\n"), 1), std::optional<bool>(true));
  EXPECT_EQ(decideChase(read("A,B\nB,C\n\nB->>C\n"), 1), std::nullopt);
}

}  // namespace
}  // namespace lossless
