// Tests of the profilers' files (--fds): one small file per format, written by hand from the
// formats' descriptions, read into dependency lines and merged into a problem; the lines
// that cannot be read, by their line number.
#include "input/profile_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "input/input_reader.hpp"
#include "report/report_writer.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// Schemas alone, as a user types them before adding a profiler's dependencies.
constexpr std::string_view kSchemas = "Course,Teacher\nCourse,Hour,Room\n";

// One profiler file with what must come of it. The expected values follow both steps, readProfile
// and then readInput, so a row fails if either the reading or the merging changes.
struct ProfileCase {
  const char* name;
  std::string_view bytes;
  const char* format;       // profileFormatName
  std::string_view merged;  // kSchemas with the dependencies, as readInput echoes it
  const char* names;        // each distinct name and its first line, "name@line", spaced
};

class ProfileFormatTest : public testing::TestWithParam<ProfileCase> {};

// Runs the bytes through readProfile, merges the result behind kSchemas and reads the merged text
// again with readInput. The lines that withProfiledDependencies writes must therefore be valid
// input themselves, whatever syntax the profiler used.
TEST_P(ProfileFormatTest, ReadsAndMerges) {
  const ProfileCase& test = GetParam();
  ProfiledDependencies profiled = readProfile(test.bytes);
  EXPECT_EQ(profileFormatName(profiled.format), test.format);
  InputModel model = readInput(withProfiledDependencies(kSchemas, profiled));
  EXPECT_EQ(describeInput(model), test.merged);
  // The + 0 hands EXPECT_EQ a computed value instead of a reference to the member itself.
  EXPECT_EQ(model.dependencies.size(), profiled.count + 0);
  std::string names;
  // Joins the names with one space and leaves their own spaces alone, so a name's outer spaces
  // stay visible. In input_syntax, " Hour" after "Room@3" gives "Room@3  Hour@4", with two spaces.
  for (const ProfiledName& name : profiled.names) {
    if (!names.empty()) names += ' ';
    names += name.name + "@" + std::to_string(name.line);
  }
  EXPECT_EQ(names, test.names);
}

