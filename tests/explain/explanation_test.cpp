// The counterexample of a lossy chase, checked by its definition rather than
// by eye: it satisfies every dependency, the join of its projections on the
// schemas holds the all-distinguished tuple, and it does not hold that tuple.
#include "explain/explanation.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "design/random_problem.hpp"

namespace lossless {
namespace {

struct LossyCase {
  const char* name;
  const char* input;
  std::size_t instanceRows;  // distinct rows of the final tableau
};

void PrintTo(const LossyCase& test, std::ostream* os) { *os << test.name; }

const LossyCase kLossyCases[] = {
    {"worked_example", "A,B\nA,C\nC,D\n\nA->D\nC->D\n", 3},
    {"no_dependency_fires", "A,B\nC,D\n\nA->C\nB->D\n", 2},
    // The chase makes R1 and R2 equal: the instance holds that row once.
    {"rows_become_equal", "A,B\nA,C\nD\n\nA->B,C,D\n", 2},
    {"same_schema_twice", "A\nA\nB\n\nA->B\n", 2},
    // D is in no schema: its column must stay for D->C to be checkable.
    {"dependency_only_name", "A,B\nA,C\nC,E\n\nA->D\nD->C\nB->D\n", 3},
    {"empty_lhs_equates_one_column", "A,B\nC\n\n->B\n", 2},
    {"empty_name", "A,,B\nB,C\n\nA->C\n", 2},
};

bool agree(const std::vector<TableauCell>& t, const std::vector<TableauCell>& u, NameList columns) {
  return std::all_of(columns.begin(), columns.end(), [&](NameId j) { return t[j] == u[j]; });
}

bool distinguishedOn(const std::vector<TableauCell>& row, NameList columns) {
  return std::all_of(columns.begin(), columns.end(),
                     [&](NameId j) { return row[j].distinguished && row[j].first == j + 1; });
}

class CounterexampleTest : public ::testing::TestWithParam<LossyCase> {};

TEST_P(CounterexampleTest, RefutesTheDecomposition) {
  InputModel model = readInput(GetParam().input);
  Explanation explanation = explainChase(model, 0);
  ASSERT_FALSE(explanation.lossless);
  ASSERT_TRUE(explanation.narrated);
  Tableau instance = counterexample(explanation.final);
  EXPECT_EQ(instance.size(), GetParam().instanceRows);
  for (std::size_t t = 0; t < instance.size(); ++t) {
    ASSERT_EQ(instance[t].size(), model.names.size()) << "every column, dependency-only ones too";
    for (std::size_t u = 0; u < instance.size(); ++u) {
      if (u != t) {
        EXPECT_NE(instance[t], instance[u]) << "rows t" << t + 1 << ", t" << u + 1;
      }
      for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
        const FunctionalDependency& dependency = model.dependencies[d];
        if (agree(instance[t], instance[u], dependency.lhs)) {
          EXPECT_TRUE(agree(instance[t], instance[u], dependency.rhs))
              << "D" << d + 1 << " broken by t" << t + 1 << ", t" << u + 1;
        }
      }
    }
  }
  // The join of the projections holds a tuple exactly when its part on each
  // schema is in that schema's projection; the schemas cover the attributes.
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    EXPECT_TRUE(
        std::any_of(instance.begin(), instance.end(),
                    [&](const auto& row) { return distinguishedOn(row, model.schemas[i].names); }))
        << "projection on R" << i + 1 << " misses the distinguished tuple";
  }
  std::vector<NameId> attributes(model.columnCount);
  for (NameId j = 0; j < model.columnCount; ++j) attributes[j] = j;
  EXPECT_TRUE(std::none_of(instance.begin(), instance.end(), [&](const auto& row) {
    return distinguishedOn(row, attributes);
  })) << "the instance holds the joined tuple, so it refutes nothing";
}

INSTANTIATE_TEST_SUITE_P(LossyInputs, CounterexampleTest, ::testing::ValuesIn(kLossyCases),
                         [](const auto& test) { return std::string(test.param.name); });

// With multivalued dependencies the counterexample holds the rows they added: it satisfies
// every functional and multivalued dependency, each schema's projection holds its part of the
// joined tuple, and the instance lacks it.
TEST(MultivaluedCounterexampleTest, RefutesTheDecomposition) {
  std::size_t lossy = 0;
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    if (model.multivalued.empty() || model.rowCount == 0) continue;
    Explanation explanation = explainChase(model, 0);
    ASSERT_TRUE(explanation.decided && explanation.finalShown) << text;
    if (explanation.lossless) continue;
    ++lossy;
    Tableau instance = counterexample(explanation.final);
    for (const auto& t : instance) {
      for (const auto& u : instance) {
        for (const FunctionalDependency& d : model.dependencies) {
          if (agree(t, u, d.lhs)) {
            ASSERT_TRUE(agree(t, u, d.rhs)) << text;
          }
        }
        for (const MultivaluedDependency& d : model.multivalued) {
          if (!agree(t, u, d.lhs)) continue;
          std::vector<TableauCell> w = u;
          for (NameList side : {d.lhs, d.rhs}) {
            for (NameId j : side) w[j] = t[j];
          }
          ASSERT_NE(std::find(instance.begin(), instance.end(), w), instance.end()) << text;
        }
      }
    }
    for (std::uint32_t i = 0; i < model.rowCount; ++i) {
      EXPECT_TRUE(std::any_of(instance.begin(), instance.end(), [&](const auto& row) {
        return distinguishedOn(row, model.schemas[i].names);
      })) << text;
    }
    std::vector<NameId> attributes(model.columnCount);
    for (NameId j = 0; j < model.columnCount; ++j) attributes[j] = j;
    EXPECT_TRUE(std::none_of(instance.begin(), instance.end(), [&](const auto& row) {
      return distinguishedOn(row, attributes);
    })) << text;
  }
  EXPECT_GT(lossy, 100u);
}

}  // namespace
}  // namespace lossless
