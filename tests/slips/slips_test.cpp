// Tests of the slip warnings: each typing slip gets its warning at its line
// and the lenient reading gets the verdict that was meant; clean input gets
// no warning and a lenient reading equal to the input.
#include "slips/slips.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "i18n/translate.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "platform/text_file.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// "line:kind" for every warning, in order, joined by spaces.
std::string kindsOf(const std::vector<Warning>& warnings) {
  std::string kinds;
  for (const Warning& warning : warnings) {
    // The blank goes before each entry but the first, so an empty list gives "" exactly, which the
    // tests of clean input compare with.
    if (!kinds.empty()) kinds += ' ';
    // A line with two kinds of slip gives two entries, as in "3:mvd 3:arrow", so a comparison with
    // this string checks the order and the number of the warnings as well as their lines.
    kinds += std::to_string(warning.line) + ":" + warning.kind;
  }
  return kinds;
}

// The lenient text goes back through the strict readInput, so this verdict rests on the written
// text alone. A slip that lenientText left in place would be read strictly here and could give the
// wrong verdict.
bool lenientVerdict(std::string_view bytes) { return chase(readInput(lenientText(bytes))); }

// The two verdicts differ in every row but dependencies_first, so a lenient reading that returned
// its input unchanged would fail nearly all of them.
struct SlipCase {
  const char* name;
  // A view built from a plain literal ends at the first NUL, so rows with NUL bytes give the
  // length as well. The nul_byte row passes 15, which counts the NUL after "B,C" and the lines
  // behind it.
  std::string_view bytes;
  // One slip can be reported at more than one line: in two_empty_lines the second empty line gives
  // 4:blank-line, and the dependency it pushes out of its section gives 5:section.
  const char* kinds;     // as kindsOf writes them
  // In space_after_comma the strict names are "A", " B", "B" and " C". The two schemas then share
  // no name, so the decomposition is not lossless.
  bool strictLossless;   // what lossless decides
  // The meant verdict can also be the worse one. In whole_relation_first the strict reading counts
  // A,B,C as a schema, and a schema with all the names makes the decomposition trivially lossless.
  // Without it A,B and B,C share only B, and A->B lets B determine neither A nor C.
  bool lenientLossless;  // what was meant
};

// TestWithParam fixes the type that GetParam returns, so each kind of row in these tests has its
// own fixture.
class SlipTest : public testing::TestWithParam<SlipCase> {};

TEST_P(SlipTest, WarnsAndReadsWhatWasMeant) {
  const SlipCase& slip = GetParam();
  std::vector<Warning> warnings = findSlips(slip.bytes);
  EXPECT_EQ(kindsOf(warnings), slip.kinds);
  // The texts quote names out of the input, which may hold bytes that are not UTF-8, such as the
  // mark FF FE of a UTF-16 row. What is quoted must still come out as valid UTF-8.
  for (const Warning& warning : warnings) EXPECT_TRUE(isValidUtf8(warning.text)) << warning.text;
  EXPECT_EQ(chase(readInput(decodeText(slip.bytes))), slip.strictLossless);
  EXPECT_EQ(lenientVerdict(slip.bytes), slip.lenientLossless);
  std::string text = lenientText(slip.bytes);
  // The lenient text is a fixed point: reading it leniently again changes nothing. With the next
  // check this means that a file saved from it reads the same and silently. It holds for these
  // rows because none has a multivalued arrow, whose "->>" stays in the text and still gives a
  // warning.
  EXPECT_EQ(lenientText(text), text);
  EXPECT_EQ(findSlips(text).size(), 0u) << text;
}

