// Tests of the lenient reading: each typed convention written out in the
// strict form, which reads back the same.
#include "input/lenient_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "input/input_reader.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// Runs lenientText on raw file bytes and compares the result with the strict text expected, then
// runs it again on its own output. The table goes from separators, wrappers and comments through
// arrows, letter runs and spelling to the order of blocks and the encodings. The last test turns
// to meantNameList, which also needs a model from readInput: the same typed text can split or stay
// whole depending on the names that model holds.
struct LenientCase {
  const char* name;
  // These bytes are not decoded first, so byte-order marks, UTF-16, Windows-1250 and Ctrl-Z are
  // handled by lenientText itself. The UTF-16 rows hold NUL bytes and therefore give their length;
  // built from a plain literal, the view would end at the first NUL.
  std::string_view bytes;
  // Always UTF-8. It ends in LF only if the input does: with "notes" unterminated at the end, the
  // last line is "B->C" without LF, though LF followed it in the input.
  std::string_view text;  // lenientText
};

class LenientTextTest : public testing::TestWithParam<LenientCase> {};

TEST_P(LenientTextTest, WritesTheStrictForm) {
  std::string text = lenientText(GetParam().bytes);
  EXPECT_EQ(text, GetParam().text);
  // A second pass must change nothing, or the strict form would itself be taken for a typed
  // convention. Once "A,B,C,D" is dropped beside "A,B" and "C,D", neither remaining schema holds
  // all four names, so nothing more is dropped.
  EXPECT_EQ(lenientText(text), text);
}

