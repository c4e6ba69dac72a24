// Tests of the encodings: which bytes are UTF-8, the Windows-1250 mapping, and
// the text as it is shown, which must read exactly like the raw text.
#include "input/encoding.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chase/chase.hpp"
#include "input/input_reader.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

struct Utf8Case {
  const char* name;
  std::string_view bytes;
  bool valid;
};

class IsValidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, AcceptsWellFormedOnly) {
  EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
}

const Utf8Case kUtf8Cases[] = {
    {"empty", "", true},
    {"ascii", "A,B\n\nB->C\n", true},
    {"two_byte", "N\xC3\xA9v", true},
    {"three_byte_arrow",
     "A\xE2\x86\x92"
     "B",
     true},
    {"four_byte", "\xF0\x9F\x98\x80", true},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "A",
     true},
    {"nul_is_ascii", std::string_view("A\0B", 3), true},
    {"windows1250_e_acute", "N\xE9v", false},
    {"lone_continuation", "\x80", false},
    {"truncated_at_end", "A\xC3", false},
    {"truncated_before_ascii",
     "\xE2\x86"
     "B",
     false},
    {"overlong_two_byte", "\xC0\xAF", false},
    {"overlong_three_byte", "\xE0\x80\xAF", false},
    {"overlong_four_byte", "\xF0\x80\x80\xAF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"above_10FFFF", "\xF4\x90\x80\x80", false},
    {"lead_F5", "\xF5\x80\x80\x80", false},
    {"utf16_bom",
     "\xFF\xFE"
     "A\0",
     false},
    // Runs of ASCII are passed over eight bytes at a time: a fault just past, inside or across
    // such a word.
    {"invalid_after_a_word", "ABCDEFGH\xE9", false},
    {"invalid_last_in_a_word", "ABCDEFG\xE9", false},
    {"invalid_after_two_words", "ABCDEFGHIJKLMNOP\xE9Q", false},
    {"truncated_after_two_words", "ABCDEFGHIJKLMNO\xC3", false},
    {"valid_across_a_word", "ABCDEFG\xC3\xA9HIJKLMNOP", true},
    {"valid_between_words", "ABCDEFGH\xE2\x86\x92IJKLMNOP\xF0\x9F\x98\x80", true},
};
INSTANTIATE_TEST_SUITE_P(Bytes, IsValidUtf8Test, testing::ValuesIn(kUtf8Cases), test::ByName());

struct ConversionCase {
  const char* name;
  std::string_view from;
  std::string_view to;
};

class Windows1250Test : public testing::TestWithParam<ConversionCase> {};

TEST_P(Windows1250Test, MapsToUtf8) {
  EXPECT_EQ(windows1250ToUtf8(GetParam().from), GetParam().to);
}

const ConversionCase kWindows1250Cases[] = {
    {"ascii_unchanged", "A,B->C\n", "A,B->C\n"},
    {"hungarian", "N\xE9v \xF5\xFB\xD5\xDB", "N\xC3\xA9v \xC5\x91\xC5\xB1\xC5\x90\xC5\xB0"},
    {"czech", "\x8A\x9A\x8E\x9E\xC8\xE8", "\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC4\x8C\xC4\x8D"},
    {"euro_and_dashes", "\x80\x96\x97", "\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x94"},
    {"undefined_bytes_to_c1", "\x81\x83\x88\x90\x98", "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98"},
    {"last_byte_dot_above", "\xFF", "\xCB\x99"},
    {"nbsp", "\xA0", "\xC2\xA0"},
};
INSTANTIATE_TEST_SUITE_P(Bytes, Windows1250Test, testing::ValuesIn(kWindows1250Cases),
                         test::ByName());

// Every byte maps to valid UTF-8, no two bytes alike, and a byte above 0x7F
// never to ASCII: so whole texts map injectively and ",", "->" and LF keep
// their places.
TEST(Windows1250Test, AllBytesMapInjectively) {
  std::set<std::string> seen;
  for (unsigned value = 0; value < 256; ++value) {
    std::string byte(1, static_cast<char>(value));
    std::string mapped = windows1250ToUtf8(byte);
    SCOPED_TRACE(value);
    EXPECT_TRUE(isValidUtf8(mapped));
    EXPECT_TRUE(seen.insert(mapped).second);
    if (value < 0x80) {
      EXPECT_EQ(mapped, byte);
    } else {
      for (char c : mapped) EXPECT_GE(static_cast<unsigned char>(c), 0x80u);
    }
  }
}

class DisplayTextTest : public testing::TestWithParam<ConversionCase> {};

// The shown text is valid UTF-8 and reads into the same problem: the same
// numbers of schemas, dependencies and names, and the same verdict.
TEST_P(DisplayTextTest, ShowsAsUtf8AndReadsAlike) {
  std::string shown = displayText(GetParam().from);
  EXPECT_EQ(shown, GetParam().to);
  EXPECT_TRUE(isValidUtf8(shown));
  InputModel raw = readInput(std::string(GetParam().from));
  InputModel converted = readInput(shown);
  EXPECT_EQ(converted.schemas.size(), raw.schemas.size());
  EXPECT_EQ(converted.dependencies.size(), raw.dependencies.size());
  EXPECT_EQ(converted.names.size(), raw.names.size());
  EXPECT_EQ(converted.columnCount, raw.columnCount);
  EXPECT_EQ(chase(converted), chase(raw));
}

const ConversionCase kDisplayCases[] = {
    {"utf8_unchanged", "N\xC3\xA9v,A\n\nA->N\xC3\xA9v\n", "N\xC3\xA9v,A\n\nA->N\xC3\xA9v\n"},
    {"utf8_bom_unchanged", "\xEF\xBB\xBFN\xC3\xA9v\n", "\xEF\xBB\xBFN\xC3\xA9v\n"},
    {"windows1250_converted", "N\xE9v,A\n\nA->N\xE9v\n", "N\xC3\xA9v,A\n\nA->N\xC3\xA9v\n"},
    {"bom_kept_before_windows1250", "\xEF\xBB\xBFN\xE9v,A\n", "\xEF\xBB\xBFN\xC3\xA9v,A\n"},
    {"bom_alone_is_utf8", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
    {"distinct_names_stay_distinct", "\xE9,\xC3\xA9\n", "\xC3\xA9,\xC4\x82\xC2\xA9\n"},
    {"mixed_line_lossy", "A,\xE9\n\xE9,C\n\nC->A\n", "A,\xC3\xA9\n\xC3\xA9,C\n\nC->A\n"},
    {"mixed_line_lossless", "A,\xE9\n\xE9,C\n\n\xE9->A\n",
     "A,\xC3\xA9\n\xC3\xA9,C\n\n\xC3\xA9->A\n"},
};
INSTANTIATE_TEST_SUITE_P(Texts, DisplayTextTest, testing::ValuesIn(kDisplayCases), test::ByName());

}  // namespace
}  // namespace lossless