// Each slip of a worked example: A,B / B,C with B->C is lossless.
const SlipCase kSlipCases[] = {
    {"space_after_comma", "A, B\nB, C\n\nB->C\n", "1:space 2:space", false, true},
    {"spaces_around_arrow", "A,B\nB,C\n\nB -> C\n", "4:space", false, true},
    {"tab_and_trailing_space", "A,B\t\nB,C \n\nB->C\n", "1:space 2:space", false, true},
    {"no_break_space",
     "A,\xC2\xA0"
     "B\nB,C\n\nB->C\n",
     "1:space", false, true},
    {"letters_written_together", "AB\nBC\n\nB->C\n", "1:letters 2:letters", false, true},
    {"letters_in_a_dependency", "A,B,C\nA,D\n\nA->BC\n", "4:letters", false, true},
    {"braces", "{A,B}\n{B,C}\n\n{B}->{C}\n", "1:brackets 2:brackets 4:brackets", false, true},
    {"named_schemas", "R1(A,B)\nR2 = {B,C}\n\nB->C\n", "1:brackets 2:brackets", false, true},
    {"unicode_arrow",
     "A,B\nB,C\n\nB\xE2\x86\x92"
     "C\n",
     "4:arrow", false, true},
    {"double_arrow", "A,B\nB,C\n\nB=>C\n", "4:arrow", false, true},
    {"chain_of_arrows", "A,B\nB,C\n\nA->B->C\n", "4:arrow", false, true},
    {"semicolons", "A;B\nB;C\n\nB->C\n", "1:separator 2:separator", false, true},
    {"spaces_as_separators", "A B\nB C\n\nB->C\n", "1:separator 2:separator", false, true},
    {"line_without_names", "A,B\n;\nB,C\n\nB->C\n", "2:separator", false, true},
    {"empty_name", "A,,B\nB,C\n\nB->A\n", "1:separator", false, true},
    {"missing_empty_line", "A,B\nB,C\nB->C\n", "3:section", false, true},
    {"two_empty_lines", "A,B\nB,C\n\n\nB->C\n", "4:blank-line 5:section", false, true},
    {"line_of_spaces", "A,B\nB,C\n \nB->C\n", "3:blank-line 4:section", false, true},
    {"first_line_empty", "\nA,B\nB,C\n\nB->C\n", "1:blank-line 2:section 5:section", false, true},
    {"comment_line", "# exercise 3\nA,B\nB,C\n\nB->C\n", "1:comment", false, true},
    {"comment_at_line_end", "A,B # R1\nB,C\n\nB->C\n", "1:comment", false, true},
    {"comment_forms", "// R\nA,B\n-- S\nB,C\n% F\n\nB->C\n", "1:comment 3:comment 5:comment", false,
     true},
    {"dependencies_first", "B->C\n\nA,B\nB,C\n", "1:section 3:section", true, true},
    {"cr_only_line_ends", "A,B\rB,C\r\rC->A\r", "1:line-ends", true, false},
    {"lone_cr", "A,B\nB,C\rA,C\n\nB->C\n", "2:line-ends", false, true},
    {"utf16_with_mark",
     std::string_view("\xFF\xFE"
                      "A\0,\0B\0\n\0B\0,\0C\0\n\0\n\0B\0-\0>\0C\0\n\0",
                      30),
     "1:encoding", false, true},
    {"utf16_big_endian_without_mark",
     std::string_view("\0A\0,\0B\0\n\0B\0,\0C\0\n\0\n\0B\0-\0>\0C\0\n", 28), "1:encoding", false,
     true},
    {"nul_byte", std::string_view("A,B\nB,C\0\n\nB->C\n", 15), "2:encoding", false, true},
    {"whole_relation_first", "A,B,C\nA,B\nB,C\n\nA->B\n", "1:whole-relation", true, false},
    {"names_differing_in_case", "A,B\nb,C\n\nB->C\n", "2:case", false, true},
    {"two_dependencies_on_a_line", "A,B\nB,C\nC,D\n\nB->C, C->D\n", "5:dependency-list", false,
     true},
    {"heading_lines", "Schemas:\nA,B\nB,C\n\nFDs:\nB->C\n", "1:heading 5:heading", false, true},
};
INSTANTIATE_TEST_SUITE_P(Slips, SlipTest, testing::ValuesIn(kSlipCases), test::ByName());

struct CleanCase {
  const char* name;
  std::string_view bytes;  // or, when empty, the file
  // The rows join a directory macro and a file name as adjacent literals, so the build must define
  // the macros as string literals.
  const char* file;
};

class CleanInputTest : public testing::TestWithParam<CleanCase> {};

