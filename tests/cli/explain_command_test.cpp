// lossless-explain as a user meets it: its options, its messages and exit
// statuses, what it leaves out for large inputs, and its verdict, which must
// be the one lossless writes for every sample input.
#include "cli/explain_command.hpp"

#include <nlohmann/json.hpp>

#include "cli/explain_file.hpp"
#include "cli/explain_options.hpp"
#include "cli/program_run.hpp"
#include "explain/wording.hpp"
#include "platform/text_file.hpp"
#include "report/report_writer.hpp"

namespace lossless::testing {
namespace {

// Whole standard output, standard error and status of a run; "@" in an
// argument or a message stands for the scratch folder, which holds in.txt
// (lossless), lossy.txt and rows.txt (multivalued dependencies whose rows multiply).
struct RunCase {
  // Also the last part of the test's name, so it must be unique and hold just letters, digits and
  // underscores, as GoogleTest demands of parameter names.
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;
  int status;
  // Set to /dev/full by the cases that need every write to fail.
  const char* stdoutPath = "";
  const char* stdinFile = "";  // a file of the scratch folder
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunCase. A failure then shows the case's name in place of its whole contents.
void PrintTo(const RunCase& test, std::ostream* os) { *os << test.name; }

// This and the strings below must stay above kRunCases, which copies them: globals of one source
// file are initialized in the order they are declared.
const std::string kUsage(explainUsage());
// Ends the English messages about a wrong command line. Messages about a file that fails do not
// carry it, and the Hungarian case spells out its own.
const std::string kHint = "Try 'lossless-explain --help'.\n";
const std::string kHeader(summaryHeader());
// The tables of in.txt named Pairs and Bees.
const std::string kPairsSql =
    "-- The tables of a decomposition, for SQLite.\nPRAGMA foreign_keys = ON;\nBEGIN;\n"
    "CREATE TABLE \"Pairs\" (\n  \"A\" TEXT NOT NULL,\n  \"B\" TEXT NOT NULL,\n"
    "  PRIMARY KEY (\"A\", \"B\"),\n"
    "  FOREIGN KEY (\"B\") REFERENCES \"Bees\" (\"B\") DEFERRABLE INITIALLY DEFERRED\n);\n"
    "CREATE TABLE \"Bees\" (\n  \"B\" TEXT NOT NULL,\n  \"C\" TEXT,\n"
    "  PRIMARY KEY (\"B\")\n);\nCOMMIT;\n";

const RunCase kRunCases[] = {
    {"no_arguments", {}, "", "lossless-explain: no FILE given\n" + kHint, 2},
    {"unknown_option",
     {"--frobnicate", "@/in.txt"},
     "",
     "lossless-explain: unknown option '--frobnicate'\n" + kHint,
     2},
    {"bad_step_count",
     {"--max-steps", "many", "@/in.txt"},
     "",
     "lossless-explain: invalid number 'many' for --max-steps\n" + kHint,
     2},
    {"wrong_call_with_status",
     {"--status", "--format=pdf", "@/in.txt"},
     "",
     "lossless-explain: invalid format 'pdf' for --format (choose text, html, json, latex, "
     "input or sql)\n" +
         kHint,
     2},
    {"help", {"--help", "--frobnicate"}, kUsage, "", 0},
    // The messages about the command line come in the language it asks for, wherever it asks.
    {"hungarian_message",
     {"--frobnicate", "--lang", "hu"},
     "",
     "lossless-explain: ismeretlen kapcsoló: '--frobnicate'\n"
     "Bővebben: 'lossless-explain --help'.\n",
     2},
    {"version", {"--version"}, "lossless-explain " LOSSLESS_VERSION "\n", "", 0},
    {"missing_input",
     {"@/missing.txt"},
     "",
     "lossless-explain: cannot open '@/missing.txt': No such file or directory\n",
     1},
    {"missing_input_with_status",
     {"--status", "@/missing.txt"},
     "",
     "lossless-explain: cannot open '@/missing.txt': No such file or directory\n",
     2},
    {"input_is_a_folder", {"@"}, "", "lossless-explain: cannot open '@': Is a directory\n", 1},
    {"output_cannot_be_written",
     {"@/in.txt"},
     "",
     "lossless-explain: cannot write the explanation of '@/in.txt': No space left on device\n",
     1,
     "/dev/full"},
    {"json_output_cannot_be_written",
     {"--format", "json", "@/in.txt"},
     "",
     "lossless-explain: cannot write the explanation of '@/in.txt': No space left on device\n",
     1,
     "/dev/full"},
    {"standard_input",
     {"--summary", "-"},
     kHeader + "-\tlossy\tlossy\t0\tno\tBCNF\n",
     "",
     0,
     "",
     "lossy.txt"},
    {"input_format_of_the_reading",
     {"--format", "input", "-"},
     "A,B\nC,D\n\nA->C\n",
     "",
     0,
     "",
     "lossy.txt"},
    {"input_format_of_a_design",
     {"--normalize=bcnf", "--format=input", "@/in.txt"},
     "B,C\nA,B\n\nB->C\n",
     "",
     0},
    {"input_format_of_an_undecided_design",
     {"--normalize", "bcnf", "--format", "input", "--max-work", "1", "--status", "@/in.txt"},
     "",
     "lossless-explain: no input format for '@/in.txt': the design was not decided within the "
     "work bound (--max-work raises it)\n",
     2},
    {"standard_input_twice_is_read_once",
     {"--summary", "--status", "-", "-"},
     // The second read of standard input is empty, which its warning points out.
     kHeader + "-\tlossless\tlossless\t0\tyes\tBCNF\n-\tlossy\tlossy\t1\tyes\t-\n",
     "",
     1,
     "",
     "in.txt"},
    // --fds: a profiler's dependencies added to schemas that stand alone; what cannot be
    // read is told with its line, and nothing is explained.
    {"profiled_dependencies",
     {"--summary", "--fds", "@/fds.txt", "-"},
     kHeader + "-\tlossless\tlossless\t1\tno\tBCNF\n",
     "",
     0,
     "",
     "schemas.txt"},
    {"profiled_line_unreadable",
     {"--fds", "@/bad_fds.txt", "@/schemas.txt"},
     "",
     "lossless-explain: @/bad_fds.txt, line 2 (--fds): a line that is not [A B] -> C\n",
     1},
    {"profiled_format_unknown",
     {"--status", "--fds=@/schemas.txt", "@/schemas.txt"},
     "",
     "lossless-explain: @/schemas.txt, line 1 (--fds): unknown format: not a Metanome result file, "
     "a "
     "Desbordante listing, an FDTool FD_Info file, or dependencies written as in the input "
     "(X->Y)\n",
     2},
    {"profiled_file_missing",
     {"--fds", "@/missing.txt", "@/schemas.txt"},
     "",
     "lossless-explain: cannot open '@/missing.txt' (--fds): No such file or directory\n",
     1},
    {"profiled_and_input_both_standard_input",
     {"--fds", "-", "-"},
     "",
     "lossless-explain: '--fds -' and FILE '-' cannot both read standard input\n" + kHint,
     2},
    // SQL: the tables of the decomposition, named as asked; DDL read back with --schema, and
    // what cannot be read told with its line.
    {"sql_with_table_names",
     {"--format", "sql", "--table-names", "Pairs,Bees", "@/in.txt"},
     kPairsSql,
     "",
     0},
    {"sql_named_by_the_files_labels", {"--format", "sql", "@/labelled.txt"}, kPairsSql, "", 0},
    // With rows: the original table created and filled, the design filled from it, the join
    // counted beside it; the key with rows is a, UNIQUE (b, c) the other.
    {"sql_with_rows",
     {"--data", "@/t.csv", "--normalize", "3nf", "--format", "sql"},
     "-- The tables of a decomposition, for SQLite.\nPRAGMA foreign_keys = ON;\nBEGIN;\n"
     "CREATE TABLE \"t\" (\n  \"a\" TEXT,\n  \"b\" TEXT,\n  \"c\" TEXT\n);\n"
     "INSERT INTO \"t\" (\"a\", \"b\", \"c\") VALUES ('1', 'x', 'p');\n"
     "INSERT INTO \"t\" (\"a\", \"b\", \"c\") VALUES ('2', 'x', 'q');\n"
     "INSERT INTO \"t\" (\"a\", \"b\", \"c\") VALUES ('3', 'y', 'p');\n"
     "CREATE TABLE \"a\" (\n  \"a\" TEXT NOT NULL,\n  \"b\" TEXT NOT NULL,\n"
     "  \"c\" TEXT NOT NULL,\n  PRIMARY KEY (\"a\"),\n  UNIQUE (\"b\", \"c\")\n);\n"
     "INSERT INTO \"a\" (\"a\", \"b\", \"c\") SELECT DISTINCT \"a\", \"b\", \"c\" FROM \"t\";\n"
     "COMMIT;\nSELECT\n"
     "  (SELECT COUNT(*) FROM (SELECT DISTINCT * FROM \"t\") AS o) AS \"distinct rows\",\n"
     "  (SELECT COUNT(*) FROM \"a\") AS \"join rows\",\n"
     "  (SELECT COUNT(*) FROM (SELECT \"a\".\"a\", \"a\".\"b\", \"a\".\"c\" FROM \"a\" EXCEPT "
     "SELECT \"a\", \"b\", \"c\" FROM \"t\") AS s) AS \"spurious rows\";\n",
     "",
     0},
    {"sql_table_names_too_few",
     {"--format", "sql", "--table-names", "Pairs", "@/in.txt"},
     "",
     "lossless-explain: no SQL for '@/in.txt': --table-names gives 1 names for 2 tables\n",
     1},
    {"sql_names_one_to_sqlite",
     {"--format", "sql", "--table-names", "T,t", "@/in.txt"},
     "",
     "lossless-explain: no SQL for '@/in.txt': two tables would have one name: 'T' and 't' are "
     "one name to SQLite (it does not tell upper from lower case in names)\n",
     1},
    {"schema_read_back",
     {"--schema", "@/tables.sql", "--format", "input"},
     "A,B\nB,C\n\nB->C\n",
     "",
     0},
    {"schema_unreadable",
     {"--schema", "@/bad.sql"},
     "",
     "lossless-explain: @/bad.sql, line 3 (--schema): a second PRIMARY KEY in one table\n",
     1},
    // Rows multiplying past --max-work: neither lossless nor lossy, so status 2.
    {"undecided_with_status",
     {"--summary", "--status", "--lenient", "--max-work", "10000", "-"},
     "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-meant\tnormal-form-meant\n"
     "-\tlossy\tundecided\t3\tyes\t4NF\n",
     "",
     2,
     "",
     "rows.txt"},
};

// Joins the scratch folder with one RunCase per test, so each case runs in files written afresh.
class ExplainRunTest : public ScratchTest, public ::testing::WithParamInterface<RunCase> {};

// Puts the scratch folder's path in place of each "@", wherever it stands, so a case cannot hold a
// literal "@".
std::string withScratch(std::string text, const std::string& scratch) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    text.replace(at, 1, scratch);
    // Leaves at on the last inserted character, and the loop searches from the one after it. With
    // "/t/x" for "@/in.txt", at goes from 0 to 3 and the search resumes at 4, so an "@" within the
    // folder's own path is not replaced again.
    at += scratch.size() - 1;
  }
  return text;
}

// Every case gets all the files, whichever it uses, so a change to one of them can affect several
// rows of kRunCases.
TEST_P(ExplainRunTest, TellsTheUser) {
  const RunCase& test = GetParam();
  // The schemas share B, and B->C lets the first row gain C: lossless.
  writeFile(scratch_ / "in.txt", "A,B\nB,C\n\nB->C\n");
  // The two schemas share no name, so no pair of rows ever agrees on A and A->C cannot act: lossy.
  writeFile(scratch_ / "lossy.txt", "A,B\nC,D\n\nA->C\n");
  // Schemas with no dependencies, for the --fds cases to add some. Given as the --fds file itself,
  // it is refused as an unknown format, since its first line is no dependency.
  writeFile(scratch_ / "schemas.txt", "A,B\nB,C\n");
  // Cx is in neither schema of schemas.txt; the expected summary row has one warning and is not
  // dependency preserving.
  writeFile(scratch_ / "fds.txt", "[B] -> C\n[C] -> Cx\n");
  writeFile(scratch_ / "bad_fds.txt", "[B] -> C\n[B -> C\n");
  // Column a differs in every row, so it is a key alone. Neither b (x, x, y) nor c (p, q, p) is,
  // but the pairs xp, xq and yp all differ, which gives the second key.
  writeFile(scratch_ / "t.csv", "a,b,c\n1,x,p\n2,x,q\n3,y,p\n");
  // The same problem as in.txt with the names in the file, so it must give the very SQL that
  // --table-names Pairs,Bees gives.
  writeFile(scratch_ / "labelled.txt", "Pairs(A, B)\nBees(B, C)\n\nB -> C\n");
  // Tries the reader on letter case and comments: b in the second table is the B of the first, and
  // the apostrophe in "B's C" must not open a string. The primary key of BEES becomes B->C; that
  // of pairs covers its whole table and adds no dependency.
  writeFile(scratch_ / "tables.sql",
            "create table pairs (A, B, primary key (a, b));\n-- B's C\ncreate table BEES (b "
            "text primary key, C int);\n");
  writeFile(scratch_ / "bad.sql", "CREATE TABLE t (\n  a PRIMARY KEY,\n  b PRIMARY KEY\n);\n");
  // Three independent multivalued dependencies on K make the chase combine the values of A, B and
  // C, so a bound of 10000 is used up before it ends. The strict reading still gets a verdict, so
  // the row shows lossy beside undecided.
  writeFile(scratch_ / "rows.txt", "K,A\nK,B\nK,C\nX\n\nK->>A\nK->>B\nK->>C\n");
  std::vector<std::string> arguments;
  for (const auto& argument : test.arguments)
    arguments.push_back(withScratch(argument, test::utf8String(scratch_)));
  // An empty stdinFile has to stay an empty path: joined to scratch_ it would name the folder
  // itself.
  std::string stdinPath = *test.stdinFile ? (scratch_ / test.stdinFile).string() : "";
  // Standard output, standard error and status are then checked with EXPECT, so one failing run
  // reports all that differ.
  RunResult result = run(LOSSLESS_EXPLAIN_EXE, arguments, test.stdoutPath, stdinPath);
  EXPECT_EQ(result.status, test.status);
  // Compared as written, with no "@" filled in. The cases whose output names a file read standard
  // input, which is shown as "-".
  EXPECT_EQ(result.out, test.out);
  std::string err = withScratch(test.err, test::utf8String(scratch_));
  // Windows has no full device: the tests stand in a handle that cannot be
  // written at all, so the system gives another reason.
  const std::string_view full = "No space left on device";
  // The search comes first because replace() throws when given npos. Just the two /dev/full cases
  // hold these words; every other message is compared unchanged.
  if (test::onWindows() && err.find(full) != std::string::npos) {
    err.replace(err.find(full), full.size(), "Bad file descriptor");
  }
  EXPECT_EQ(result.err, err);
}

// The lambda names each test after its case, as in Runs/ExplainRunTest.TellsTheUser/help, so one
// case can be picked with a filter. The default would be its position, which shifts when a case is
// inserted.
INSTANTIATE_TEST_SUITE_P(Runs, ExplainRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Large inputs: everything from "Starting tableau" on, where the output
// differs from a small one.
struct LargeCase {
  const char* name;
  std::string input;
  // Compared up to the very end of the output, so text added after the verdict fails the test as
  // well.
  std::string tail;
};

// Keeps a failure readable: the inputs here run to more than a thousand lines.
void PrintTo(const LargeCase& test, std::ostream* os) { *os << test.name; }

// "A1\nA2\n..." up to count.
std::string lines(std::size_t count, std::string_view prefix) {
  // Each line is a schema with one name that no other line has, so n lines make a tableau of n
  // rows and n columns. The overload further down that takes a text does the reverse and splits
  // it.
  std::string text;
  for (std::size_t i = 1; i <= count; ++i) text += std::string(prefix) + std::to_string(i) + "\n";
  return text;
}

// Adds line as it is, so the caller supplies the line break.
std::string repeated(std::size_t count, std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

// 65 is one past the limit of 64. The starting and the final tableau are left out with the same
// words, so the first case uses this twice.
const std::string kNotShown =
    "  Not shown: the tableau has 65 rows and 65 columns; tableaux are shown up to 64 rows and 64\n"
    "  columns.\n";

// The first case has 65 x (65 + 65) x 1 = 8450, far below the narration bound, so its chase is
// told. A1->A2 changes nothing because no two rows agree on A1. In the second, 1000 copies of ->C1
// would make exactly 20000000, which is not more than the bound; the 1001st tips it over. The line
// breaks in the expected text are part of what is checked.
const LargeCase kLargeCases[] = {
    // One row too many to print, but small enough to narrate; a dependency that changes
    // nothing keeps the file free of warnings.
    {"too_big_to_print", lines(65, "A") + "\nA1->A2\n",
     "Starting tableau\n" + kNotShown +
         "\nThe chase\n"
         "  Pass 1 changed nothing, so the chase stops.\n"
         "\nFinal tableau\n" +
         kNotShown +
         "\nVerdict: not lossless (nem vesztes\xC3\xA9gmentes)\n"
         "  No row of the final tableau has a distinguished symbol in every attribute column. "
         "Read as a\n"
         "  relation instance, each distinct symbol a distinct value, the final tableau is a "
         "counterexample:\n"
         "  - it satisfies every dependency: the chase stopped because no dependency could "
         "change it;\n"
         "  - its projection on each schema holds that schema's part of a1 a2 ... a65 (row Ri "
         "still holds it\n"
         "    for schema Ri), so the join of the projections holds the tuple a1 a2 ... a65;\n"
         "  - the instance itself does not hold a1 a2 ... a65.\n"
         "  So the join of the projections can hold a tuple the relation never had: the "
         "decomposition loses\n"
         "  information.\n"
         "  The instance: 65 rows. Not shown: the tableau has 65 rows and 65 columns; tableaux "
         "are shown up to\n"
         "  64 rows and 64 columns.\n"},
    // 100 x (100 + 100) x 1001 is just over the narration bound.
    {"too_big_to_narrate", lines(100, "C") + "\n" + repeated(1001, "->C1\n"),
     "Starting tableau\n"
     "  Not shown: the tableau has 100 rows and 100 columns; tableaux are shown up to 64 rows "
     "and 64\n"
     "  columns.\n"
     "\nThe chase\n"
     "  Not narrated: rows x (rows + columns) x right-hand names = 20020000 is more than "
     "20000000, the\n"
     "  most this tool narrates. The verdict below is the one lossless gives.\n"
     "\nVerdict: not lossless (nem vesztes\xC3\xA9gmentes)\n"
     "  The chase ends with no row distinguished in every attribute column. So some relation "
     "that\n"
     "  satisfies every dependency has projections whose join holds a tuple the relation does "
     "not: the\n"
     "  decomposition loses information.\n"},
};

// Separate from ExplainRunTest because a LargeCase is checked on the end of its output, not on the
// whole.
class ExplainLargeTest : public ScratchTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(ExplainLargeTest, LeavesOutWhatIsTooBig) {
  writeFile(scratch_ / "in.txt", GetParam().input);
  // Limits the explanation to the join, so that the verdict is the last part and the tail can be
  // compared to the end.
  RunResult result = run(LOSSLESS_EXPLAIN_EXE, {"--checks=join", (scratch_ / "in.txt").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  std::size_t start = result.out.find("Starting tableau\n");
  // Has to stop the test here, since substr() throws when start is npos.
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(result.out.substr(start), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ExplainLargeTest, ::testing::ValuesIn(kLargeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Splits a text at its line breaks, which are dropped. Empty lines are kept, and a break at the
// end opens no further line: "a\n\nb\n" gives a, an empty string and b. An empty text gives no
// lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // On a last line without a break, end is npos; the length is then huge and substr() cuts it to
    // what is left.
    result.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return result;
}

using ExplainVerdictTest = ScratchTest;

// Every sample input through lossless and through lossless-explain in each of
// its forms: the verdicts must be the ones lossless writes.
TEST_F(ExplainVerdictTest, SameAsLosslessOnEverySampleInput) {
  std::vector<std::string> inputs;
  // Each folder is paired with the extension of its inputs, so expected outputs and other files
  // beside them are passed over.
  for (auto [folder, extension] :
       {std::pair{LOSSLESS_CASES_DIR, ".in"}, std::pair{LOSSLESS_EXAMPLES_DIR, ".txt"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == extension) inputs.push_back(entry.path().string());
    }
  }
  // With no inputs the loop below would check nothing and pass.
  ASSERT_FALSE(inputs.empty());
  // A directory is listed in no set order; sorting makes the runs and their failures come in the
  // same order everywhere.
  std::sort(inputs.begin(), inputs.end());
  // One run for all files, its arguments built in place by a lambda called at once. --strict is
  // needed because lossless takes a file literally: a space after a comma changes the name, as the
  // strict_reading case further down shows.
  RunResult summary = run(LOSSLESS_EXPLAIN_EXE, [&] {
    std::vector<std::string> arguments{"--strict", "--summary"};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    return arguments;
  }());
  ASSERT_EQ(summary.status, 0) << summary.err;
  std::vector<std::string> summaryLines = lines(summary.out);
  // The header comes first, so the row of inputs[i] is summaryLines[i + 1].
  ASSERT_EQ(summaryLines.size(), inputs.size() + 1);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string& input = inputs[i];
    SCOPED_TRACE(input);
    std::filesystem::path report = scratch_ / "report.txt";
    RunResult tool = run(LOSSLESS_EXE, {input, report.string()});
    ASSERT_EQ(tool.status, 0) << tool.err;
    // The report is lossless's own account and the measure for all the forms below. Its verdict is
    // the word it ends with.
    std::string written = readFile(report);
    bool lossy = written.ends_with(kLossyWord);
    // A report ending in neither word would otherwise pass for lossless.
    ASSERT_TRUE(lossy || written.ends_with(kLosslessWord));

    RunResult text = run(LOSSLESS_EXPLAIN_EXE, {"--strict", input});
    ASSERT_EQ(text.status, 0) << text.err;
    // The line breaks on both sides make this match a whole line, so the verdict cannot be found
    // inside the other one or within a sentence.
    std::string verdict = "\nVerdict: " + verdictWords(!lossy) + "\n";
    EXPECT_NE(text.out.find(verdict), std::string::npos);
    // The opposite verdict must be absent too, or a text stating both would pass.
    EXPECT_EQ(text.out.find("\nVerdict: " + verdictWords(lossy) + "\n"), std::string::npos);

    RunResult json = run(LOSSLESS_EXPLAIN_EXE, {"--strict", "--format", "json", input});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out).at("verdict"), lossy ? "lossy" : "lossless");
    // The tab after the word closes the column, so this checks the file name and the first
    // verdict, the strict one, in full.
    EXPECT_TRUE(summaryLines[i + 1].starts_with(input + (lossy ? "\tlossy\t" : "\tlossless\t")))
        << summaryLines[i + 1];
  }
}

// Three files at once: a summary line each, a JSON line each, and the exit
// status of --status as grep gives it.
TEST_F(ExplainVerdictTest, ExplainsSeveralFiles) {
  std::string lossless = (scratch_ / "lossless.txt").string();
  std::string lossy = (scratch_ / "lossy.txt").string();
  std::string chain = (scratch_ / "chain.txt").string();
  std::string missing = (scratch_ / "missing.txt").string();
  writeFile(lossless, "A,B\nB,C\n\nB->C\n");
  writeFile(lossy, "A,B\nC,D\n\nA->C\n");
  // C->D stands before B->C on purpose. In file order, the first pass gives row 2 its D and then
  // row 1 its C; row 1 gets D in a second pass, when C->D is tried again. A chase that made one
  // pass would call this lossy.
  writeFile(chain, "A,B\nB,C\nC,D\n\nC->D\nB->C\n");

  RunResult summary = run(LOSSLESS_EXPLAIN_EXE, {"--summary", lossless, lossy, chain});
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.out, std::string(summaryHeader()) + lossless +
                             "\tlossless\tlossless\t0\tyes\tBCNF\n" + lossy +
                             "\tlossy\tlossy\t0\tno\tBCNF\n" + chain +
                             "\tlossless\tlossless\t0\tyes\tBCNF\n");

  // Each file gives one JSON object on a line of its own, in the order of the arguments, so the
  // output is parsed line by line and not as one document. The status is 0 despite the lossy file,
  // because --status is not given.
  RunResult json = run(LOSSLESS_EXPLAIN_EXE, {"--format=json", lossless, lossy, chain});
  EXPECT_EQ(json.status, 0) << json.err;
  std::vector<std::string> objects = lines(json.out);
  ASSERT_EQ(objects.size(), 3u);
  // The pointers stay valid because the strings they come from live to the end of the test and are
  // not changed.
  const char* expected[][2] = {
      {lossless.c_str(), "lossless"}, {lossy.c_str(), "lossy"}, {chain.c_str(), "lossless"}};
  for (std::size_t i = 0; i < 3; ++i) {
    nlohmann::json object = nlohmann::json::parse(objects[i]);
    EXPECT_EQ(object.at("file"), expected[i][0]);
    EXPECT_EQ(object.at("verdict"), expected[i][1]);
  }

  struct StatusCase {
    std::vector<std::string> files;
    int status;
    // The same files without --status, where a lossy file is no failure and an unreadable one
    // gives 1.
    int statusWithoutOption;
  };
  // The worst file decides, wherever it stands: 2 for one that cannot be read, then 1 for a lossy
  // one. In the last row a lossless file comes after the missing one, and the status stays 2.
  const StatusCase statusCases[] = {
      {{lossless, chain}, 0, 0},
      {{lossless, lossy, chain}, 1, 0},
      {{lossy, missing, lossless}, 2, 1},
  };
  for (const auto& [files, status, statusWithoutOption] : statusCases) {
    // --status has to stay second, since it is erased by position below.
    std::vector<std::string> arguments{"--summary", "--status"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    RunResult withStatus = run(LOSSLESS_EXPLAIN_EXE, arguments);
    EXPECT_EQ(withStatus.status, status) << withStatus.out;
    // The other files are still explained after one that cannot be read, which has a row of
    // its own: the rows match the files.
    std::vector<std::string> rows = lines(withStatus.out);
    ASSERT_EQ(rows.size(), 1 + files.size());
    // The missing file is the second argument of the one case with status 2, so its row is
    // rows[2], after the header and the first file.
    if (status == 2) {
      EXPECT_EQ(rows[2], missing + "\terror\tNo such file or directory");
    }
    // Takes out --status and leaves the rest, so the second run differs in that option alone.
    arguments.erase(arguments.begin() + 1);
    EXPECT_EQ(run(LOSSLESS_EXPLAIN_EXE, arguments).status, statusWithoutOption);
  }
}

// lossless-explain --format input writes a file that lossless reads: the designed
// decomposition (lossless, so the report says so), or the reading explained, which with
// --lenient is the file cleaned of its slips.
TEST_F(ExplainVerdictTest, InputFormatIsReadByLossless) {
  struct Case {
    const char* name;
    const char* input;
    std::vector<std::string> options;
    // The exact text lossless-explain must write, which is then the input for lossless.
    const char* written;
    // What lossless says of the written file, not of the original input.
    bool lossless;
  };
  // In bcnf, zip->city has a left side that is no key, so zip,city is split off and street,zip
  // remains. In 3nf_with_a_key, the key of A, B, C, D is A,C; neither A,B nor C,D holds it, so a
  // third schema is added, without which the join would be lossy. In the next case x is in no
  // schema, and A->x with x->B shrinks to A->B. The last two read one text: strictly, " B" and "B"
  // are two names and the result is lossy; leniently the spaces go.
  const Case cases[] = {
      {"bcnf",
       "street,zip\ncity,zip\n\ncity,street->zip\nzip->city\n",
       {"--normalize", "bcnf"},
       "zip,city\nstreet,zip\n\ncity,street->zip\nzip->city\n",
       true},
      {"3nf_with_a_key",
       "A,B\nC,D\n\nA->B\nC->D\n",
       {"--normalize", "3nf"},
       "A,B\nC,D\nA,C\n\nA->B\nC->D\n",
       true},
      {"3nf_without_names_only_dependencies_use",
       "A,B\nA,C\n\nA->x\nx->B\n",
       {"--normalize", "3nf"},
       "A,B\nA,C\n\nA->B\n",
       true},
      {"strict_reading", "A, B\nB, C\n\nB -> C\n", {"--strict"}, "A, B\nB, C\n\nB -> C\n", false},
      {"lenient_reading", "A, B\nB, C\n\nB -> C\n", {"--lenient"}, "A,B\nB,C\n\nB->C\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path input = scratch_ / "hw.txt", designed = scratch_ / "hw-designed.txt";
    std::filesystem::path report = scratch_ / "report.txt";
    writeFile(input, c.input);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--format", "input", input.string()});
    // Standard output goes straight into the file, so lossless reads the same bytes the program
    // wrote.
    RunResult explained = run(LOSSLESS_EXPLAIN_EXE, arguments, designed.string());
    ASSERT_EQ(explained.status, 0) << explained.err;
    // Stops here on a difference, as the report check below builds on c.written.
    ASSERT_EQ(readFile(designed), c.written);
    RunResult tool = run(LOSSLESS_EXE, {designed.string(), report.string()});
    ASSERT_EQ(tool.status, 0) << tool.err;
    std::string echo;
    // The report repeats its input in the form encodeText gives it, so the expected echo is made
    // with the same function. After it come a line break and the verdict word, and nothing else.
    encodeText(c.written, echo);
    EXPECT_EQ(readFile(report),
              echo + "\r\n" + std::string(c.lossless ? kLosslessWord : kLossyWord));
  }
}

// --closure in every form, for a file with no schemas; a name the file lacks is left out.
TEST_F(ExplainVerdictTest, ClosureWithoutSchemas) {
  std::filesystem::path input = scratch_ / "dependencies.txt";
  // The blank first line ends an empty list of schemas, so every name comes from the dependencies:
  // A, B, Q, C and D. Z is in none of them.
  writeFile(input, "\nA->B\nB,Q->C\nQ->D\n");
  const std::vector<std::string> base{"--checks=join", "--closure", "A,Q,Z", input.string()};
  // A round tests the left sides against the set as it stood when the round began. From {A,Q}, D1
  // adds B and D3 adds D in round 1; D2 needs B and Q, and B arrived during that round, so C waits
  // for round 2. The result lists names in the order they were added, hence A,Q,B,D,C.
  RunResult text = run(LOSSLESS_EXPLAIN_EXE, base);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(
                "\nClosure of {A,Q,Z}\n"
                "  X\u207A holds every name X determines: it starts as X, and round after round "
                "each dependency whose left\n"
                "  side it holds adds its right-hand names, until a round adds nothing. "
                "Names that only dependencies\n"
                "  use count too.\n"
                "  Not a name of this file, left out: Z.\n"
                "  - Round 1: D1 A -> B adds B.\n"
                "  - Round 1: D3 Q -> D adds D.\n"
                "  - Round 2: D2 B,Q -> C adds C.\n"
                "  Nothing more changes: {A,Q}\u207A = {A,Q,B,D,C}.\n"),
            std::string::npos)
      << text.out;
  // The option goes in front of the same arguments, so the three runs differ in their format
  // alone.
  std::vector<std::string> html = base;
  html.insert(html.begin(), {"--format", "html"});
  RunResult page = run(LOSSLESS_EXPLAIN_EXE, html);
  // The arrow's ">" must come out escaped in HTML.
  EXPECT_NE(page.out.find("<li>Round 2: D2 B,Q -&gt; C adds C.</li>"), std::string::npos);
  std::vector<std::string> json = base;
  json.insert(json.begin(), {"--format", "json"});
  RunResult object = run(LOSSLESS_EXPLAIN_EXE, json);
  // The steps match the text: dependency gives the number after D, and round tells when it acted.
  // Z is kept in "of", which repeats the question, and listed again under "unknown".
  EXPECT_EQ(nlohmann::json::parse(object.out).at("closure"),
            nlohmann::json::parse(
                R"({"closure":["A","Q","B","D","C"],"key":false,"of":["A","Q","Z"],"steps":[)"
                R"({"added":["B"],"dependency":1,"lhs":["A"],"rhs":["B"],"round":1},)"
                R"({"added":["D"],"dependency":3,"lhs":["Q"],"rhs":["D"],"round":1},)"
                R"({"added":["C"],"dependency":2,"lhs":["B","Q"],"rhs":["C"],"round":2}],)"
                R"("superkey":false,"unknown":["Z"]})"));
}

}  // namespace
}  // namespace lossless::testing

namespace lossless::testing {
namespace {

// --output-dir: one document per file, named after the file; two files of one name refuse the
// run before anything is written.
TEST_F(ExplainVerdictTest, OneDocumentPerFileInAFolder) {
  // Two folders, so that two inputs can share the file name in.txt.
  std::filesystem::create_directories(scratch_ / "a");
  std::filesystem::create_directories(scratch_ / "b");
  const std::string first = (scratch_ / "a" / "in.txt").string();
  const std::string other = (scratch_ / "c.txt").string();
  const std::string same = (scratch_ / "b" / "in.txt").string();
  writeFile(first, "A,B\nB,C\n\nB->C\n");
  writeFile(other, "A,B\nC,D\n\nA->C\n");
  writeFile(same, "A\n\n");
  // Not created here: the refused run must leave it missing, and the run after it has to make it.
  const std::string out = (scratch_ / "pages").string();
  // a/in.txt and b/in.txt would both become in.html, the folder part being dropped. c.txt has no
  // such clash, yet it is not written either.
  RunResult refused =
      run(LOSSLESS_EXPLAIN_EXE, {"--format", "html", "--output-dir", out, first, other, same});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "lossless-explain: '" + first + "' and '" + same +
                             "' would both be explained in '" + out +
                             "/in.html'\nlossless-explain: nothing written\n");
  // The names are compared before the folder is made, so a refusal leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(out));

  RunResult result =
      run(LOSSLESS_EXPLAIN_EXE, {"--format", "html", "--output-dir", out, first, other});
  EXPECT_EQ(result.status, 0) << result.err;
  // Each document must equal what a run on that file alone prints, so explaining several files at
  // once lets nothing of one slip into another.
  EXPECT_EQ(readFile(out + "/in.html"), run(LOSSLESS_EXPLAIN_EXE, {"--format=html", first}).out);
  EXPECT_EQ(readFile(out + "/c.html"), run(LOSSLESS_EXPLAIN_EXE, {"--format=html", other}).out);

  // The folder exists by now, which must not be an error. The extension follows the format, so
  // c.tex is written beside c.html.
  RunResult latex = run(LOSSLESS_EXPLAIN_EXE, {"--format=latex", "--output-dir=" + out, other});
  EXPECT_EQ(latex.status, 0) << latex.err;
  EXPECT_TRUE(readFile(out + "/c.tex").starts_with("\\documentclass"));
}

}  // namespace
}  // namespace lossless::testing
