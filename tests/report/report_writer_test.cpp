// Tests of the report text: the echo's comma rules and the verdict line.
#include "report/report_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "random.hpp"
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

// The echo copies the part of the text that reads back as itself and makes the rest from the
// names. On random texts of the bytes that change the echo (empty names, names ending in ">",
// lines without an arrow or a final line feed, a byte-order mark), copying must give the bytes
// that making the whole echo from the names gives, in one piece or streamed.
TEST(DescribeInputTest, CopiedEchoIsTheMadeEcho) {
  const std::string_view pieces[] = {"A", "B>", "ab", ",",  ",",    "->",
                                     "-", ">",  "\n", "\n", "\n\n", "\357\273\277"};
  test::Random random(21);
  int copied = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    for (std::uint32_t n = random.below(30); n > 0; --n) {
      text += pieces[random.below(std::size(pieces))];
    }
    InputModel model = readInput(text);
    std::string echo = describeInput(model);
    std::string streamed;
    writeEcho(model, [&](std::string_view piece) { streamed += piece; });
    copied += model.echoLines > 0;
    model.echoLines = 0;
    model.echoBytes = 0;
    std::string made = describeInput(model);
    ASSERT_EQ(echo, made) << testing::PrintToString(text);
    ASSERT_EQ(streamed, made) << testing::PrintToString(text);
  }
  EXPECT_GT(copied, 1000);  // the copy was tried, not only the making

  // A copied start, then more than one piece of made lines.
  std::string text = "A,B\n\nA->B\nA->,B\n";
  for (int i = 0; i < 30000; ++i) text += i % 2 ? "B->A\n" : "A,B->A>,B\n";
  InputModel model = readInput(text);
  EXPECT_EQ(model.echoLines, 3u);
  std::string streamed;
  writeEcho(model, [&](std::string_view piece) { streamed += piece; });
  model.echoLines = 0;
  model.echoBytes = 0;
  EXPECT_EQ(streamed, describeInput(model));
}

}  // namespace
}  // namespace lossless
