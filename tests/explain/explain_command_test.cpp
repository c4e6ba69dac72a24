// lossless-explain as a user meets it: its options, its messages and exit
// statuses, what it leaves out for large inputs, and its verdict, which must
// be the one lossless writes for every sample input.
#include "explain/explain_command.hpp"

#include <optional>

#include "explain/program_run.hpp"
#include "report/report_writer.hpp"

namespace lossless::testing {
namespace {

// One command line and what parseExplainOptions must return for it. The arguments are views, so
// they may only point at text that outlives the table, as string literals do. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct OptionsCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::optional<ExplainOptions> expected;  // nullopt: a wrong call
};

// GoogleTest finds this overload by the type's namespace and uses it wherever it prints the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const OptionsCase& test, std::ostream* os) { *os << test.name; }

// The default arguments are what the parser must fill in when an option is absent: the row
// input_only expects text format and 200 steps from "in.txt" alone.
ExplainOptions options(std::string input, ExplainFormat format = ExplainFormat::kText,
                       std::size_t maxSteps = 200) {
  // The values go by position, so they must follow the order of the fields in ExplainOptions.
  return {false, format, maxSteps, std::move(input)};
}

// The other fields keep their defaults, so the row help_anywhere expects the input before --help
// and the unknown option after it to leave no mark on the result.
ExplainOptions helpOnly() {
  ExplainOptions help;
  help.help = true;
  return help;
}

const OptionsCase kOptionsCases[] = {
    {"input_only", {"in.txt"}, options("in.txt")},
    {"format_html", {"--format", "html", "in"}, options("in", ExplainFormat::kHtml)},
    {"format_joined", {"--format=html", "in"}, options("in", ExplainFormat::kHtml)},
    {"format_text_after_input", {"in", "--format", "text"}, options("in")},
    {"max_steps_zero", {"--max-steps", "0", "in"}, options("in", ExplainFormat::kText, 0)},
    {"max_steps_joined", {"--max-steps=17", "in"}, options("in", ExplainFormat::kText, 17)},
    {"last_value_wins",
     {"--max-steps=1", "in", "--max-steps", "2"},
     options("in", ExplainFormat::kText, 2)},
    {"input_after_double_dash", {"--", "--format"}, options("--format")},
    {"lone_dash_is_a_file", {"-"}, options("-")},
    {"help_anywhere", {"in", "--help", "--bogus"}, helpOnly()},
    {"no_input", {}, std::nullopt},
    {"two_inputs", {"a", "b"}, std::nullopt},
    {"unknown_format", {"--format", "pdf", "in"}, std::nullopt},
    {"format_without_value", {"in", "--format"}, std::nullopt},
    {"negative_steps", {"--max-steps", "-1", "in"}, std::nullopt},
    {"steps_with_junk", {"--max-steps", "1x", "in"}, std::nullopt},
    {"steps_empty", {"--max-steps=", "in"}, std::nullopt},
    {"steps_too_big", {"--max-steps", "99999999999999999999999", "in"}, std::nullopt},
    {"unknown_long_option", {"--verbose", "in"}, std::nullopt},
    {"unknown_short_option", {"-x", "in"}, std::nullopt},
    {"help_with_value", {"--help=yes", "in"}, std::nullopt},
};

class ExplainOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Two empty optionals compare equal and an empty one never equals a filled one, so a wrong call
// passes only if the parser returns nothing at all.
TEST_P(ExplainOptionsTest, Parses) {
  EXPECT_EQ(parseExplainOptions(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ExplainOptionsTest, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Whole standard output, standard error and status of a run; "@" in an
// argument stands for the scratch folder, which holds in.txt.
struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  // Empty in all rows but output_cannot_be_written, which names /dev/full, the Linux device on
  // which writes fail as on a full disk.
  const char* stdoutPath;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const RunCase& test, std::ostream* os) { *os << test.name; }

// Taken from the program itself, so the rows check on which stream the usage appears, not its
// wording. It must stay above kRunCases, which copies it while the file's globals are initialized
// in order.
const std::string kUsage(explainUsage());

// Status 2 marks a wrong call and puts the usage on standard error; status 1 marks a file that
// can't be read or written; asking for help is a success, with the usage on standard output.
const RunCase kRunCases[] = {
    {"no_arguments", {}, "", 2, "", kUsage},
    {"unknown_option", {"--frobnicate", "@/in.txt"}, "", 2, "", kUsage},
    {"bad_step_count", {"--max-steps", "many", "@/in.txt"}, "", 2, "", kUsage},
    {"help", {"--help"}, "", 0, kUsage, ""},
    {"missing_input", {"@/missing.txt"}, "", 1, "", "A fajl nem letezik!\n"},
    {"input_is_a_folder", {"@"}, "", 1, "", "A fajl nem letezik!\n"},
    {"output_cannot_be_written", {"@/in.txt"}, "/dev/full", 1, "", "Kimeneti fajl hiba!\n"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class ExplainRunTest : public ScratchTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ExplainRunTest, TellsTheUser) {
  writeFile(scratch_ / "in.txt", "A,B\nB,C\n\nB->C\n");
  std::vector<std::string> arguments = GetParam().arguments;
  for (auto& argument : arguments) {
    // Only a leading "@" is replaced: "@/in.txt" becomes the file's full path, and "@" alone
    // becomes the folder itself, which input_is_a_folder passes as its input.
    if (argument.starts_with("@")) argument.replace(0, 1, scratch_.string());
  }
  RunResult result = run(LOSSLESS_EXPLAIN_EXE, arguments, GetParam().stdoutPath);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExplainRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Large inputs: everything from "Starting tableau" on, where the output
// differs from a small one.
struct LargeCase {
  const char* name;
  std::string input;
  std::string tail;
};

void PrintTo(const LargeCase& test, std::ostream* os) { *os << test.name; }

// "A1\nA2\n..." up to count.
std::string lines(std::size_t count, std::string_view prefix) {
  std::string text;
  for (std::size_t i = 1; i <= count; ++i) text += std::string(prefix) + std::to_string(i) + "\n";
  return text;
}

// The copies are not merged when the tool counts right-hand names: 1001 times "->C1" counts as
// 1001.
std::string repeated(std::size_t count, std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

// The line breaks belong to the expected text. The verdict of too_big_to_print spells the same
// sentence out again, because there it follows other words and wraps elsewhere.
const std::string kNotShown =
    "  Not shown: the tableau has 65 rows and 65 columns; tableaux are shown up to 64 rows and 64\n"
    "  columns.\n";

// The "\n" added after lines() is the empty line that ends the schemas. With 65 one-name schemas
// and no dependencies the narration product is 65 x 130 x 0 = 0, so only printing is refused. In
// the second case 1000 dependencies would give exactly 20000000, which is not over the bound; the
// 1001st gives 20020000. They equate column C1 alone, so no row becomes distinguished throughout.
const LargeCase kLargeCases[] = {
    // One row too many to print, but small enough to narrate.
    {"too_big_to_print", lines(65, "A") + "\n",
     "Starting tableau\n" + kNotShown +
         "\nThe chase\n"
         "  Pass 1 changed nothing, so the chase stops.\n"
         "\nFinal tableau\n" +
         kNotShown +
         "\nVerdict: not lossless (nem vesztes\xE9gmentes)\n"
         "  No row of the final tableau has a distinguished symbol in every attribute column. "
         "Read as a\n"
         "  relation instance, each distinct symbol a distinct value, the final tableau is a\n"
         "  counterexample:\n"
         "  - it satisfies every dependency: the chase stopped because no dependency could "
         "change it;\n"
         "  - its projection on each schema holds that schema's part of a1 a2 ... a65 (row Ri "
         "still holds\n"
         "    it for schema Ri), so the join of the projections holds the tuple a1 a2 ... a65;\n"
         "  - the instance itself does not hold a1 a2 ... a65.\n"
         "  So the join of the projections can hold a tuple the relation never had: the "
         "decomposition\n"
         "  loses information.\n"
         "  The instance: 65 rows. Not shown: the tableau has 65 rows and 65 columns; tableaux "
         "are shown\n"
         "  up to 64 rows and 64 columns.\n"},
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
     "\nVerdict: not lossless (nem vesztes\xE9gmentes)\n"
     "  The chase ends with no row distinguished in every attribute column. So some relation "
     "that\n"
     "  satisfies every dependency has projections whose join holds a tuple the relation does "
     "not: the\n"
     "  decomposition loses information.\n"},
};

class ExplainLargeTest : public ScratchTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(ExplainLargeTest, LeavesOutWhatIsTooBig) {
  writeFile(scratch_ / "in.txt", GetParam().input);
  RunResult result = run(LOSSLESS_EXPLAIN_EXE, {(scratch_ / "in.txt").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  std::size_t start = result.out.find("Starting tableau\n");
  // Stops here if the heading is missing, since substr would throw on npos.
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(result.out.substr(start), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ExplainLargeTest, ::testing::ValuesIn(kLargeCases),
                         [](const auto& test) { return std::string(test.param.name); });

using ExplainVerdictTest = ScratchTest;

TEST_F(ExplainVerdictTest, SameAsLosslessOnEverySampleInput) {
  std::vector<std::filesystem::path> inputs;
  for (auto [folder, extension] :
       {std::pair{LOSSLESS_CASES_DIR, ".in"}, std::pair{LOSSLESS_EXAMPLES_DIR, ".txt"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == extension) inputs.push_back(entry.path());
    }
  }
  // Without this, empty folders would let the test pass with nothing compared.
  ASSERT_FALSE(inputs.empty());
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(inputs.begin(), inputs.end());
  // The whole line is searched for, as the lossy wording contains the word "lossless" too; neither
  // of these two strings occurs within the other.
  const std::string lossless = "\nVerdict: lossless (" + std::string(kLosslessWord) + ")\n";
  const std::string lossy = "\nVerdict: not lossless (" + std::string(kLossyWord) + ")\n";
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.string());
    std::filesystem::path report = scratch_ / "report.txt";
    RunResult tool = run(LOSSLESS_EXE, {input.string(), report.string()});
    RunResult explained = run(LOSSLESS_EXPLAIN_EXE, {input.string()});
    ASSERT_EQ(explained.status, tool.status) << explained.err;
    // When both fail, only the messages are compared. The loop must move on before reading the
    // report, which may be absent or left from the input before.
    if (tool.status != 0) {
      EXPECT_EQ(explained.err, tool.err);
      continue;
    }
    std::string written = readFile(report);
    // The lossy word is tested first because it ends in the lossless one ("nem" stands before the
    // same word), so a lossy report would also pass the check for lossless.
    bool toolSaysLossy = written.ends_with(kLossyWord);
    ASSERT_TRUE(toolSaysLossy || written.ends_with(kLosslessWord));
    // The opposite verdict must be absent as well, so an output that states both fails.
    EXPECT_EQ(explained.out.find(toolSaysLossy ? lossless : lossy), std::string::npos);
    EXPECT_NE(explained.out.find(toolSaysLossy ? lossy : lossless), std::string::npos);
  }
}

}  // namespace
}  // namespace lossless::testing