// No false alarms: clean input gets no warning, and its lenient reading is
// the input itself as text-mode decoding and displayText give it.
TEST_P(CleanInputTest, NoWarningAndSameText) {
  std::string bytes(GetParam().bytes);
  // The choice goes by the file pointer and not by empty bytes, because the empty_input row has
  // neither bytes nor a file and must be tested as an empty input.
  if (GetParam().file != nullptr) bytes = test::readFile(std::string(GetParam().file));
  // Comparing the kinds instead of a count makes a false alarm show its line and kind in the
  // failure message.
  EXPECT_EQ(kindsOf(findSlips(bytes)), "");
  EXPECT_EQ(lenientText(bytes), displayText(decodeText(bytes)));
}

// Several rows sit right beside a slip. AB,C keeps AB as one name because the file uses commas,
// while AB and BC alone on their lines are split into letters. "first name,last name" keeps its
// inner blanks, while "A B" is read as two names.
const CleanCase kCleanCases[] = {
    {"worked_example", "A,B\nB,C\n\nB->C\n", nullptr},
    {"textbook_letters_with_commas", "A,B,C\nC,D,E\n\nA,B->C\nC->D\n", nullptr},
    {"long_names", "StudentId,CourseId\nCourseId,Teacher\n\nCourseId->Teacher\n", nullptr},
    {"names_with_digits", "A1,A2\nA2,A3\n\nA1->A2\nA2->A3\n", nullptr},
    {"multi_letter_names_with_commas", "AB,C\nC,D\n\nAB->C\n", nullptr},
    {"one_name_schemas", "Name\nAddress\n\nName->Address\n", nullptr},
    {"names_with_inner_spaces", "first name,last name\nlast name,city\n\nlast name->city\n",
     nullptr},
    {"crlf_and_ctrl_z",
     "A,B\r\nB,C\r\n\r\nB->C\r\n\x1A"
     "junk",
     nullptr},
    {"windows1250_names",
     "n\xE9v,k\xF3"
     "d\nk\xF3"
     "d,\xE9v\n\nk\xF3"
     "d->n\xE9v\n",
     nullptr},
    {"utf8_names",
     "N\xC3\xA9v,K\xC3\xB3"
     "d\n\nK\xC3\xB3"
     "d->N\xC3\xA9v\n",
     nullptr},
    {"markup_characters", "R&D,<b>,\"q\"\ncaf\xE9,<b>\n\n<b>->R&D\n", nullptr},
    {"empty_left_side", "A\nB\n\n->B\n", nullptr},
    {"no_dependencies", "A,B\nB,C\n", nullptr},
    {"no_line_end_at_the_end", "A,B\nB,C\n\nB->C", nullptr},
    {"empty_input", "", nullptr},
    {"example_decomposition", "", LOSSLESS_EXAMPLES_DIR "/decomposition.txt"},
    {"example_later_group", "", LOSSLESS_EXAMPLES_DIR "/later_group.txt"},
    {"example_lossy", "", LOSSLESS_EXAMPLES_DIR "/lossy.txt"},
    {"case_crlf_input", "", LOSSLESS_CASES_DIR "/crlf_input.in"},
    {"case_ctrl_z", "", LOSSLESS_CASES_DIR "/ctrl_z.in"},
    {"case_dependency_only_names", "", LOSSLESS_CASES_DIR "/dependency_only_names.in"},
    {"case_hyphen_in_names", "", LOSSLESS_CASES_DIR "/hyphen_in_names.in"},
    {"case_latin1_names", "", LOSSLESS_CASES_DIR "/latin1_names.in"},
    {"case_repeated_names", "", LOSSLESS_CASES_DIR "/repeated_names.in"},
};
INSTANTIATE_TEST_SUITE_P(Clean, CleanInputTest, testing::ValuesIn(kCleanCases), test::ByName());

// What people type that lossless reads otherwise: each form's warnings, whole, and its
// lenient reading.
struct TypedForm {
  const char* name;
  std::string_view bytes;
  // Compared whole, so a change of wording in any of these warnings must be made here too. Each
  // warning ends with a line feed, the last one included.
  const char* warnings;  // "line kind: text", one a line
  std::string_view lenient;
};

class TypedFormTest : public testing::TestWithParam<TypedForm> {};

