// lossless-explain's whole output for the worked examples, byte for byte
// against golden files. LOSSLESS_UPDATE_GOLDEN=1 rewrites the golden files
// from the current output instead (check them with git diff).
#include <algorithm>
#include <cstdlib>

#include "cli/program_run.hpp"

namespace lossless::testing {
namespace {

struct GoldenCase {
  const char* name;  // the input file is NAME.txt, the golden file NAME.out, .html or .json
  const char* input;
  std::vector<std::string> options;
};

void PrintTo(const GoldenCase& test, std::ostream* os) { *os << test.name; }

const char* const kStreetCityZip = "street,zip\ncity,zip\n\ncity,street->zip\nzip->city\n";
const char* const kCourseTeacher = "C,T,H,R,S,G\n\nC->T\nH,R->C\nH,T->R\nC,S->G\nH,S->R\n";
const char* const kStudentTable =
    "student,name,course,title,grade\n\nstudent->name\ncourse->title\nstudent,course->grade\n";

// The golden file's extension: by the --format asked for.
std::string extensionOf(const std::vector<std::string>& options) {
  for (const std::string& option : options) {
    if (option == "html" || option == "--format=html") return ".html";
    if (option == "json" || option == "--format=json") return ".json";
  }
  return ".out";
}

const GoldenCase kGoldenCases[] = {
    // CR LF ends are read as in lossless.
    {"decomposition", "A,B\r\nB,C\r\n\r\nB->C\r\n", {}},
    {"decomposition", "A,B\r\nB,C\r\n\r\nB->C\r\n", {"--format", "html"}},
    // Lossy: the second step also rewrites R1, which is not in the agreeing group.
    {"lossy_chain", "A,B\nA,C\nC,D\n\nA->D\nC->D\n", {}},
    // The first pass cannot finish: C->D fires again once B->C has changed R1.
    {"two_passes", "A,B\nB,C\nC,D\n\nC->D\nB->C\n", {}},
    {"two_passes_cut", "A,B\nB,C\nC,D\n\nC->D\nB->C\n", {"--max-steps=1"}},
    // A group that forms only in the second pass; R4 repeats R1.
    {"later_group", "B,C\nA,C\nA,B\nB,C\n\nC,B->A\nA->B\n", {}},
    // Lossy through a name no schema holds: its column stays in the instance.
    {"extra_column", "A,B\nA,C\nC,D\n\nA->E\nE->D\n", {}},
    // Everything the notes point out; reading stops at the Ctrl-Z.
    {"notes",
     "\xEF\xBB\xBF"
     "A,,B\r\nB,A\r\nA,B\r\nA,,B\r\n\r\nA\r\nB->\r\n->D\r\n\r\nignored\r\n\r\nlast\x1Anot read\n",
     {"--strict"}},
    {"empty", "", {"--strict"}},
    // Names go into the UTF-8 page with only & < > " escaped; a file that is not UTF-8 is read
    // as Windows-1250, so 0xE9 is e acute.
    {"escaping", "R&D,<b>,\"q\"\ncaf\xE9,<b>\n\n<b>->R&D\n", {"--format", "html"}},
    // Two schemas, lossy: the instance beside the joined tuple, the projections with subscripted
    // symbols, and the textbook test.
    {"lossy_pair", "A,B\nB,C\n\nA->B\n", {"--format", "html"}},
    // Columns by name; a name with a space around it is quoted, "A" and " A" differ.
    {"sorted_columns", "C,A\nB, A\n\nA->B\n", {"--strict", "--sort-columns"}},
    // Textbook letters read as meant (--lenient, kept, changes nothing): marked at the top as a
    // reading lossless does not make.
    {"lenient_letters", "AB\nBC\n\nB->C\n", {"--lenient"}},
    // Spaces after commas and around the arrow: the warnings, with their lines, on the page; read
    // byte for byte, then as meant, with lossless's verdict beside.
    {"slips", "A, B\nB, C\n\nB -> C\n", {"--strict", "--format", "html"}},
    {"slips_meant", "A, B\nB, C\n\nB -> C\n", {"--format", "html"}},
    // Headings and a named set of dependencies on one line: read byte for byte, the warnings and
    // the meant verdict beside the verdict; read as meant (the default), one warning a line and
    // lossless's verdict beside; accented and wide names keep the design tables aligned.
    {"typed_forms",
     "Schemas:\nN\xC3\xA9v,Kor,\xE5\x90\x8D\xE5\x89\x8D\n\xE5\x90\x8D\xE5\x89\x8D,"
     "V\xC3\xA1ros\n\nFDs:\nF = {N\xC3\xA9v->Kor, \xE5\x90\x8D\xE5\x89\x8D->V\xC3\xA1ros}\n",
     {"--strict"}},
    {"typed_forms_meant",
     "Schemas:\nN\xC3\xA9v,Kor,\xE5\x90\x8D\xE5\x89\x8D\n\xE5\x90\x8D\xE5\x89\x8D,"
     "V\xC3\xA1ros\n\nFDs:\nF = {N\xC3\xA9v->Kor, \xE5\x90\x8D\xE5\x89\x8D->V\xC3\xA1ros}\n",
     {}},
    // Three textbook exercises designed: 3NF but not BCNF, where BCNF loses a dependency;
    // the course, teacher, hour, room, student, grade relation; a 1NF student table.
    {"street_city_zip", kStreetCityZip, {"--normalize", "bcnf"}},
    {"street_city_zip", kStreetCityZip, {"--normalize=3nf", "--format", "html"}},
    {"street_city_zip", kStreetCityZip, {"--normalize", "bcnf", "--format", "json"}},
    {"course_teacher", kCourseTeacher, {"--normalize", "3nf", "--closure", "H,S"}},
    {"course_teacher", kCourseTeacher, {"--normalize", "bcnf", "--format", "html"}},
    {"course_teacher", kCourseTeacher, {"--normalize", "3nf", "--format", "json"}},
    {"student_table", kStudentTable, {"--normalize", "3nf"}},
    {"student_table", kStudentTable, {"--normalize", "bcnf", "--closure=student", "--format=html"}},
    {"student_table", kStudentTable, {"--normalize", "3nf", "--format", "json"}},
    // Multivalued dependencies, read leniently: Course ->> Teacher adds the row that joins the
    // two tables, so the 4NF decomposition is lossless, and the two-schema test uses the
    // dependency basis.
    {"course_teacher_book", "Course,Teacher\nCourse,Book\n\nCourse->>Teacher\n", {"--lenient"}},
    // The 4NF design of the whole relation: one split on Course ->> Teacher, in text and JSON.
    {"course_teacher_book_4nf",
     "Course,Teacher,Book\n\nCourse->>Teacher\n",
     {"--lenient", "--checks", "join", "--normalize", "4nf"}},
    {"course_teacher_book_4nf",
     "Course,Teacher,Book\n\nCourse->>Teacher\n",
     {"--lenient", "--checks=join", "--normalize=4nf", "--format", "json"}},
    // Three schemas: R1 and R3 agree on Employee, and the row they give is distinguished.
    {"employee_project_skill",
     "Employee,Project\nProject,Skill\nEmployee,Skill\n\nEmployee->>Project\n",
     {"--lenient"}},
    // Lossy although the rows multiply: the counterexample holds the added rows; the first
    // schema is in BCNF but not in 4NF. On the page, each added row marked in its step.
    {"course_room",
     "Course,Teacher,Book\nCourse,Room\n\nCourse\xE2\x86\xA0Teacher\n",
     {"--lenient", "--format", "html"}},
};

class ExplainGoldenTest : public ScratchTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ExplainGoldenTest, WholeOutputMatches) {
  const GoldenCase& golden = GetParam();
  std::filesystem::path input = scratch_ / (std::string(golden.name) + ".txt");
  writeFile(input, golden.input);
  std::vector<std::string> arguments = golden.options;
  // JSON names its file as given: standard input keeps the scratch folder out of it.
  const bool json = extensionOf(golden.options) == ".json";
  arguments.push_back(json ? "-" : input.string());
  RunResult result = run(LOSSLESS_EXPLAIN_EXE, arguments, "", json ? input.string() : "");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");

  std::filesystem::path expected = std::filesystem::path(LOSSLESS_EXPLAIN_GOLDEN_DIR) /
                                   (std::string(golden.name) + extensionOf(golden.options));
  const char* update = std::getenv("LOSSLESS_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    writeFile(expected, result.out);
    GTEST_SKIP() << "rewrote " << expected;
  }
  ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
  EXPECT_EQ(result.out, readFile(expected)) << "compare with " << expected;
}

std::string caseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string extension = extensionOf(info.param.options);
  return std::string(info.param.name) + (extension == ".out" ? "" : "_" + extension.substr(1));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExplainGoldenTest, ::testing::ValuesIn(kGoldenCases), caseName);

}  // namespace
}  // namespace lossless::testing
