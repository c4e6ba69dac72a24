// Tests of the quick test for files the lenient reading leaves as they are: whatever it
// accepts, the full lenient reading must leave alone (no warning, the same text, no
// multivalued arrow), or lossless-explain would skip a slip. Line ends written CR LF are
// decoded first.
#include "slips/plain_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "platform/text_file.hpp"
#include "slips/slips.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

using namespace std::string_view_literals;

// What readBoth decides before it skips the lenient reading.
bool takenAsPlain(std::string_view bytes) {
  std::string text(bytes);
  if (!hasPlainLayout(bytes)) {
    std::optional<std::string> decoded = plainTextOfCrLf(bytes);
    if (!decoded) return false;
    EXPECT_EQ(*decoded, decodeText(bytes));
    text = *decoded;
  }
  return leftAsRead(readInput(std::move(text)));
}

// What the full lenient reading says: no warning, the text as the strict reading has it.
bool fullReadingLeavesAlone(std::string_view bytes) {
  LenientReading reading = readLeniently(bytes);
  return findSlips(reading).empty() && !reading.hasMultivalued() &&
         lenientText(reading) == displayText(decodeText(bytes));
}

// The layout rules of hasPlainLayout, a line at a time, byte by byte.
bool plainLayoutByLines(std::string_view bytes) {
  auto isName = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
  };
  std::vector<std::string_view> lines;
  for (std::string_view rest = bytes; !rest.empty();) {
    std::size_t lf = rest.find('\n');
    lines.push_back(rest.substr(0, lf));
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
  }
  auto isList = [&](std::string_view list) {
    std::size_t name = 0;
    for (char c : list) {
      if (c == ',' && name == 0) return false;
      if (c != ',' && !isName(c)) return false;
      name = c == ',' ? 0 : name + 1;
    }
    return name > 0;
  };
  std::size_t line = 0;
  while (line < lines.size() && !lines[line].empty()) {
    if (!isList(lines[line++])) return false;
  }
  if (line == 0) return false;
  if (line == lines.size()) return true;
  if (++line == lines.size()) return false;  // an empty line at the end
  for (; line < lines.size(); ++line) {
    std::size_t arrow = lines[line].find("->");
    if (arrow == std::string_view::npos || !isList(lines[line].substr(0, arrow)) ||
        !isList(lines[line].substr(arrow + 2))) {
      return false;
    }
  }
  return true;
}

struct PlainCase {
  const char* name;
  std::string_view bytes;
  bool plain;  // takenAsPlain
};

class PlainFileTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainFileTest, TakenAsPlainOnlyWhenTheLenientReadingChangesNothing) {
  std::string_view bytes = GetParam().bytes;
  EXPECT_EQ(takenAsPlain(bytes), GetParam().plain);
  EXPECT_EQ(hasPlainLayout(bytes), plainLayoutByLines(bytes));
  if (takenAsPlain(bytes)) {
    EXPECT_TRUE(fullReadingLeavesAlone(bytes));
  }
}