TEST_P(TypedFormTest, WarnsAndReads) {
  const TypedForm& form = GetParam();
  std::string warnings;
  for (const Warning& warning : findSlips(form.bytes)) {
    // findSlips gives one warning for each kind, so a line with two slips appears twice with the
    // same pair of readings, as the brackets and dependency-list entries of
    // named_set_of_dependencies show.
    warnings += std::to_string(warning.line) + " " + warning.kind + ": " + warning.text + "\n";
  }
  EXPECT_EQ(warnings, form.warnings);
  EXPECT_EQ(lenientText(form.bytes), form.lenient);
}

const TypedForm kTypedForms[] = {
    {"comma_between_dependencies", "A,B\n\nA->B, C->D\n",
     "3 dependency-list: several dependencies on one line: read as the dependency A -> "
     "B,\" C->D\"; probably meant as the dependencies A -> B and C -> D\n",
     "A,B\n\nA->B\nC->D\n"},
    {"named_set_of_dependencies", "A,B\n\nF = {A->B, C->D}\n",
     "3 brackets: braces, brackets or a label (\"R1 =\", \"F:\") around the names: read as the "
     "dependency \"F = {A\" -> "
     "B,\" C->D}\"; probably meant as the dependencies A -> B and C -> D\n"
     "3 dependency-list: several dependencies on one line: read as the dependency \"F = {A\" "
     "-> B,\" C->D}\"; probably meant as the dependencies A -> B and C -> D\n",
     "A,B\n\nA->B\nC->D\n"},
    {"semicolon_between_dependencies", "A,B\n\nA->B; B->C\n",
     "3 dependency-list: several dependencies on one line: read as the dependency A -> \"B; "
     "B->C\"; probably meant as the dependencies A -> B and B -> C\n",
     "A,B\n\nA->B\nB->C\n"},
    {"label_and_blank", "A,B\n\nF: A,B->C D->E\n",
     "3 brackets: braces, brackets or a label (\"R1 =\", \"F:\") around the names: read as the "
     "dependency \"F: A\",B -> "
     "\"C D->E\"; probably meant as the dependencies A,B -> C and D -> E\n"
     "3 dependency-list: several dependencies on one line: read as the dependency \"F: A\",B "
     "-> \"C D->E\"; probably meant as the dependencies A,B -> C and D -> E\n",
     "A,B\n\nA,B->C\nD->E\n"},
    {"comma_and_space_before_a_left_side", "A,B\n\nA,B->C, C,D->E\n",
     "3 dependency-list: several dependencies on one line: read as the dependency A,B -> "
     "C,\" C\",\"D->E\"; probably meant as the dependencies A,B -> C and C,D -> E\n",
     "A,B\n\nA,B->C\nC,D->E\n"},
    {"chain", "A,B\n\nA->B->C\n",
     "3 arrow: an arrow other than \"->\", or a chain of arrows: read as the dependency A -> "
     "\"B->C\"; probably meant as the dependencies A -> B and B -> C\n",
     "A,B\n\nA->B\nB->C\n"},
    {"headings", "Relation schemas:\nA,B\nB,C\n\nFunctional dependencies:\nB->C\n",
     "1 heading: a heading line: read as the schema \"Relation schemas:\"; probably meant to be "
     "skipped\n"
     "5 heading: a heading line: read as the dependency \"Functional dependencies:\" (no "
     "arrow); probably meant to be skipped\n",
     "A,B\nB,C\n\nB->C\n"},
    {"headings_instead_of_empty_lines", "Relations:\nA,B\nB,C\nF:\nB->C\nDependencies:\n",
     "1 heading: a heading line: read as the schema Relations:; probably meant to be skipped\n"
     "4 heading: a heading line: read as the schema F:; probably meant to be skipped\n"
     "5 section: no empty line before the dependencies: read as the schema \"B->C\"; probably "
     "meant as the dependency B -> C\n"
     "6 heading: a heading line: read as the schema Dependencies:; probably meant to be "
     "skipped\n",
     "A,B\nB,C\n\nB->C\n"},
    {"empty_first_line", "\nA,B\n\nA->B\n",
     "1 blank-line: an empty line before the schemas: read as the end of the schemas, so that "
     "there are none and the lines that follow are read as dependencies; probably meant to be "
     "skipped\n"
     "2 section: schemas after an empty line: read as the dependency A,B (no arrow); "
     "probably meant as the schema A,B\n"
     "4 section: a line after the empty line that ends the dependencies: ignored; probably "
     "meant as the dependency A -> B\n",
     "A,B\n\nA->B\n"},
};
INSTANTIATE_TEST_SUITE_P(Forms, TypedFormTest, testing::ValuesIn(kTypedForms), test::ByName());