// Neighbouring rows often differ in the one condition that decides. "ABC" and "CD" share C and are
// split into letters; "ID" and "NAME" share none and stay whole, as do the small letters "abc" and
// "cd". Some literals are cut in two because a hex escape takes in every hex digit after it:
// "\x92" followed directly by B would be one escape. In the surrogate rows D83D DE00 becomes the
// four bytes F0 9F 98 80, while D83D alone becomes U+FFFD and the line feed after it survives.
const LenientCase kLenientCases[] = {
    {"blanks_trimmed", " A ,\tB \n\n A -> B\t\n", "A,B\n\nA->B\n"},
    {"semicolons_and_tabs", "A;B\tC\n\nA->B\n", "A,B,C\n\nA->B\n"},
    {"spaces_separate", "A B  C\n\nA  ->  B C\n", "A,B,C\n\nA->B,C\n"},
    {"inner_spaces_kept_beside_commas", "first name, last name\n", "first name,last name\n"},
    {"wrappers", "R1(A,B)\nR2 = {B,C}\nR3: [C,D]\n\n{B}->{C}\n(C)->[D]\n",
     "A,B\nB,C\nC,D\n\nB->C\nC->D\n"},
    {"nested_wrapper", "R(f(x))\n", "x\n"},
    {"empty_lists_dropped", "{}\nA,B\n;\n", "A,B\n"},
    {"line_without_names_skipped", ";\n\nA,B\n\nA->B\n", "A,B\n\nA->B\n"},
    {"brace_inside_separates", "A,B\n\nBC-}>->A\n", "A,B\n\nBC-,>->A\n"},
    {"brace_at_end_then_wrapper", "f(x){\n", "x\n"},
    {"arrowless_dependency_unwrapped_as_schema", "A\n\nA->B\nR:({)}\n", "A\n\nA->B\n)\n"},
    {"comment_dashes_before_brace", "A,B\n\nA->B --{\n", "A,B\n\nA->B\n"},
    {"dashes_inside_name", "A,B\n\nA->B--{\n", "A,B\n\nA->B--\n"},
    {"arrows",
     "A,B\n\nA\xE2\x86\x92"
     "B\nB\xE2\x87\x92"
     "A\nA=>B\nA->B->A\n",
     "A,B\n\nA->B\nB->A\nA->B\nA->B\nB->A\n"},
    {"comments_at_line_ends", "A,B # R1\nB,C // R2\n\nB->C % why\nC -- x\n",
     "A,B\nB,C\n\nB->C\nC\n"},
    {"comment_after_arrow", "A,B\n\nA->#x->C\n", "A,B\n\nA->\n"},
    {"double_dash_arrow_is_no_comment", "A,B\n\nA-->B\n", "A,B\n\nA-->B\n"},
    {"comments_and_blank_lines", "# c\n// c\nA,B\n  \n-- c\n% c\nA->B\n", "A,B\n\nA->B\n"},
    {"letters_together", "ABC\nCD\n\nAB->CD\n", "A,B,C\nC,D\n\nA,B->C,D\n"},
    {"letters_one_each", "a,b\nb,c\n\nab->c\n", "a,b\nb,c\n\na,b->c\n"},
    {"letters_unknown_kept", "A,B\nB,C\n\nAX->C\n", "A,B\nB,C\n\nAX->C\n"},
    {"letters_small_together_kept", "abc\ncd\n\nab->c\n", "abc\ncd\n\nab->c\n"},
    {"letters_without_overlap_kept", "ID\nNAME\n\nID->NAME\n", "ID\nNAME\n\nID->NAME\n"},
    // The whole relation, which the reading drops, does not keep the others' letters together.
    {"letters_beside_a_whole_relation", "A,,BC\n\n\nA\nBC\n\n\nA\n", "A\nB,C\nA\n"},
    {"case_first_spelling", "Name,City\nname,zip\n\nNAME->zip\n",
     "Name,City\nName,zip\n\nName->zip\n"},
    {"case_accented", "N\xC3\xA9v,Kor\nN\xC3\x89V,x\n", "N\xC3\xA9v,Kor\nN\xC3\xA9v,x\n"},
    {"whole_relation_dropped", "A,B,C,D\nA,B\nC,D\n\nA->B\n", "A,B\nC,D\n\nA->B\n"},
    // Multivalued arrows are written "->>", in a chain each as it stood.
    {"multivalued_arrows",
     "A,B,C\n\nA ->> B\nB\xE2\x86\xA0"
     "C\nA->B->>C\nA->>B->C\n",
     "A,B,C\n\nA->>B\nB->>C\nA->B\nB->>C\nA->>B\nB->C\n"},
    {"multivalued_letters", "ABC\nCD\n\nC->>AB\n", "A,B,C\nC,D\n\nC->>A,B\n"},
    // "->" then a name ">D" would read back as "->>": the doubled arrowhead is dropped.
    {"arrowhead_after_functional_arrow", "X,D\n\nX->,>,D\nX=>>D\nX-> >>\nX->>>D\n",
     "X,D\n\nX->D\nX->D\nX->\nX->>>D\n"},
    {"whole_relation_repeated_kept", "A,B,C\nA,B,C\nA\n", "A,B,C\nA,B,C\nA\n"},
    {"dependencies_first", "A->B\n\nA,B\nB,C\nB->C\n", "A,B\nB,C\n\nA->B\nB->C\n"},
    {"third_block_of_arrows", "A,B\n\nA->B\n\nB->A\n\nnotes here\nC->D\n", "A,B\n\nA->B\nB->A\n"},
    {"block_without_arrow_before_dependencies", "A,B\n\nB,C\n\nB->C\n", "A,B\nB,C\n\nB->C\n"},
    {"arrowless_dependency_kept", "A,B\n\nA->B\nA\n", "A,B\n\nA->B\nA\n"},
    {"only_dependencies", "A->B\n", "\nA->B\n"},
    {"several_dependencies_a_line", "A,B\n\nF := {A->B; B->A},\nA->B C->A\n",
     "A,B\n\nA->B\nB->A\nA->B\nC->A\n"},
    {"chain_and_list", "A,B\n\nA->B->C, C->A\n", "A,B\n\nA->B\nB->C\nC->A\n"},
    {"headings_end_blocks", "FDs:\nA->B\nSchemas:\nA,B\n", "A,B\n\nA->B\n"},
    {"heading_in_a_wrapper", "R1(F:)\nA,B\nR = (\n", "A,B\n"},
    {"label_before_a_brace", "A,B\n\nF = {A->B}\nG: B->A\n", "A,B\n\nA->B\nG:,B->A\n"},
    {"label_kept_in_a_name_with_blanks", "a b,F: x\n\n{F: x}->a b\n",
     "a b,F: x\n\nF: x->a b\n"},
    {"cr_only_line_ends", "A,B\rB,C\r\rB->C\r", "A,B\nB,C\n\nB->C\n"},
    {"no_line_end_at_the_end", "A, B\nB ,C\n\nB->C\n\nnotes", "A,B\nB,C\n\nB->C"},
    {"ctrl_z_ends", "A,B\x1A\nC\n", "A,B"},
    {"utf8_mark_kept",
     "\xEF\xBB\xBF"
     "A, B\n",
     "\xEF\xBB\xBF"
     "A,B\n"},
    {"windows1250", "n\xE9v\n", "n\xC3\xA9v\n"},
    {"utf16_name",
     std::string_view("\xFF\xFEN\0\xE9\0v\0,\0A\0\n\0\n\0A\0-\0>\0N\0\xE9\0v\0\n\0", 30),
     "N\xC3\xA9v,A\n\nA->N\xC3\xA9v\n"},
    {"utf16_surrogates_and_odd_byte",
     std::string_view("\xFF\xFE"
                      "A\0\x3D\xD8\x00\xDE\n\0X",
                      11),
     "A\xF0\x9F\x98\x80\n"},
    {"utf16_lone_surrogate",
     std::string_view("\xFF\xFE"
                      "A\0\x3D\xD8\n\0",
                      8),
     "A\xEF\xBF\xBD\n"},
};
INSTANTIATE_TEST_SUITE_P(Conventions, LenientTextTest, testing::ValuesIn(kLenientCases),
                         test::ByName());

// Closures as typed: the names of --closure read as the file's names are.
TEST(MeantNameListTest, ReadsTheNamesAsTheFileDoes) {
  // With one-letter names in the model, the run "BC" can be split into B and C, both of which it
  // knows.
  InputModel letters = readInput("A,B,C,D\n\nB->D\n");
  for (std::string_view typed : {"BC", "B, C", "{B,C}", "B C", "B,C", " {B; C} "}) {
    EXPECT_EQ(meantNameList(typed, letters), "B,C") << typed;
  }
  // Typing nothing means the empty set of names, which is written as an empty list.
  EXPECT_EQ(meantNameList("", letters), "");
  // A run with a letter that is no name, and a name of the file, stay as typed.
  EXPECT_EQ(meantNameList("BX", letters), "BX");
  // Here AB is itself a name and A and B are not, so the blank separates "AB C" but the run AB is
  // not split further.
  InputModel words = readInput("AB,C\nC,D\n\nAB->D\n");
  EXPECT_EQ(meantNameList("AB C", words), "AB,C");
  // Where a name holds a blank, blanks do not separate.
  InputModel spaced = readInput("first name,city\n\nfirst name->city\n");
  // Only the comma separates here, and the blank after it is trimmed. Splitting at blanks would
  // give "first" and "name", neither of which the model has.
  EXPECT_EQ(meantNameList("first name, city", spaced), "first name,city");
}

}  // namespace
}  // namespace lossless
