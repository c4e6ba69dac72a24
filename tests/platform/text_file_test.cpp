// Tests of text-mode translation and of reading and writing whole files.
#include "platform/text_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace lossless {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A text before and after translation, used for both directions. The rows use sv literals, whose
// length includes NUL bytes; a plain C string would end at the first one.
struct TranslateCase {
  const char* name;
  std::string_view from;
  std::string_view to;
};

class DecodeTextTest : public testing::TestWithParam<TranslateCase> {};

// Checks both forms of the decoder against the same result. The in-place form changes its
// argument, so it works on a copy.
TEST_P(DecodeTextTest, DropsCrBeforeLfAndAllFromCtrlZ) {
  EXPECT_EQ(decodeText(GetParam().from), GetParam().to);
  std::string inPlace(GetParam().from);
  decodeTextInPlace(inPlace);
  EXPECT_EQ(inPlace, GetParam().to);
}

// A CR goes only when the very next byte is LF: "\r\r\n" keeps its first CR, and a CR before
// Ctrl-Z stays.
const TranslateCase kDecodeCases[] = {
    {"empty", ""sv, ""sv},
    {"crlf_to_lf", "A\r\nB\r\n"sv, "A\nB\n"sv},
    {"lone_cr_kept", "A\rB"sv, "A\rB"sv},
    {"cr_at_end_kept", "A\r"sv, "A\r"sv},
    {"only_last_cr_before_lf", "\r\r\n"sv, "\r\n"sv},
    {"lf_alone_kept", "\n\r\n\n"sv, "\n\n\n"sv},
    {"ctrl_z_ends_input", "A\x1A\r\nB\n"sv, "A"sv},
    {"ctrl_z_first", "\x1A\n"sv, ""sv},
    {"cr_before_ctrl_z_kept", "A\r\x1A\n"sv, "A\r"sv},
    {"nul_passes", "A\0B\r\n\0"sv, "A\0B\n\0"sv},
    {"high_bytes_pass", "\xE9\xFF\r\n"sv, "\xE9\xFF\n"sv},
    {"first_cr_after_plain_lines", "A\nB\nC\r\nD"sv, "A\nB\nC\nD"sv},
    {"lone_cr_then_crlf", "A\rB\nC\r\n"sv, "A\rB\nC\n"sv},
};

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeTextTest, testing::ValuesIn(kDecodeCases), test::ByName());

class EncodeTextTest : public testing::TestWithParam<TranslateCase> {};

// The "<" already in the string shows that encodeText appends and does not overwrite.
TEST_P(EncodeTextTest, WritesLfAsCrLfAfterWhatIsThere) {
  std::string out = "<";
  encodeText(GetParam().from, out);
  EXPECT_EQ(out, "<" + std::string(GetParam().to));
}

// Each LF gets a CR whatever precedes it, so "A\r\nB" becomes "A\r\r\nB"; decodeText would turn
// that back into "A\r\nB".
const TranslateCase kEncodeCases[] = {
    {"empty", ""sv, ""sv},
    {"no_line_end", "A"sv, "A"sv},
    {"lf_to_crlf", "A\nB\n"sv, "A\r\nB\r\n"sv},
    {"empty_lines", "\n\n"sv, "\r\n\r\n"sv},
    {"crlf_gets_second_cr", "A\r\nB"sv, "A\r\r\nB"sv},
    {"ctrl_z_and_nul_pass", "\x1A\0\n"sv, "\x1A\0\r\n"sv},
};

INSTANTIATE_TEST_SUITE_P(Bytes, EncodeTextTest, testing::ValuesIn(kEncodeCases), test::ByName());

// A text of some MiB with line ends on both sides of each MiB boundary.
std::string longText() {
  std::string text;
  for (std::size_t i = 0; text.size() < 3 * kMiB + 5; ++i) text += i % 7 == 0 ? '\n' : 'x';
  // Sets the last byte before each boundary and the first byte after it.
  for (std::size_t boundary : {kMiB, 2 * kMiB}) text[boundary - 1] = text[boundary] = '\n';
  return text;
}

TEST(TextOutputTest, WritesLongTextExactly) {
  test::TempDir dir;
  std::string text = longText();
  std::string expected;
  // Built byte by byte, without encodeText, so that an error there cannot hide in the expected
  // text.
  for (char c : text) expected += c == '\n' ? "\r\n" : std::string(1, c);

  TextOutput output;
  ASSERT_TRUE(output.open(dir.file("out")));
  // The cut at 1.5 MiB makes both pieces longer than one MiB and keeps the cut itself off a MiB
  // boundary.
  output.write(std::string_view(text).substr(0, kMiB + kMiB / 2));
  output.write(std::string_view(text).substr(kMiB + kMiB / 2));
  ASSERT_TRUE(output.close());
  EXPECT_TRUE(test::readFile(dir.file("out")) == expected);  // no dump of MiBs
}

TEST(TextInputTest, ReadsAcrossChunksAndStopsAtCtrlZ) {
  test::TempDir dir;
  // A CR LF split by the first MiB boundary, Ctrl-Z in the second MiB.
  std::string bytes(kMiB - 1, 'x');
  // The CR is at offset kMiB - 1 and the LF at kMiB.
  bytes += "\r\nyy\x1Ayy\r\n";
  // A further MiB after Ctrl-Z: none of it may reach the text, even if it is read separately.
  bytes += std::string(kMiB, 'z');
  test::writeFile(dir.file("in"), bytes);

  TextInput input;
  ASSERT_TRUE(input.open(dir.file("in")));
  std::string text;
  ASSERT_TRUE(input.readAll(text));
  EXPECT_TRUE(text == std::string(kMiB - 1, 'x') + "\nyy");
}

}  // namespace
}  // namespace lossless