// "->>" and "↠" are multivalued arrows: lossless reads "->>" as "->" and a name starting with
// ">", and "↠" as no arrow; the lenient reading takes the multivalued dependency, whose chase
// gives the verdict meant. Its text keeps "->>", the one slip it may still show.
TEST(MultivaluedSlipTest, WarnsAndReadsTheMultivaluedDependency) {
  // The literal is broken before "Book" because a hex escape takes in every hex digit that
  // follows: \xA0 directly before the B would be read as one longer escape.
  const std::string_view bytes =
      "Course,Teacher\nCourse,Book\n\nCourse->>Teacher\nCourse\xE2\x86\xA0"
      "Book\n";
  std::vector<Warning> warnings = findSlips(bytes);
  EXPECT_EQ(kindsOf(warnings), "4:mvd 5:mvd");
  // An assertion that ends the test, since the checks below index both warnings.
  ASSERT_EQ(warnings.size(), 2u);
  // The strict reading cuts at "->", which leaves the second ">" at the front of the right-hand
  // name.
  EXPECT_EQ(warnings[0].text,
            "a multivalued arrow (\"->>\" or \"\xE2\x86\xA0\"): read as the dependency Course -> "
            ">Teacher; probably meant as the multivalued dependency Course ->> Teacher");
  EXPECT_EQ(warnings[1].text,
            "a multivalued arrow (\"->>\" or \"\xE2\x86\xA0\"): read as the dependency "
            "Course\xE2\x86\xA0"
            "Book (no arrow); probably meant as the multivalued dependency Course ->> Book");
  // The strict dependency determines ">Teacher", not Teacher, and the other line has no arrow.
  // Course, the only shared name, then determines neither Teacher nor Book, so the join is lossy.
  EXPECT_FALSE(chase(readInput(decodeText(bytes))));
  LenientReading reading = readLeniently(bytes);
  ASSERT_TRUE(reading.hasMultivalued());
  std::string text = lenientText(reading);
  EXPECT_EQ(text, "Course,Teacher\nCourse,Book\n\nCourse->>Teacher\nCourse->>Book\n");
  // decideChase returns an optional, so an undecided chase fails this check just as a false
  // verdict does. The expected answer is true because Course ->> Teacher is exactly what makes the
  // split into Course,Teacher and Course,Book lossless.
  EXPECT_EQ(decideChase(readInput(text, ArrowReading::kMultivalued), 0), std::optional<bool>(true));
  EXPECT_EQ(kindsOf(findSlips(text)), "4:mvd 5:mvd");
  // The counterpart: a file with only "->" must not be reported as having multivalued
  // dependencies.
  EXPECT_FALSE(readLeniently("A,B\n\nA->B\n").hasMultivalued());
}

// A chain with a multivalued arrow: both slips, and the chain as the lenient reading cut it.
TEST(MultivaluedSlipTest, ChainsShowEachArrow) {
  std::vector<Warning> warnings = findSlips("A,B,C\n\nA->B->>C\n");
  EXPECT_EQ(kindsOf(warnings), "3:mvd 3:arrow");
  ASSERT_FALSE(warnings.empty());
  // Strictly only the first arrow counts, so "B->>C" is a single name. The lenient reading makes
  // two dependencies that share B, and each keeps its own kind of arrow.
  EXPECT_EQ(warnings[0].text,
            "a multivalued arrow (\"->>\" or \"\xE2\x86\xA0\"): read as the dependency A -> "
            "\"B->>C\"; probably meant as the dependencies A -> B and B ->> C");
}