const ProfileCase kProfileCases[] = {
    {"metanome_sections",
     "# TABLES\ntimetable.csv\t1\n# COLUMN\n1.Course\t1\n1.Teacher\t2\n1.Hour\t3\n1.Room\t4\n"
     "# RESULTS\n1->2\n3,4->1\n",
     "metanome-sections",
     "Course,Teacher\nCourse,Hour,Room\n\nCourse->Teacher\nHour,Room->Course\n",
     "Course@9 Teacher@9 Hour@10 Room@10"},
    {"metanome_sections_crlf_and_multivalued",
     "# COLUMN\r\n1.Course\t1\r\n1.Room\t2\r\n\r\n# RESULTS\r\n1->>2\r\n->1\r\n",
     "metanome-sections", "Course,Teacher\nCourse,Hour,Room\n\nCourse->>Room\n->Course\n",
     "Course@6 Room@6"},
    {"metanome_json",
     R"({"type":"FunctionalDependency","determinant":{"columnIdentifiers":[{"tableIdentifier":"t.csv","columnIdentifier":"Hour"},{"tableIdentifier":"t.csv","columnIdentifier":"Room"}]},"dependant":{"tableIdentifier":"t.csv","columnIdentifier":"Course"}}
{"determinant":{"columnIdentifiers":[]},"dependant":{"columnIdentifier":"Teacher"}}
{"type":"MultivaluedDependency","determinant":{"columnIdentifiers":[{"columnIdentifier":"Course"}]},"dependant":{"columnIdentifiers":[{"columnIdentifier":"Hour"}]}}
)",
     "metanome-json",
     "Course,Teacher\nCourse,Hour,Room\n\nHour,Room->Course\n->Teacher\nCourse->>Hour\n",
     "Hour@1 Room@1 Course@1 Teacher@2"},
    {"desbordante", "[Course Classroom] -> Professor\n[] -> Term\n\n[Hour  Room] -> Course\n",
     "desbordante",
     "Course,Teacher\nCourse,Hour,Room\n\nCourse,Classroom->Professor\n->Term\nHour,Room->Course\n",
     "Course@1 Classroom@1 Professor@1 Term@2 Hour@4 Room@4"},
    {"fdtool",
     "Source: timetable.csv\nTime: 0.02 s\nRow count: 9\n\nFunctional Dependencies: \n"
     "{Hour, Room} -> {Course}\n{Course} -> {Teacher, Room}\n\nEquivalences: \n"
     "{Hour, Room} <-> {Hour, Course}\n\nKeys: \n{Hour, Room}\n",
     "fdtool", "Course,Teacher\nCourse,Hour,Room\n\nHour,Room->Course\nCourse->Teacher,Room\n",
     "Hour@6 Room@6 Course@6 Teacher@7"},
    {"input_syntax", "Course->Teacher\n\nHour,Room->Course\n Hour->>Room \n", "input",
     "Course,Teacher\nCourse,Hour,Room\n\nCourse->Teacher\nHour,Room->Course\n Hour->>Room \n",
     "Course@1 Teacher@1 Hour@3 Room@3  Hour@4 Room @4"},
    {"windows_1250_names",
     "K\xF3"
     "d->N\xE9v\n",
     "input",
     "Course,Teacher\nCourse,Hour,Room\n\nK\xC3\xB3"
     "d->N\xC3\xA9v\n",
     "K\xC3\xB3"
     "d@1 N\xC3\xA9v@1"},
    {"empty_file", "\n\n", "input", "Course,Teacher\nCourse,Hour,Room\n\n", ""},
    // A whole input file, as --fds-out writes it: only its dependency section, lines counted
    // from the file's start.
    {"whole_input_file", "Course,Teacher,Hour\n\nCourse->Teacher\nHour->Course\n\nA->B\n", "input",
     "Course,Teacher\nCourse,Hour,Room\n\nCourse->Teacher\nHour->Course\n",
     "Course@3 Teacher@3 Hour@4"},
};
INSTANTIATE_TEST_SUITE_P(Formats, ProfileFormatTest, testing::ValuesIn(kProfileCases),
                         test::ByName());

// A file that readProfile must reject, with the 1-based number of the line to blame and the exact
// message.
struct BadProfileCase {
  const char* name;
  std::string_view bytes;
  std::size_t line;
  const char* message;
};

class BadProfileTest : public testing::TestWithParam<BadProfileCase> {};

// Catches the error by hand because both its line and its text are compared. FAIL() is reached
// only when readProfile returns normally.
TEST_P(BadProfileTest, SaysWhichLine) {
  const BadProfileCase& test = GetParam();
  try {
    readProfile(test.bytes);
    FAIL() << "read without an error";
  } catch (const ProfileError& error) {
    EXPECT_EQ(error.line, test.line);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(error.what(), test.message);
  }
}

