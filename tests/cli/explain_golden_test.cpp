// lossless-explain's whole output for the worked examples, byte for byte
// against golden files. LOSSLESS_UPDATE_GOLDEN=1 rewrites the golden files
// from the current output instead (check them with git diff).
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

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
const char* const kOrderLines =
    "order_id,customer\nproduct_id,category,category_name,supplier,supplier_city\n"
    "order_id,product_id\nquantity,line_discount\n\norder_id->customer\n"
    "order_id,product_id->quantity,line_discount\nproduct_id->category,supplier\n"
    "category->category_name\nsupplier->supplier_city\n";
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
    // In Hungarian: the chase and a lossy verdict with its counterexample, as text and as a
    // page; rows a multivalued dependency adds; a dependency-only name and a name with an
    // accent keep the tables aligned.
    {"lossy_chain_hu", "A,B\nA,C\nC,D\n\nA->D\nC->D\n", {"--lang", "hu", "--checks", "join"}},
    {"lossy_pair_hu", "A,B\nB,C\n\nA->B\n", {"--lang=hu", "--checks=join", "--format", "html"}},
    {"employee_project_skill_hu",
     "Employee,Project\nProject,Skill\nEmployee,Skill\n\nEmployee->>Project\n",
     {"--lenient", "--lang", "hu", "--checks", "join"}},
    // The design checks in Hungarian: a table of forms with a witness, a lost dependency, a repair.
    {"street_city_zip_hu", kStreetCityZip, {"--lang", "hu"}},
    // The working of the cover and the keys, the cover's steps cut by --max-steps.
    {"keys_and_cover",
     "A,B,C,D,E\n\nA->B,C\nC,D->E\nB->D\nE->A\nA,B->D\nB,A->C,E\n",
     {"--max-steps=4"}},
    // Two transitive dependencies in one schema, both listed; two names lost from one left
    // side, repaired by one schema.
    {"order_lines", kOrderLines, {}},
    {"order_lines", kOrderLines, {"--format", "json"}},
    {"extra_column_hu",
     "A,B\nA,C\nC,D\n\nA->\xC3\x89\n\xC3\x89->D\n",
     {"--lang", "hu", "--checks", "join"}},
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

// The English words the Hungarian output may not hold (tests/i18n/english_words.txt, which the
// browser page's test reads too).
const std::vector<std::string>& englishWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    std::istringstream lines(readFile(std::string(LOSSLESS_ENGLISH_WORDS)));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() != '#') list.push_back(line);
    }
    return list;
  }();
  return words;
}

// text as one line (so that a phrase is found wherever the text wraps it), without markup and
// the page's style.
std::string translatedPart(const std::string& text) {
  std::string kept;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (!blank || (!kept.empty() && kept.back() != ' ')) kept.push_back(blank ? ' ' : c);
  }
  std::size_t start = kept.find("<style>");
  if (start != std::string::npos) kept.erase(start, kept.find("</style>", start) - start);
  std::string words;
  bool inTag = false;
  for (char c : kept) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
      words.push_back(' ');
    } else if (!inTag) {
      words.push_back(c);
    }
  }
  return words;
}

// The English words of kEnglishWords that text holds, as whole words in any case.
std::vector<std::string> englishWordsIn(const std::string& text) {
  std::vector<std::string> found;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ' ';
    // A hyphen joins a word: warning kinds such as no-dependencies are words programs read.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-') {
      word.push_back(static_cast<char>(c | 0x20));
      continue;
    }
    if (std::find(englishWords().begin(), englishWords().end(), word) != englishWords().end()) {
      found.push_back(word);
    }
    word.clear();
  }
  return found;
}

TEST(EnglishWordsTest, TheWordListFindsEnglish) {
  ASSERT_GT(englishWords().size(), 40u);
  // "is" is a Hungarian word too (also), so it is not on the list.
  EXPECT_EQ(englishWordsIn("Verdict: the row is, R1 step no-dependencies <b>x</b>"),
            (std::vector<std::string>{"verdict", "the", "row", "step"}));
  EXPECT_EQ(translatedPart("<p>the\n  row</p><style>p{}</style>"), "  the row    ");
}

// The English words of text (an output or message) after the markup and the kept names: the
// tools' names, the given names (file names, SQL keywords) and the items of an answer ("keys:").
std::vector<std::string> englishWordsShown(const std::string& text,
                                           std::vector<std::string> kept = {}) {
  std::string shown = translatedPart(text);
  kept.insert(kept.end(),
              {"lossless-explain", "lossless", "preserving:", "keys:", "forms:", "cover:"});
  // Longer names first, so that a file name is not cut by a shorter one.
  std::sort(kept.begin(), kept.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& name : kept) {
    if (name.empty()) continue;
    for (std::size_t at; (at = shown.find(name)) != std::string::npos;) {
      shown.replace(at, name.size(), " ");
    }
  }
  return englishWordsIn(shown);
}

// The comment lines of an SQL script: the SQL itself and its identifiers are not translated.
std::string sqlComments(const std::string& script) {
  std::string comments;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("--")) comments.append(line).push_back('\n');
  }
  return comments;
}

