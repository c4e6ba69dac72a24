// Tests of the report text: the echo's comma rules and the verdict line.
#include "report/report_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace lossless {
namespace {

struct EchoCase {
  const char* name;
  const char* input;
  const char* echo;
};

class DescribeInputTest : public testing::TestWithParam<EchoCase> {};

TEST_P(DescribeInputTest, EchoesByLastByteRules) {
  EXPECT_EQ(describeInput(readInput(GetParam().input)), GetParam().echo);
}

const EchoCase kEchoCases[] = {
    {"empty_input", "", "\n"},
    {"schemas_only", "A,B\nB,C\n", "A,B\nB,C\n\n"},
    {"line_without_arrow", "A\n\nA,B\n", "A\n\nA,B->\n"},
    {"empty_sides", "A\n\n->B\n->\n", "A\n\n->B\n->\n"},
    {"name_twice", "A,A\n\nA->B,B\n", "A,A\n\nA->B,B\n"},
    {"trailing_comma", "A,\n", "A\n\n"},
    {"empty_name_between", "A,,B\n", "A,,B\n\n"},
    {"empty_name_last", "A,,\n", "A,\n\n"},
    {"empty_name_first_in_text", ",B\n", "B\n\n"},
    {"empty_name_first_on_later_line", "A\n,B\n", "A\nB\n\n"},
    {"empty_names_only", ",\n,\n", "\n\n\n"},
    {"empty_lhs_name_first", "A\n\n,A->B\n", "A\n\nA->B\n"},
    {"empty_rhs_name_first", "A\n\nX->,C\n", "A\n\nX->C\n"},
    {"empty_rhs_name_last", "A\n\nX->C,,\n", "A\n\nX->C,\n"},
    {"rhs_name_ending_in_arrow", "A\n\nX->C->,D\n", "A\n\nX->C->D\n"},
    {"lhs_name_ending_in_angle", "A\n\nA>,B->C\n", "A\n\nA>,B->C\n"},
    {"schema_name_ending_in_arrow", "A->,B\n", "A->,B\n\n"},
    {"lines_after_second_section", "A\n\nA->B\n\nB->C\n", "A\n\nA->B\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, DescribeInputTest, testing::ValuesIn(kEchoCases), test::ByName());

TEST(ReportTextTest, EndsWithVerdictWordAfterEmptyLine) {
  EXPECT_EQ(reportText(readInput("A,B\nB,C\n\nB->C\n"), true),
            "A,B\nB,C\n\nB->C\n\nvesztes\xE9gmentes");
  EXPECT_EQ(reportText(readInput(""), false), "\n\nnem vesztes\xE9gmentes");
}

}  // namespace
}  // namespace lossless