const BadProfileCase kBadProfileCases[] = {
    {"unknown_format", "\nCourse Teacher\n", 2,
     "unknown format: not a Metanome result file, a Desbordante listing, an FDTool FD_Info "
     "file, or dependencies written as in the input (X->Y)"},
    {"input_line_without_arrow", "A->B\nC\n", 2, "a line without \"->\""},
    {"whole_input_file_line_without_arrow", "A,B\n\nA->B\nC\n", 4, "a line without \"->\""},
    {"schemas_and_no_arrow", "A,B\n\nA\n", 1,
     "unknown format: not a Metanome result file, a Desbordante listing, an FDTool FD_Info "
     "file, or dependencies written as in the input (X->Y)"},
    {"empty_name", "A,,B->C\n", 1, "an empty name, which an input file cannot hold"},
    {"comma_in_a_json_name",
     R"({"determinant":{"columnIdentifiers":[{"columnIdentifier":"a,b"}]},"dependant":{"columnIdentifier":"c"}})",
     1, "the name \"a,b\" holds \",\", which an input file cannot hold as one name"},
    {"json_not_closed", "{\"determinant\":{}}\n{\"dependant\":\n", 1,
     "a result without determinant and dependant columns"},
    {"json_broken",
     "{\"determinant\":{\"columnIdentifiers\":[]},\"dependant\":{\"columnIdentifier\":\"A\"}}\n{"
     "\"dependant\":\n",
     2, "a line that is not JSON (at byte 14)"},
    {"json_other_result", R"({"type":"UniqueColumnCombination","columnIdentifiers":[]})", 1,
     "a result of type \"UniqueColumnCombination\", not a dependency"},
    {"metanome_unknown_id", "# COLUMN\n1.A\t1\n# RESULTS\n1->2\n", 4,
     "the column id \"2\" is not listed under # COLUMN"},
    {"metanome_column_without_tab", "# COLUMN\n1.A 1\n", 2,
     "a column line that is not <table id>.<column name>, a tab, <column id>"},
    {"metanome_unknown_section", "# RESULTS\n# STATISTICS\n", 2,
     "an unknown section \"# STATISTICS\" (known: # TABLES, # COLUMN, # RESULTS)"},
    {"desbordante_unclosed", "[A] -> B\n[A B -> C\n", 2, "a line that is not [A B] -> C"},
    {"fdtool_line", "Functional Dependencies:\n{A} -> {B}\nA -> B\n", 3,
     "a line that is not {A, B} -> {C}"},
    {"fdtool_header", "FDTool output\nFunctional Dependencies:\n", 1,
     "a line before \"Functional Dependencies:\" that is not label: value"},
};
INSTANTIATE_TEST_SUITE_P(Lines, BadProfileTest, testing::ValuesIn(kBadProfileCases),
                         test::ByName());

// The profiled lines go at the end of the dependency section, wherever the input ends it.
TEST(ProfileMergeTest, AddsToTheDependencySection) {
  // One dependency serves all the merges below, so the results differ only by the input text.
  ProfiledDependencies profiled = readProfile("X->Y\n");
  auto merged = [&](std::string_view text) { return withProfiledDependencies(text, profiled); };
  // Even without schemas the blank line is written, since it is what puts X->Y in the dependency
  // section and not among the schemas.
  EXPECT_EQ(merged(""), "\nX->Y\n");
  // This and the next two inputs give the same text: the line end and the blank line are added
  // only where they are lacking.
  EXPECT_EQ(merged("A,B"), "A,B\n\nX->Y\n");
  EXPECT_EQ(merged("A,B\n"), "A,B\n\nX->Y\n");
  EXPECT_EQ(merged("A,B\n\n"), "A,B\n\nX->Y\n");
  // The last dependency has no line end and must get one, or X->Y would run on in the same line.
  EXPECT_EQ(merged("A,B\n\nA->B"), "A,B\n\nA->B\nX->Y\n");
  // The blank line after A->B ends the section, so X->Y goes before it and the note stays behind
  // it.
  EXPECT_EQ(merged("A,B\n\nA->B\n\nnote\n"), "A,B\n\nA->B\nX->Y\n\nnote\n");
  // Here the section is empty: the first blank line ends the schemas, the second the dependencies.
  // X->Y goes between them, and the note still has no line end.
  EXPECT_EQ(merged("A,B\n\n\nnote"), "A,B\n\nX->Y\n\nnote");
  // The byte order mark stays at the very start. The literal is split because A is a hex digit and
  // would extend the escape \xBF.
  EXPECT_EQ(merged("\xEF\xBB\xBF"
                   "A\n"),
            "\xEF\xBB\xBF"
            "A\n\nX->Y\n");
}

}  // namespace
}  // namespace lossless
