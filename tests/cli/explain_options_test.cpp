// lossless-explain's command line read into options: every option, both
// spellings of a value, and each kind of wrong call with the message naming
// the argument.
#include "cli/explain_options.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "test_support.hpp"

namespace lossless {
namespace {

struct OptionsCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::function<void(ExplainOptions&)> expect;  // applied to the defaults with inputs {"in"}
  std::string error;                            // empty: a right call
};

void PrintTo(const OptionsCase& test, std::ostream* os) { *os << test.name; }

using O = ExplainOptions;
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
     "invalid format 'pdf' for --format (choose text, html, json or input)"},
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
    {"bad_target",
     {"--normalize", "4nf", "in"},
     kDefaults,
     "invalid target '4nf' for --normalize (choose 3nf or bcnf)"},
    {"closure_without_value", {"in", "--closure"}, kDefaults, "option '--closure' needs a value"},
    {"input_format_of_two_files",
     {"--format", "input", "in", "other"},
     kDefaults,
     "--format input takes one FILE (its output is one input file)"},
};

class ExplainOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ExplainOptionsTest, Parses) {
  const OptionsCase& test = GetParam();
  ParsedCommandLine parsed = parseExplainOptions(test.arguments);
  EXPECT_EQ(parsed.error, test.error);
  if (!test.error.empty()) return;
  ExplainOptions expected;
  expected.inputs = {"in"};
  test.expect(expected);
  EXPECT_EQ(parsed.options, expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ExplainOptionsTest, ::testing::ValuesIn(kOptionsCases),
                         test::ByName());

}  // namespace
}  // namespace lossless