// A warning says what lossless reads and what was probably meant, with the
// names quoted where blanks would hide them.
TEST(SlipTextTest, ShowsBothReadings) {
  std::vector<Warning> warnings = findSlips("A, B\n\nA -> B\n");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].text,
            "a blank (space, tab, no-break space or U+FEFF) beside a name: read as the schema "
            "A,\" B\"; probably meant as the schema A,B");
  // The strict reading keeps the blanks on both sides of the arrow as parts of the names, hence "A
  // " and " B". In the schema above only " B" is quoted, as A has no blank to show.
  EXPECT_EQ(warnings[1].text,
            "a blank (space, tab, no-break space or U+FEFF) beside a name: read as the dependency "
            "\"A \" -> \" B\"; probably meant as the dependency A -> B");
}

// Many lines with one slip: the first ten are shown, then one line counts the
// rest; a huge name is cut short.
TEST(SlipTextTest, KeepsOutputShort) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes += "A, B" + std::to_string(i) + "\n";
  bytes += "C, " + std::string(100000, 'x') + "\n";
  std::vector<Warning> warnings = findSlips(bytes);
  // Ten warnings shown and one that counts the others: 26 - 10 = 16.
  ASSERT_EQ(warnings.size(), 11u);
  EXPECT_EQ(warnings[9].line, 10u);
  // The counting warning carries the line number of the first line left out.
  EXPECT_EQ(warnings[10].line, 11u);
  EXPECT_EQ(warnings[10].kind, "space");
  EXPECT_EQ(warnings[10].text, "... and 16 more lines like this");
  // The long name is read again on its own, because above its line is among those only counted and
  // its text is never shown.
  std::vector<Warning> huge = findSlips("C, " + std::string(100000, 'x') + "\n");
  ASSERT_EQ(huge.size(), 1u);
  // The name appears in both readings of the warning, so uncut it would take more than 200000
  // bytes.
  EXPECT_LT(huge[0].text.size(), 1000u);
}

// The counted lines take the plural form of the language: "1 more line" and "2 more lines" in
// English, the singular noun after the numeral in Hungarian.
struct CountedCase {
  const char* name;
  Language language;
  std::string_view bytes;
  const char* ending;  // how the first warning's text ends
};

// A missing empty line is reported once, at the first dependency, with a count of the others: two
// dependency lines give "1 more", three give "2 more". In the CR rows the last CR ends a line and
// starts no new one, so A,B, B,C, the empty line and C->A make 4 lines, and "A,B\r" makes 1.
const CountedCase kCountedCases[] = {
    {"one_more_en", Language::kEnglish, "A,B\nB,C\nB->C\nA->B\n", "(and 1 more line like it)"},
    {"two_more_en", Language::kEnglish, "A,B\nB,C\nB->C\nA->B\nC->A\n",
     "(and 2 more lines like it)"},
    {"one_more_hu", Language::kHungarian, "A,B\nB,C\nB->C\nA->B\n", "(és még 1 ilyen sor)"},
    {"two_more_hu", Language::kHungarian, "A,B\nB,C\nB->C\nA->B\nC->A\n",
     "(és még 2 ilyen sor)"},
    {"cr_lines_en", Language::kEnglish, "A,B\rB,C\r\rC->A\r", "probably meant as 4 lines"},
    {"cr_line_en", Language::kEnglish, "A,B\r", "probably meant as 1 line"},
    {"cr_lines_hu", Language::kHungarian, "A,B\rB,C\r\rC->A\r", "így gondolták: 4 sor"},
};

class CountedLinesTest : public testing::TestWithParam<CountedCase> {};

TEST_P(CountedLinesTest, TakesThePluralFormOfTheLanguage) {
  const CountedCase& test = GetParam();
  // Set before findSlips runs, since the warnings come back with their text already written. The
  // scope needs a name: an unnamed temporary would end with this statement.
  LanguageScope language(test.language);
  std::vector<Warning> warnings = findSlips(test.bytes);
  ASSERT_FALSE(warnings.empty());
  const std::string& text = warnings[0].text;
  std::string_view ending(test.ending);
  // Only the ending is compared, as the count stands there. The whole text is printed on failure,
  // because EXPECT_TRUE alone would show no more than a false value.
  EXPECT_TRUE(text.size() >= ending.size() && text.ends_with(ending)) << text;
}

INSTANTIATE_TEST_SUITE_P(Plurals, CountedLinesTest, testing::ValuesIn(kCountedCases),
                         test::ByName());

}  // namespace
}  // namespace lossless