// Clean files, then files one slip away from clean; the names long enough to cross the
// eight-byte words the scan reads.
const PlainCase kPlainCases[] = {
    {"clean", "Student,Course\nCourse,Teacher\n\nCourse->Teacher\n", true},
    {"clean_without_last_line_end", "Student,Course\nCourse,Teacher\n\nCourse->Teacher", true},
    {"clean_schemas_only", "Student,Course\nCourse,Teacher\n", true},
    {"clean_schemas_only_without_line_end", "Student,Course\nCourse,Teacher", true},
    {"clean_digits_dots_underscores", "a_1,b.2\nb.2,C3\n\na_1,b.2->C3\nC3->a_1\n", true},
    {"clean_one_name", "Student\n", true},
    {"case_variant", "Student,Course\ncourse,Teacher\n\nCourse->Teacher\n", false},
    {"case_variant_in_dependency", "Student,Course\nCourse,Teacher\n\nCOURSE->Teacher\n", false},
    {"comment_at_end", "Student,Course\nCourse,Teacher\n\nCourse->Teacher # why\n", false},
    {"comment_line", "Student,Course\n# note\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"slash_comment", "Student,Course\nCourse,Teacher\n\nCourse->Teacher//x\n", false},
    {"dash_comment", "Student,Course\nCourse,Teacher\n\nCourse--x\n", false},
    {"wrapped_line", "Student,Course\nCourse,Teacher\nCourse->Teacher\n", false},
    {"dependencies_first", "Course->Teacher\n\nStudent,Course\nCourse,Teacher\n", false},
    {"single_letters", "A,B\nB,C\n\nB->C\n", false},
    {"letters_run_together", "AB\nBC\n\nB->C\n", false},
    {"one_capitals_name_each", "AB\nCD\n\nAB->CD\n", false},
    {"whole_relation_first", "Sid,Cid,Tid\nSid,Cid\nCid,Tid\n\nCid->Tid\n", false},
    {"byte_order_mark", "\xEF\xBB\xBFStudent,Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"crlf", "Student,Course\r\nCourse,Teacher\r\n\r\nCourse->Teacher\r\n", true},
    {"crlf_and_lf", "Student,Course\r\nCourse,Teacher\n\r\nCourse->Teacher", true},
    {"crlf_case_variant", "Student,Course\r\ncourse,Teacher\r\n", false},
    {"crlf_trailing_empty_line", "Student,Course\r\n\r\nCourse->Student\r\n\r\n", false},
    {"crlf_and_ctrl_z", "Student,Course\r\nCourse,Teacher\r\n\x1A", false},
    // After a Ctrl-Z the bytes look like UTF-16 to the lenient reading, which reads them all.
    {"crlf_then_ctrl_z_and_utf16",
     std::string_view("A1,B2\r\n\x1A"
                      "x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0x\0",
                      40),
     false},
    {"cr_cr_lf", "Student,Course\r\r\nCourse,Teacher\r\n", false},
    {"lone_cr", "Student,Course\rCourse,Teacher\n\nCourse->Teacher\n", false},
    {"lone_cr_at_end", "Student,Course\r\nCourse,Teacher\r", false},
    {"only_cr_line_ends", "Student,Course\rCourse,Teacher\r\rCourse->Teacher\r", false},
    {"trailing_empty_line", "Student,Course\nCourse,Teacher\n\nCourse->Teacher\n\n", false},
    {"empty_line_after_schemas_only", "Student,Course\nCourse,Teacher\n\n", false},
    {"empty_line_first", "\nStudent,Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"second_section_ended_twice", "Student,Course\n\nCourse->Student\n\nCourse->Student\n", false},
    {"multivalued_arrow", "Student,Course\nCourse,Teacher\n\nCourse->>Teacher\n", false},
    {"double_arrow", "Student,Course\nCourse,Teacher\n\nCourse=>Teacher\n", false},
    {"unicode_arrow", "Student,Course\nCourse,Teacher\n\nCourse\xE2\x86\x92Teacher\n", false},
    {"chain", "Student,Course\nCourse,Teacher\n\nStudent->Course->Teacher\n", false},
    {"long_chain", "Student,Course\nCourse,Teacher\n\nStudent->Course->Teacher->Room\n", false},
    {"dependency_without_arrow", "Student,Course\nCourse,Teacher\n\nCourse\n", false},
    {"empty_right_side", "Student,Course\nCourse,Teacher\n\nCourse->\n", false},
    {"empty_left_side", "Student,Course\nCourse,Teacher\n\n->Teacher\n", false},
    {"arrow_in_schema", "Student,Course\nCourse->Teacher\n", false},
    {"names_with_blanks", "first name,last name\nlast name,city\n\nlast name->city\n", false},
    {"space_after_comma", "Student, Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"tab", "Student,Course\t\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"no_break_space",
     "Student,\xC2\xA0"
     "Course\nCourse,Teacher\n\nCourse->Teacher\n",
     false},
    {"semicolons", "Student;Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"trailing_comma", "Student,Course,\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"doubled_comma", "Student,,Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"braces", "{Student,Course}\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"schema_name", "R1(Student,Course)\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"heading", "Schemas:\nStudent,Course\nCourse,Teacher\n\nCourse->Teacher\n", false},
    {"label", "Student,Course\nCourse,Teacher\n\nF: Course->Teacher\n", false},
    {"list_of_dependencies", "Student,Course\nCourse,Teacher\n\nCourse->Teacher,Student->Course\n",
     false},
    {"utf16_little_endian",
     std::string_view("\xFF\xFE"
                      "A\0,\0B\0\n\0",
                      10),
     false},
    // Literals with "sv" keep their NULs and end where the text does.
    {"utf16_without_mark", "S\0t\0,\0C\0\n\0C\0,\0T\0\n\0"sv, false},
    {"nul_byte", "Student,Course\nCourse,Te\0acher\n"sv, false},
    {"ctrl_z", "Student,Course\nCourse,Teacher\n\x1A", false},
    {"windows1250",
     "Student,K\xF3"
     "d\nK\xF3"
     "d,Teacher\n",
     false},
    {"utf8_accent",
     "Student,K\xC3\xB3"
     "d\nK\xC3\xB3"
     "d,Teacher\n",
     false},
    {"accented_case_variant", "\xC3\x89v,Course\n\xC3\xA9v,Teacher\n", false},
    {"lone_greater_than", "Student,Course\nCourse,Teacher\n\nCourse->Te>acher\n", false},
    {"empty_input", "", false},
    {"only_line_feed", "\n", false},
};
INSTANTIATE_TEST_SUITE_P(Files, PlainFileTest, testing::ValuesIn(kPlainCases), test::ByName());

// Random files a slip or two away from clean, seeded: the scan agrees with the rules read a
// line at a time, and whatever is taken as plain the full reading leaves alone. Clean pieces
// are most likely, so that both answers come up often.
TEST(PlainFileTest, RandomNearlyCleanFiles) {
  const std::vector<std::string> names = {"Sid", "Cid", "Tid", "a_1", "b.2", "Room9", "x"};
  const std::vector<std::string> slips = {
      "sid",      "A",       "B",  "AB",  " Sid",   "Sid ",     "Sid\t",
      "{Sid}",    "Sid;Cid", "#x", "//x", "--",     ">",        "->",
      "=>",       "",        "\r", "F:",  "R(Sid)", "\xC2\xA0", "\xE2\x86\x92",
      "\xC3\xA9", "\xE9"};
  std::mt19937 random(20240521);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto list = [&] {
    std::string text;
    std::size_t count = 1 + pick(3);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) text += pick(30) == 0 ? ";" : ",";
      text += pick(12) == 0 ? slips[pick(slips.size())] : names[pick(names.size())];
    }
    return text;
  };
  std::size_t plain = 0;
  std::size_t cases = 4000;
  for (std::size_t n = 0; n < cases; ++n) {
    std::string bytes;
    std::size_t schemas = 1 + pick(4);
    if (pick(8) == 0) bytes = "Sid,Cid,Tid,a_1\n";  // perhaps the whole relation
    for (std::size_t i = 0; i < schemas; ++i) bytes += list() + "\n";
    if (pick(4) != 0) {
      bytes += pick(25) == 0 ? "\n\n" : "\n";
      std::size_t dependencies = pick(4);
      for (std::size_t i = 0; i < dependencies; ++i) {
        bytes += list() + (pick(25) == 0 ? "->>" : "->") + list() + "\n";
      }
    }
    if (pick(4) == 0) bytes.pop_back();
    if (pick(30) == 0) bytes.insert(0, "\xEF\xBB\xBF");
    if (pick(30) == 0) bytes += "\n";
    if (pick(6) == 0) {
      std::string crlf;  // line ends CR LF, some of them or all, or now and then a lone CR
      for (char c : bytes) crlf += c != '\n' || pick(3) == 0 ? std::string(1, c) : "\r\n";
      if (pick(5) == 0) crlf.insert(pick(crlf.size() + 1), "\r");
      bytes = crlf;
    }
    SCOPED_TRACE(bytes);
    ASSERT_EQ(hasPlainLayout(bytes), plainLayoutByLines(bytes));
    ASSERT_EQ(plainTextOfCrLf(bytes).has_value(),
              bytes.find('\r') != std::string::npos && plainLayoutByLines(decodeText(bytes)));
    if (!takenAsPlain(bytes)) continue;
    ++plain;
    ASSERT_TRUE(fullReadingLeavesAlone(bytes));
  }
  EXPECT_GT(plain, cases / 5);
  EXPECT_LT(plain, cases * 4 / 5);
}

}  // namespace
}  // namespace lossless