// The "text" and "reason" members of a JSON value, one a line, appended to sentences.
void appendJsonSentences(const nlohmann::json& value, std::string& sentences) {
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if ((name == "text" || name == "reason") && member.is_string()) {
        sentences.append(member.get_ref<const std::string&>()).push_back('\n');
      } else {
        appendJsonSentences(member, sentences);
      }
    }
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value) appendJsonSentences(item, sentences);
  }
}

std::string jsonSentences(const std::string& document) {
  std::string sentences;
  appendJsonSentences(nlohmann::json::parse(document), sentences);
  return sentences;
}

// The Hungarian explanation of every bundled example (the page's too) and every end-to-end input
// of lossless, as text, as a page, in LaTeX, in JSON's sentences, as a problem sheet and as SQL,
// holds no English sentence.
TEST_F(ScratchTest, HungarianOutputHoldsNoEnglishWord) {
  std::vector<std::filesystem::path> inputs;
  for (const char* dir : {LOSSLESS_EXAMPLES_DIR, LOSSLESS_WEB_EXAMPLES_DIR, LOSSLESS_CASES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::string extension = entry.path().extension().string();
      if (extension == ".txt" || extension == ".in") inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GT(inputs.size(), 10u);
  for (const auto& input : inputs) {
    for (const char* format : {"text", "html", "latex", "json", "sql", "problem"}) {
      for (bool lenient : {false, true}) {
        const std::string_view shape(format);
        std::vector<std::string> arguments = {"--lang", "hu", "--format"};
        if (shape == "problem") {
          arguments.insert(arguments.end(), {"latex", "--problem-only"});
        } else {
          arguments.push_back(format);
        }
        arguments.push_back(lenient ? "--lenient" : "--strict");
        // A design and a closure too, once per input: 3NF on the strict reading, BCNF on the
        // meant one.
        if (shape == "text") {
          arguments.insert(arguments.end(),
                           {"--normalize", lenient ? "bcnf" : "3nf", "--closure", "A"});
        }
        // A LaTeX title is the file's name, cut by LaTeX's breaks: read from standard input, it
        // is "-".
        const bool fromStdin = shape == "problem" || shape == "latex";
        arguments.push_back(fromStdin ? "-" : input.string());
        RunResult result =
            run(LOSSLESS_EXPLAIN_EXE, arguments, "", fromStdin ? input.string() : "");
        const std::string where =
            input.string() + " --format " + format + (lenient ? " --lenient" : " --strict");
        // A decomposition SQL cannot name is refused, in Hungarian too.
        if (shape == "sql") {
          EXPECT_EQ(englishWordsShown(sqlComments(result.out) + result.err, {input.string()}),
                    std::vector<std::string>{})
              << where;
          continue;
        }
        EXPECT_EQ(result.err, "") << where;
        // JSON's member names and values are what programs read; its sentences are "text" and
        // "reason".
        const std::string shown = shape == "json" ? jsonSentences(result.out) : result.out;
        EXPECT_EQ(englishWordsShown(shown, {input.filename().string()}),
                  std::vector<std::string>{})
            << where;
      }
    }
  }
}

// A table of data in Hungarian: the explanation with its rows as text and page, the found
// dependencies alone, and the SQL of the design filled from the rows.
TEST_F(ScratchTest, HungarianDataAndSqlHoldNoEnglishWord) {
  const std::string rows = (scratch_ / "rows.csv").string();
  const std::string problem = (scratch_ / "in.txt").string();
  // B -> C is typed and the rows break it; A,C is a key the rows need.
  writeFile(rows, "A;B;C\r\n1;x;p\r\n2;x;q\r\n1;x;p\r\n3;;r\r\n");
  writeFile(problem, "A,B\nB,C\n\nB->C\n");
  const std::vector<std::vector<std::string>> runs = {
      {"--data", rows, problem, "--checks", "join"},
      {"--data", rows, problem, "--format", "html"},
      {"--data", rows, "--null-equal", "no"},
      {"--data", rows, "--format", "sql", "--normalize", "3nf"},
      {"--data", rows, "--format", "sql", "--dialect", "postgresql"},
  };
  for (std::vector<std::string> arguments : runs) {
    arguments.insert(arguments.begin(), {"--lang", "hu"});
    RunResult result = run(LOSSLESS_EXPLAIN_EXE, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const bool sql = std::find(arguments.begin(), arguments.end(), "sql") != arguments.end();
    EXPECT_EQ(englishWordsShown(sql ? sqlComments(result.out) : result.out,
                                {rows, problem, "rows.csv", "in.txt"}),
              std::vector<std::string>{})
        << arguments[2] << " " << arguments.back();
  }
}

// The messages about a table of data or a file of CREATE TABLE statements that cannot be used
// are Hungarian: each of the CSV reader's, --data's and the SQL reader's and writer's faults.
TEST_F(ScratchTest, HungarianTableAndSqlMessagesHoldNoEnglishWord) {
  struct Case {
    const char* file;  // written into the scratch folder and named by the arguments as @
    const char* bytes;
    std::vector<std::string> arguments;
  };
  const std::string problem = (scratch_ / "in.txt").string();
  writeFile(problem, "A,B\nB,C\n\nB->C\n");
  const Case cases[] = {
      {"quote.csv", "A,B\n1,2\n\"3,4\n", {"--data", "@"}},
      {"stray.csv", "A,B\n1,2\"\n", {"--data", "@"}},
      {"after.csv", "A,B\n\"1\"x,2\n", {"--data", "@"}},
      {"empty.csv", "", {"--data", "@"}},
      {"twice.csv", "A,B,A\n1,2,3\n", {"--data", "@"}},
      {"width.csv", "A\tB\tC\n1\t2\t3\n1\t2\n", {"--data", "@", "--separator", "tab"}},
      {"width.csv", "A,B,C\n1,2\n", {"--data", "@", "--no-header"}},
      {"comma.csv", "\"A,B\";C\n1;2\n", {"--data", "@"}},
      {"other.csv", "A,D\n1,2\n", {"--data", "@", problem}},
      {"wide.csv", "A,B,C,D\n1,2,3,4\n", {"--data", "@", problem}},
      {"system.csv",
       "xmin,B\n1,2\n",
       {"--data", "@", "--format", "sql", "--dialect", "postgresql"}},
      {"case.csv", "a,A\n1,2\n", {"--data", "@", "--format", "sql"}},
      {"open.sql", "CREATE TABLE t (a, b;\n", {"--schema", "@"}},
      {"comment.sql", "/* CREATE TABLE t (a);\n", {"--schema", "@"}},
      {"quoted.sql", "CREATE TABLE \"t (a);\n", {"--schema", "@"}},
      {"none.sql", "SELECT 1;\n", {"--schema", "@"}},
      {"twice.sql", "CREATE TABLE t (a);\nCREATE TABLE t (b);\n", {"--schema", "@"}},
      {"nocolumn.sql", "CREATE TABLE t ();\n", {"--schema", "@"}},
      {"column.sql", "CREATE TABLE t (a, a);\n", {"--schema", "@"}},
      {"key.sql", "CREATE TABLE t (a, PRIMARY KEY (b));\n", {"--schema", "@"}},
      {"primary.sql", "CREATE TABLE t (a PRIMARY KEY, b, PRIMARY KEY (b));\n", {"--schema", "@"}},
      {"paren.sql", "CREATE TABLE t a, b);\n", {"--schema", "@"}},
      {"expected.sql", "CREATE TABLE t a;\n", {"--schema", "@"}},
      {"found.sql", "CREATE TABLE t2 (b, PRIMARY (b));\n", {"--schema", "@"}},
      {"literal.sql", "CREATE TABLE t (a DEFAULT 'x);\n", {"--schema", "@"}},
      {"as.sql", "CREATE TABLE t AS SELECT 1;\n", {"--schema", "@"}},
      {"alter.sql", "ALTER TABLE u ADD PRIMARY KEY (a);\n", {"--schema", "@"}},
      {"names.sql", "CREATE TABLE t (\"a,b\");\n", {"--schema", "@"}},
      {"kept.txt", "A,B\nB,C\n", {"--format", "sql", "--table-names", "sqlite_x,b", "@"}},
      {"one.txt", "A,B\nB,C\n", {"--format", "sql", "--table-names", "a,A", "@"}},
  };
  for (const Case& c : cases) {
    const std::string file = (scratch_ / c.file).string();
    writeFile(file, c.bytes);
    std::vector<std::string> arguments = {"--lang", "hu"};
    for (const std::string& argument : c.arguments)
      arguments.push_back(argument == "@" ? file : argument);
    RunResult result = run(LOSSLESS_EXPLAIN_EXE, arguments);
    EXPECT_EQ(result.status, 1) << c.file << ": " << result.out;
    EXPECT_NE(result.err, "") << c.file;
    // SQL's keywords stay as SQL writes them.
    EXPECT_EQ(englishWordsShown(result.err, {file, problem, "KEY", "CREATE TABLE", "ALTER TABLE"}),
              std::vector<std::string>{})
        << c.file << ": " << result.err;
  }
}

// The handouts of --generate in Hungarian: the booklet of the problems and the answer key.
TEST_F(ScratchTest, HungarianHandoutsHoldNoEnglishWord) {
  const std::filesystem::path out = scratch_ / "exercises";
  RunResult result = run(LOSSLESS_EXPLAIN_EXE,
                         {"--lang", "hu", "--generate", "3", "--seed", "7", "--out", out.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* name : {"exercises.tex", "answers.tex", "exercise-1.answer.txt"}) {
    std::string text = readFile(out / name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(englishWordsShown(text, {"exercise-1.txt"}), std::vector<std::string>{}) << name;
  }
}

std::string caseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string extension = extensionOf(info.param.options);
  return std::string(info.param.name) + (extension == ".out" ? "" : "_" + extension.substr(1));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExplainGoldenTest, ::testing::ValuesIn(kGoldenCases), caseName);

}  // namespace
}  // namespace lossless::testing
