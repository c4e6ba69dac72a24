// Tests of how one line is cut into names and at its arrow.
#include "input/tokenizer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace lossless {
namespace {

struct TokenCase {
  const char* name;
  const char* list;
  const char* tokens;  // each name in <>
};

class NextTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, CutsNamesAtCommasOnly) {
  // This view is the loop's only state: nextToken takes a name off its front together with the
  // comma after it. "A," is therefore used up after one call and gives no empty last name, while
  // ",A" gives an empty name first.
  std::string_view list = GetParam().list;
  std::string tokens;
  while (!list.empty()) tokens += "<" + std::string(nextToken(list)) + ">";
  EXPECT_EQ(tokens, GetParam().tokens);
}

// Spaces are part of a name, so nothing is trimmed.
const TokenCase kTokenCases[] = {
    {"two_names", "A,B", "<A><B>"},
    {"one_name", "A", "<A>"},
    {"trailing_comma_adds_nothing", "A,", "<A>"},
    {"leading_comma_gives_empty_name", ",A", "<><A>"},
    {"double_comma_gives_empty_name", "A,,B", "<A><><B>"},
    {"lone_comma", ",", "<>"},
    {"two_commas", ",,", "<><>"},
    {"space_is_a_name", " ", "< >"},
    {"spaces_kept", " A , B ", "< A >< B >"},
    {"arrow_bytes_are_ordinary", "A->B,C", "<A->B><C>"},
};

INSTANTIATE_TEST_SUITE_P(Lists, NextTokenTest, testing::ValuesIn(kTokenCases), test::ByName());

struct ArrowCase {
  const char* name;
  const char* line;
  const char* lhs;
  const char* rhs;
};

class SplitAtArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(SplitAtArrowTest, SplitsAtTheFirstArrow) {
  DependencyText parts = splitAtArrow(GetParam().line);
  EXPECT_EQ(parts.lhs, GetParam().lhs);
  EXPECT_EQ(parts.rhs, GetParam().rhs);
}

// The cut is at the first "-" with ">" right behind it. In "A-->B" that is the second hyphen, at
// index 2, so lhs keeps "A-"; in "A- >B" there is none and the whole line is lhs. An empty rhs
// alone does not tell a missing arrow from "A->".
const ArrowCase kArrowCases[] = {
    {"both_sides", "A,B->C,D", "A,B", "C,D"},
    {"empty_lhs", "->B", "", "B"},
    {"empty_rhs", "A->", "A", ""},
    {"arrow_only", "->", "", ""},
    {"no_arrow_is_all_lhs", "A,B", "A,B", ""},
    {"second_arrow_stays_in_rhs", "B->C->A", "B", "C->A"},
    {"hyphen_in_name", "e-mail->name", "e-mail", "name"},
    {"double_hyphen", "A-->B", "A-", "B"},
    {"separated_arrow_bytes", "A- >B", "A- >B", ""},
    {"reversed_arrow_bytes", "A>-B", "A>-B", ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, SplitAtArrowTest, testing::ValuesIn(kArrowCases), test::ByName());

}  // namespace
}  // namespace lossless
