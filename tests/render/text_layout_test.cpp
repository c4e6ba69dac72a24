// The text form's layout: widths of wide letters, lines wrapped at 100 columns but never
// inside a quoted name, and tables whose columns line up and fit.
#include "render/text_layout.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace lossless {
namespace {

// The longest line of text, in display columns.
std::size_t widestLine(const std::string& text) {
  std::istringstream lines(text);
  std::size_t widest = 0;
  for (std::string line; std::getline(lines, line);) widest = std::max(widest, displayWidth(line));
  return widest;
}

TEST(TextLayoutTest, WideLettersCountTwo) {
  EXPECT_EQ(displayWidth("Nev"), 3u);
  EXPECT_EQ(displayWidth("N\xC3\xA9v"), 3u);                // Név
  EXPECT_EQ(displayWidth("\xE5\x90\x8D\xE5\x89\x8D"), 4u);  // 名前
  EXPECT_EQ(displayWidth("\xEF\xBC\xA1"), 2u);              // fullwidth A
  EXPECT_EQ(displayWidth("\xF0\x9F\x98\x80"
                         "a"),
            3u);                                            // an emoji, then a
  EXPECT_EQ(displayWidth("\xE2\x88\xAA\xE2\x81\xBA"), 2u);  // ∪⁺
}

TEST(TextLayoutTest, WrapsOutsideQuotes) {
  std::string out;
  appendWrapped(out, std::string(90, 'x') + " \"first name\",\"last name\" end", "  ", "    ");
  EXPECT_EQ(out, "  " + std::string(90, 'x') + "\n    \"first name\",\"last name\" end\n");
  // An escaped quote does not end the name.
  EXPECT_EQ(wrapLines("\"a\\\" b\" c", 8, 8), (std::vector<std::string>{"\"a\\\" b\"", "c"}));
}

// A word longer than a line is cut after a comma, or else where the line is full.
TEST(TextLayoutTest, CutsLongWords) {
  EXPECT_EQ(wrapLines("A,B,C,D,EEEE", 5, 5), (std::vector<std::string>{"A,B,", "C,D,", "EEEE"}));
  EXPECT_EQ(wrapLines("abcdefgh", 3, 3), (std::vector<std::string>{"abc", "def", "gh"}));
  // One longer than any line starts beside what stands before it.
  EXPECT_EQ(wrapLines("R1: A,B,C,D,E", 6, 6), (std::vector<std::string>{"R1: A,", "B,C,D,", "E"}));
  EXPECT_EQ(wrapLines("\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D", 5, 5),
            (std::vector<std::string>{"\xE5\x90\x8D\xE5\x90\x8D", "\xE5\x90\x8D"}));
  std::string out;
  appendWrapped(out, "see " + std::string(300, 'y'), "  - ", "    ");
  EXPECT_EQ(widestLine(out), 100u);
}

TEST(TextLayoutTest, TablePadsByDisplayWidth) {
  std::string out;
  appendTextTable(out, "  ", {"Schema", "Names", "Form"},
                  {{"R1",
                    "N\xC3\xA9v,K\xC3\xB3"
                    "d",
                    "BCNF"},
                   {"R2", "\xE5\x90\x8D,ID", "3NF"},
                   {"R3", "A", ""}});
  EXPECT_EQ(out,
            "    Schema  Names    Form\n"
            "    R1      N\xC3\xA9v,K\xC3\xB3"
            "d  BCNF\n"
            "    R2      \xE5\x90\x8D,ID    3NF\n"
            "    R3      A\n");
}

// A table wider than a line narrows its widest column and wraps its cells there.
TEST(TextLayoutTest, TableFitsTheLine) {
  std::string witness =
      "C -> A, derived from C -> D and D -> A: C is not a superkey and A is "
      "not prime, which breaks the third normal form (not 3NF)";
  std::string out;
  appendTextTable(out, "  ", {"Schema", "Names", "Witness"}, {{"R1", "A,C,D", witness}});
  EXPECT_EQ(out,
            "    Schema  Names  Witness\n"
            "    R1      A,C,D  C -> A, derived from C -> D and D -> A: C is not a superkey and A "
            "is not prime,\n"
            "                   which breaks the third normal form (not 3NF)\n");
  EXPECT_LE(widestLine(out), 100u);
}

}  // namespace
}  // namespace lossless
