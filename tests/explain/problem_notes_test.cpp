// What the notes read from the text beyond the model: which dependency lines
// have an arrow, and how many lines the reader ignores after the dependencies.
#include "explain/problem_notes.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

struct LayoutCase {
  const char* name;
  const char* text;  // decoded: LF line ends, no Ctrl-Z
  std::vector<bool> arrows;
  std::size_t ignored;
};

void PrintTo(const LayoutCase& test, std::ostream* os) { *os << test.name; }

const LayoutCase kLayoutCases[] = {
    {"two_lines_after", "A\n\nB->C\n\nx\ny\n", {true}, 2},
    {"last_line_without_lf", "A\n\nB->C\n\nx", {true}, 1},
    {"empty_lines_count", "A\n\nB->C\n\n\n\n", {true}, 2},
    {"nothing_after_the_ending_line", "A\n\nB->C\n\n", {true}, 0},
    {"no_ending_line", "A\n\nB->C", {true}, 0},
    {"no_dependencies_then_a_line", "A\n\n\nx\n", {}, 1},
    {"no_schemas", "\n\nx\n", {}, 1},
    {"byte_order_mark_before_an_empty_line", "\xEF\xBB\xBF\n\nx", {}, 1},
    {"which_lines_have_an_arrow",
     "A\n\nB->C\nB\n->\nB-C\nB-\n",
     {true, false, true, false, false},
     0},
    {"space_line_is_a_dependency", "A\n\n \n\nx\n", {false}, 1},
};

class InputLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InputLayoutTest, MatchesTheReader) {
  InputLayout layout = inputLayout(GetParam().text);
  EXPECT_EQ(layout.dependencyHasArrow, GetParam().arrows);
  EXPECT_EQ(layout.ignoredLines, GetParam().ignored);
  // Same count of dependency lines as the reader finds.
  EXPECT_EQ(readInput(GetParam().text).dependencies.size(), GetParam().arrows.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, InputLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lossless
