// Tests of the chase: the verdict of every engine on worked examples, the
// tableau the reference chase ends with, and the row groups it equates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chase/engines.hpp"
#include "chase/reference_chase.hpp"
#include "chase/tableau_text.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct VerdictCase {
  const char* name;
  const char* input;
  bool lossless;
};

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, EveryEngineGivesTheVerdict) {
  InputModel model = readInput(GetParam().input);
  for (const test::Engine& engine : test::kEngines) {
    if (engine.takes(model)) {
      EXPECT_EQ(engine.decide(model), GetParam().lossless) << engine.name;
    }
  }
}

const VerdictCase kVerdictCases[] = {
    {"worked_example", "A,B\nB,C\n\nB->C\n", true},
    {"no_dependencies", "A,B\nC,D\n", false},
    {"chain_stays_lossy", "A,B\nA,C\nC,D\n\nA->D\nC->D\n", false},
    {"chain_in_order", "A,B\nB,C\nC,D\n\nB->C\nC->D\n", true},
    {"chain_needs_second_pass", "A,B\nB,C\nC,D\n\nC->D\nB->C\n", true},
    {"later_group", "B,C\nA,C\nA,B\nB,C\n\nC,B->A\nA->B\n", true},
    {"later_group_swapped", "B,C\nA,C\nA,B\nB,C\n\nA->B\nC,B->A\n", true},
    {"empty_lhs", "A\nB\n\n->B\n", true},
    {"through_dependency_only_name", "A,B\nA,C\n\nA->D\nD->B\n", true},
    {"dependency_only_name_in_lhs", "A,B\nB,C\n\nB,X->C\n", false},
    {"dependency_only_column_not_judged", "A,B\n\nA->X\n", true},
    {"line_without_arrow_does_nothing", "A,B\nB,C\n\nB\n", false},
    {"one_schema", "A,B\n", true},
    {"no_schemas", "", false},
    {"no_schemas_with_dependencies", "\nA->B\n", false},
};

INSTANTIATE_TEST_SUITE_P(Examples, VerdictTest, testing::ValuesIn(kVerdictCases), test::ByName());

struct FinalCase {
  const char* name;
  const char* input;
  const char* tableau;
};

class FinalTableauTest : public testing::TestWithParam<FinalCase> {};

TEST_P(FinalTableauTest, ReferenceChaseEndsWithTableau) {
  InputModel model = readInput(GetParam().input);
  ReferenceChase reference(model);
  reference.chase();
  EXPECT_EQ(test::render(reference.tableau()), GetParam().tableau);
}

const FinalCase kFinalCases[] = {
    // Rows outside the group that hold a merged symbol change as well.
    {"whole_column_takes_replacement", "A,B\nA,C\nC,D\n\nA->D\nC->D\n",
     "a1 a2 b13 a4\na1 b22 a3 a4\nb31 b32 a3 a4\n"},
    {"chain_in_order", "A,B\nB,C\nC,D\n\nB->C\nC->D\n",
     "a1 a2 a3 a4\nb21 a2 a3 a4\nb31 b32 a3 a4\n"},
    {"chain_needs_second_pass", "A,B\nB,C\nC,D\n\nC->D\nB->C\n",
     "a1 a2 a3 a4\nb21 a2 a3 a4\nb31 b32 a3 a4\n"},
    // Without a distinguished symbol the group's lowest row gives its own.
    {"lowest_row_symbol", "A,B\nC,D\nA,E\nC,F\n\nA->X\nC->X\n",
     "a1 a2 b13 b14 b15 b16 b17\nb21 b22 a3 a4 b25 b26 b27\n"
     "a1 b32 b33 b34 a5 b36 b17\nb41 b42 a3 b44 b45 a6 b27\n"},
};

INSTANTIATE_TEST_SUITE_P(Examples, FinalTableauTest, testing::ValuesIn(kFinalCases),
                         test::ByName());

struct GroupCase {
  const char* name;
  const char* input;  // chased before the groups are asked for
  std::vector<std::string> lhs;
  std::vector<RowList> groups;  // empty: agreeingRows gives false
};

class AgreeingRowsTest : public testing::TestWithParam<GroupCase> {};

TEST_P(AgreeingRowsTest, FindsEveryGroup) {
  InputModel model = readInput(GetParam().input);
  ReferenceChase reference(model);
  reference.chase();
  std::vector<NameId> lhs;
  for (const std::string& name : GetParam().lhs) lhs.push_back(model.names.find(name));
  const std::vector<RowList> untouched{{99}};
  std::vector<RowList> groups = untouched;
  bool found = reference.agreeingRows(lhs, groups);
  EXPECT_EQ(found, !GetParam().groups.empty());
  EXPECT_EQ(groups, found ? GetParam().groups : untouched);
}

// After C->B: A cells b14 b24 a4 a4, B cells a1 a1 b31 b31.
constexpr const char* kTwoGroupsOfB = "B,X\nB,Y\nA,C\nA,C\n\nC->B\n";
// After A->X and C->X: X cells b17 b27 b17 b27.
constexpr const char* kInterleaved = "A,B\nC,D\nA,E\nC,F\n\nA->X\nC->X\n";

const GroupCase kGroupCases[] = {
    {"group_in_later_group_of_column", kTwoGroupsOfB, {"A", "B"}, {{2, 3}}},
    {"two_groups_in_one_column", kTwoGroupsOfB, {"B"}, {{0, 1}, {2, 3}}},
    {"interleaved_groups", kInterleaved, {"X"}, {{0, 2}, {1, 3}}},
    {"distinguished_and_other_groups", kInterleaved, {"A", "X"}, {{0, 2}}},
    {"empty_lhs_is_one_group", "A\nB\nC\n", {}, {{0, 1, 2}}},
    {"empty_lhs_one_row", "A,B\n", {}, {}},
    {"one_row", "A,B\n", {"A"}, {}},
    {"no_rows_agree", "A\nB\n", {"A"}, {}},
    {"all_rows_distinguished", "A,B\nA,C\nA\n", {"A"}, {{0, 1, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Tableaux, AgreeingRowsTest, testing::ValuesIn(kGroupCases),
                         test::ByName());

}  // namespace
}  // namespace lossless
