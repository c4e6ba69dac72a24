// lossless-explain's command line read into options: every option, both
// spellings of a value, and each kind of wrong call with the message naming
// the argument.
#include "cli/explain_options.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "test_support.hpp"

namespace lossless {
namespace {

// A row pairs a command line with what parsing it must yield. expect starts from defaults whose
// inputs are already {"in"}, so a row states just its differences, and a row with other files, or
// none, must replace or clear inputs itself. In a row with an error expect is not run, and
// kDefaults fills the slot.
struct OptionsCase {
  const char* name;
  // The views point at string literals, which live as long as the program, so this static table
  // may hold them without owning text. A row built from a temporary string would leave them
  // dangling.
  std::vector<std::string_view> arguments;
  std::function<void(ExplainOptions&)> expect;  // applied to the defaults with inputs {"in"}
  std::string error;                            // empty: a right call
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of OptionsCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const OptionsCase& test, std::ostream* os) { *os << test.name; }

using O = ExplainOptions;
// Leaves the prepared options alone. In a right call it claims that the arguments equal the
// defaults: format_after_input passes --format text and still expects no change, which pins text
// as the default format.
const auto kDefaults = [](O&) {};

const OptionsCase kOptionsCases[] = {
    {"input_only", {"in"}, kDefaults, ""},
    {"format_html", {"--format", "html", "in"}, [](O& o) { o.format = ExplainFormat::kHtml; }, ""},
    {"format_json_joined",
     {"--format=json", "in"},
     [](O& o) { o.format = ExplainFormat::kJson; },
     ""},
    {"format_after_input", {"in", "--format", "text"}, kDefaults, ""},
    {"format_input", {"--format=input", "in"}, [](O& o) { o.format = ExplainFormat::kInput; }, ""},
    {"normalize_fourth",
     {"--normalize=4NF", "in"},
     [](O& o) { o.normalize = NormalizationTarget::Fourth; },
     ""},
    {"normalize_both_spellings",
     {"--normalize", "3nf", "--normalize=BCNF", "in"},
     [](O& o) { o.normalize = NormalizationTarget::BoyceCodd; },
     ""},
    {"closure_list", {"--closure", "A,B", "in"}, [](O& o) { o.closure = "A,B"; }, ""},
    {"closure_empty_set", {"--closure=", "in"}, [](O& o) { o.closure = ""; }, ""},
    {"flags",
     {"--lenient", "--sort-columns", "--summary", "--status", "in"},
     [](O& o) { o.lenient = o.sortColumns = o.summary = o.status = true; },
     ""},
    // The meant reading is the default; --lenient, kept, changes nothing; --strict reads as
    // lossless does.
    {"lenient_is_the_default", {"--lenient", "in"}, kDefaults, ""},
    {"strict",
     {"--strict", "in"},
     [](O& o) {
       o.strict = true;
       o.lenient = false;
     },
     ""},
    {"strict_with_lenient",
     {"--strict", "--lenient", "in"},
     kDefaults,
     "option '--strict' does not go with --lenient"},
    {"max_steps_zero", {"--max-steps", "0", "in"}, [](O& o) { o.maxSteps = 0; }, ""},
    {"last_value_wins",
     {"--max-steps=1", "in", "--max-steps", "2"},
     [](O& o) { o.maxSteps = 2; },
     ""},
    {"max_work_full_range",
     {"--max-work=18446744073709551615", "in"},
     [](O& o) { o.maxWork = 18446744073709551615u; },
     ""},
    {"checks_subset",
     {"--checks", "keys,join", "in"},
     [](O& o) { o.checks = kCheckKeys | kCheckJoin; },
     ""},
    {"checks_one_repeated",
     {"--checks=cover,cover", "in"},
     [](O& o) { o.checks = kCheckCover; },
     ""},
    {"fds_file", {"--fds", "fds.json", "in"}, [](O& o) { o.fds = "fds.json"; }, ""},
    {"fds_standard_input", {"--fds=-", "in"}, [](O& o) { o.fds = "-"; }, ""},
    {"fds_empty", {"--fds=", "in"}, kDefaults, "option '--fds' needs a file name"},
    {"fds_and_input_from_standard_input",
     {"--fds", "-", "-"},
     kDefaults,
     "'--fds -' and FILE '-' cannot both read standard input"},
    {"several_files_and_stdin",
     {"a", "-", "in"},
     [](O& o) {
       o.inputs = {"a", "-", "in"};
     },
     ""},
    {"double_dash_ends_options",
     {"--", "--format", "-x"},
     [](O& o) {
       o.inputs = {"--format", "-x"};
     },
     ""},
    {"help_ends_the_parse",
     {"--help", "--bogus"},
     [](O& o) {
       o.help = true;
       o.inputs.clear();
     },
     ""},
    {"version",
     {"--version"},
     [](O& o) {
       o.version = true;
       o.inputs.clear();
     },
     ""},
    {"no_file", {"--summary"}, kDefaults, "no FILE given"},
    {"unknown_long_option", {"--verbose", "in"}, kDefaults, "unknown option '--verbose'"},
    {"unknown_short_option", {"-x", "in"}, kDefaults, "unknown option '-x'"},
    {"misspelt_option_with_value",
     {"--formats=json", "in"},
     kDefaults,
     "unknown option '--formats=json'"},
    {"bad_format",
     {"--format", "pdf", "in"},
     kDefaults,
     "invalid format 'pdf' for --format (choose text, html, json, latex, input or sql)"},
    {"format_without_value", {"in", "--format"}, kDefaults, "option '--format' needs a value"},
    {"negative_steps",
     {"--max-steps", "-1", "in"},
     kDefaults,
     "invalid number '-1' for --max-steps"},
    {"steps_with_junk", {"--max-steps=1x", "in"}, kDefaults, "invalid number '1x' for --max-steps"},
    {"steps_empty", {"--max-steps=", "in"}, kDefaults, "invalid number '' for --max-steps"},
    {"steps_too_big",
     {"--max-steps", "99999999999999999999999", "in"},
     kDefaults,
     "invalid number '99999999999999999999999' for --max-steps"},
    {"work_not_a_number",
     {"--max-work", "abc", "in"},
     kDefaults,
     "invalid number 'abc' for --max-work"},
    {"bad_check",
     {"--checks", "join,speed", "in"},
     kDefaults,
     "invalid check 'speed' in --checks (choose from join, preservation, keys, forms, cover, "
     "repair)"},
    {"empty_check",
     {"--checks=join,", "in"},
     kDefaults,
     "invalid check '' in --checks (choose from join, preservation, keys, forms, cover, repair)"},
    {"flag_with_value", {"--lenient=yes", "in"}, kDefaults, "option '--lenient' takes no value"},
    // Teaching: grading, exercises, LaTeX, one file per input.
    {"grade",
     {"--grade", "problem.txt", "--format=json", "in"},
     [](O& o) {
       o.grade = "problem.txt";
       o.format = ExplainFormat::kJson;
     },
     ""},
    {"generate",
     {"--generate=3", "--seed", "18446744073709551615", "--out", "dir", "--names", "12",
      "--schemas=8", "--dependencies", "1"},
     [](O& o) {
       o.generate = 3;
       o.seed = 18446744073709551615u;
       o.out = "dir";
       o.names = 12;
       o.schemas = 8;
       o.dependencies = 1;
       o.inputs.clear();
     },
     ""},
    {"latex_files_to_a_folder",
     {"--format", "latex", "--output-dir", "out", "a", "in"},
     [](O& o) {
       o.format = ExplainFormat::kLatex;
       o.outputDir = "out";
       o.inputs = {"a", "in"};
     },
     ""},
    {"grade_without_answer", {"--grade", "problem.txt"}, kDefaults, "no ANSWER given"},
    {"grade_as_html",
     {"--grade", "problem.txt", "--format", "html", "in"},
     kDefaults,
     "--grade writes text or json, not html"},
    {"generate_without_seed",
     {"--generate", "2", "--out", "dir"},
     kDefaults,
     "--generate needs --seed S"},
    {"generate_without_folder",
     {"--generate", "2", "--seed", "1"},
     kDefaults,
     "--generate needs --out DIR"},
    {"generate_with_file",
     {"--generate", "2", "--seed", "1", "--out", "dir", "in"},
     kDefaults,
     "--generate takes no FILE"},
    {"generate_with_summary",
     {"--generate", "2", "--seed", "1", "--out", "dir", "--summary"},
     kDefaults,
     "option '--summary' does not go with --generate"},
    {"generate_none",
     {"--generate", "0", "--seed", "1"},
     kDefaults,
     "invalid number '0' for --generate (1 to 1000)"},
    {"schemas_beyond_names",
     {"--generate", "2", "--seed", "1", "--out", "dir", "--names", "3", "--schemas", "4",
      "--dependencies", "1"},
     kDefaults,
     "--schemas 4 needs --names 4 or more: 3 names make at most 3 schemas of which none lies "
     "within another"},
    {"dependencies_beyond_names",
     {"--generate", "2", "--seed", "1", "--out", "dir", "--names", "4", "--dependencies", "9"},
     kDefaults,
     "--dependencies 9 needs --names 5 or more: over 4 names more than 8 dependency lines make "
     "every schema a superkey"},
    {"generate_kind_in_words",
     {"--generate=2", "--seed=5", "--out=dir", "--kind", "4nf", "--names", "words", "--names=6"},
     [](O& o) {
       o.generate = 2;
       o.seed = 5;
       o.out = "dir";
       o.kind = ExerciseKind::Fourth;
       o.naming = ExerciseNaming::Words;
       o.names = 6;
       o.inputs.clear();
     },
     ""},
    {"generate_letters_again",
     {"--generate=2", "--seed=5", "--out=dir", "--names=words", "--names", "letters", "--kind=all"},
     [](O& o) {
       o.generate = 2;
       o.seed = 5;
       o.out = "dir";
       o.inputs.clear();
     },
     ""},
    {"names_out_of_range",
     {"--generate", "2", "--names", "13"},
     kDefaults,
     "invalid value '13' for --names (3 to 12, letters or words)"},
    {"names_neither_number_nor_style",
     {"--generate", "2", "--names", "Words"},
     kDefaults,
     "invalid value 'Words' for --names (3 to 12, letters or words)"},
    {"kind_unknown",
     {"--generate", "2", "--seed=1", "--out=dir", "--kind", "2nf"},
     kDefaults,
     "invalid kind '2nf' for --kind (choose among all, keys, cover, lossless, 3nf, bcnf, 4nf)"},
    {"kind_without_generate",
     {"--kind", "keys", "in"},
     kDefaults,
     "option '--kind' needs --generate"},
    {"seed_without_generate", {"--seed", "1", "in"}, kDefaults, "option '--seed' needs --generate"},
    {"summary_as_json",
     {"--summary", "--format", "json", "in"},
     kDefaults,
     "--summary writes tab-separated text; it does not go with --format json"},
    {"pages_of_several_files",
     {"--format", "html", "a", "in"},
     kDefaults,
     "--format html writes one document per file: with several files it needs --output-dir DIR"},
    {"bad_target",
     {"--normalize", "5nf", "in"},
     kDefaults,
     "invalid target '5nf' for --normalize (choose 3nf, bcnf or 4nf)"},
    {"closure_without_value", {"in", "--closure"}, kDefaults, "option '--closure' needs a value"},
    {"lang_hungarian", {"--lang", "hu", "in"}, [](O& o) { o.language = "hu"; }, ""},
    {"lang_last_wins", {"--lang=hu", "--lang=en", "in"}, [](O& o) { o.language = "en"; }, ""},
    {"lang_unknown",
     {"--lang=de", "in"},
     kDefaults,
     "invalid language 'de' for --lang (choose hu or en)"},
    {"input_format_of_two_files",
     {"--format", "input", "in", "other"},
     kDefaults,
     "--format input takes one FILE (its output is one input file)"},
    {"input_format_to_a_folder",
     {"--format", "input", "--output-dir", "out", "in"},
     kDefaults,
     "option '--output-dir' does not go with --format input"},
    {"sql_in_postgresql_with_names",
     {"--format=sql", "--dialect", "postgresql", "--table-names", "Student,,Ő név", "in"},
     [](O& o) {
       o.format = ExplainFormat::kSql;
       o.dialect = SqlDialect::kPostgresql;
       o.tableNames = {"Student", "", "Ő név"};
     },
     ""},
    {"schema_in_place_of_file",
     {"--schema", "in", "--dialect=sqlite"},
     [](O& o) {
       o.inputs.clear();
       o.schema = "in";
     },
     ""},
    {"schema_and_file",
     {"--schema", "db.sql", "in"},
     kDefaults,
     "--schema FILE.sql takes the place of FILE"},
    {"dialect_without_sql",
     {"--dialect", "sqlite", "in"},
     kDefaults,
     "option '--dialect' needs --format sql or --schema"},
    {"bad_dialect",
     {"--dialect", "mysql", "in"},
     kDefaults,
     "invalid dialect 'mysql' for --dialect (choose sqlite or postgresql)"},
    {"table_names_without_sql",
     {"--schema", "in", "--table-names", "a"},
     kDefaults,
     "option '--table-names' needs --format sql"},
    {"sql_of_two_files",
     {"--format", "sql", "in", "other"},
     kDefaults,
     "--format sql takes one FILE (its output is one SQL script)"},
    {"sql_to_a_folder",
     {"--format", "sql", "--output-dir", "out", "in"},
     kDefaults,
     "option '--output-dir' does not go with --format sql"},
    {"normalize_with_generate",
     {"--generate", "2", "--seed", "1", "--out", "dir", "--normalize", "3nf"},
     kDefaults,
     "option '--normalize' does not go with --generate"},
};

class ExplainOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ExplainOptionsTest, Parses) {
  const OptionsCase& test = GetParam();
  ParsedCommandLine parsed = parseExplainOptions(test.arguments);
  // The whole message is compared, so the wording and the quoted argument are pinned. For a right
  // call test.error is empty, and this line then catches an unexpected refusal.
  EXPECT_EQ(parsed.error, test.error);
  // After a refused call the options are left unexamined; nothing here relies on what they hold.
  if (!test.error.empty()) return;
  ExplainOptions expected;
  // Set before expect runs, so that a row can still replace or clear it.
  expected.inputs = {"in"};
  test.expect(expected);
  // Comparing against a full set of defaults, not just the field a row is about, lets a side
  // effect of one option on another show up.
  EXPECT_EQ(parsed.options, expected);
}

// ValuesIn turns the rows into separate tests, so one failing row does not stop the rest. A new
// row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(CommandLines, ExplainOptionsTest, ::testing::ValuesIn(kOptionsCases),
                         test::ByName());

}  // namespace
}  // namespace lossless
