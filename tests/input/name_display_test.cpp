// Tests of how names are shown: quoted when spaces, tabs, quotes or invisible
// characters could make two names look alike or one name look like two,
// unchanged otherwise.
#include "input/name_display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "input/encoding.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct NameCase {
  const char* name;
  std::string_view raw;
  std::string_view shown;
};

class DisplayNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, QuotesWhatCouldBeMisread) {
  EXPECT_EQ(displayName(GetParam().raw), GetParam().shown);
}

const NameCase kNameCases[] = {
    {"plain", "StudentId", "StudentId"},
    {"utf8_letters", "N\xC3\xA9v", "N\xC3\xA9v"},
    {"space_inside_quoted", "first name", "\"first name\""},
    {"quote_inside_quoted_and_escaped", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"backslash_alone_unchanged", "a\\b", "a\\b"},
    {"arrow_inside_quoted", "B->C", "\"B->C\""},
    {"hyphen_and_greater_apart_unchanged", "e-mail>", "e-mail>"},
    {"empty", "", "\"\""},
    {"leading_space", " B", "\" B\""},
    {"trailing_space", "B ", "\"B \""},
    {"only_space", " ", "\" \""},
    {"leading_tab", "\tB", "\"\\tB\""},
    {"tab_inside", "A\tB", "\"A\\tB\""},
    {"quote_escaped_when_quoted", " \"x\\", "\" \\\"x\\\\\""},
    {"carriage_return", "B\r", "\"B\\r\""},
    {"line_feed", "A\nB", "\"A\\nB\""},
    {"nul", std::string_view("A\0B", 3), "\"A\\x00B\""},
    {"escape_and_del", "\x1B\x7F", "\"\\x1B\\x7F\""},
    {"c1_control", "A\xC2\x81", "\"A\\u0081\""},
    {"no_break_space", "A\xC2\xA0", "\"A\\u00A0\""},
    {"zero_width_space",
     "\xE2\x80\x8B"
     "B",
     "\"\\u200BB\""},
    {"byte_order_mark_inside",
     "\xEF\xBB\xBF"
     "C",
     "\"\\uFEFFC\""},
    {"visible_symbols_unchanged", "\xE2\x86\x92\xC2\xA9", "\xE2\x86\x92\xC2\xA9"},
    {"stray_byte", "N\xE9v", "\"N\\xE9v\""},
};
INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest, testing::ValuesIn(kNameCases), test::ByName());

// A file name, or a message holding one, keeps what can be seen, Windows' backslashes and
// spaces included, and escapes what cannot: a file name then in quotes, a message line not.
TEST(DisplayNameTest, FileNamesAndMessagesEscapeOnlyWhatCannotBeSeen) {
  struct Case {
    std::string_view raw, fileName, text;
  };
  const Case cases[] = {
      {"in.txt", "in.txt", "in.txt"},
      {"my file.txt", "my file.txt", "my file.txt"},
      {"C:\\dir\\in.txt", "C:\\dir\\in.txt", "C:\\dir\\in.txt"},
      {"in\x01.txt", "\"in\\x01.txt\"", "in\\x01.txt"},
      {"f\x1B[31m", "\"f\\x1B[31m\"", "f\\x1B[31m"},
      {"a\"b\\\t", "\"a\\\"b\\\\\\t\"", "a\"b\\\\t"},
      {"N\xE9v", "\"N\\xE9v\"", "N\\xE9v"},
      {"A\xC2\x9B", "\"A\\u009B\"", "A\\u009B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(displayFileName(c.raw), c.fileName) << c.raw;
    EXPECT_EQ(visibleText(c.raw), c.text) << c.raw;
  }
}

// A name typed in a UTF-8 file and the same name from a Windows-1250 file
// (N 0xE9 v) both show as the UTF-8 "Név".
TEST(DisplayNameTest, SameNameFromEitherEncoding) {
  const std::string expected = "N\xC3\xA9v";
  EXPECT_EQ(displayName(displayText("N\xC3\xA9v")), expected);
  EXPECT_EQ(displayName(displayText("N\xE9v")), expected);
}

}  // namespace
}  // namespace lossless
