// Tests of the starting tableau and of symbol equality.
#include "chase/tableau.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chase/tableau_text.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct BuildCase {
  const char* name;
  const char* input;
  const char* tableau;
};

class BuildTableauTest : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildTableauTest, FillsRowsFromSchemas) {
  InputModel model = readInput(GetParam().input);
  EXPECT_EQ(test::render(buildTableau(model)), GetParam().tableau);
}

// Columns follow the order in which names first appear, so A,B then B,C gives A=1, B=2, C=3: row 1
// lacks C and gets b13, row 2 lacks A and gets b21. A name repeated in one schema still fills one
// cell. The last input opens with a blank line, so it has no schemas, hence no rows and an empty
// text.
const BuildCase kBuildCases[] = {
    {"two_schemas", "A,B\nB,C\n", "a1 a2 b13\nb21 a2 a3\n"},
    {"dependency_only_name_gets_a_column", "A,B\nB,C\n\nB->D\n", "a1 a2 b13 b14\nb21 a2 a3 b24\n"},
    {"name_twice_in_schema", "A,A\nB\n", "a1 b12\nb21 a2\n"},
    {"no_schemas", "\nA->B\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, BuildTableauTest, testing::ValuesIn(kBuildCases), test::ByName());

struct EqualityCase {
  TableauCell x;
  TableauCell y;
  bool equal;
};

TEST(TableauCellTest, EqualityComparesWhatTheSymbolMeans) {
  // A member-by-member comparison would fail the first pair. The fifth shares both numbers, so the
  // distinguished flag alone must tell its cells apart.
  const EqualityCase cases[] = {
      {{true, 3, 0}, {true, 3, 7}, true},  // a_3 carries no second number
      {{false, 1, 3}, {false, 1, 3}, true},  {{false, 1, 3}, {false, 2, 3}, false},
      {{false, 1, 3}, {false, 1, 4}, false}, {{true, 3, 0}, {false, 3, 0}, false},
      {{true, 3, 0}, {true, 4, 0}, false},
  };
  for (const EqualityCase& c : cases) {
    SCOPED_TRACE(test::render(c.x) + " vs " + test::render(c.y));
    EXPECT_EQ(c.x == c.y, c.equal);
    EXPECT_EQ(c.y == c.x, c.equal);
    EXPECT_EQ(c.x != c.y, !c.equal);
  }
}

}  // namespace
}  // namespace lossless
