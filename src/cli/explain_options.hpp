// The options of lossless-explain and how a command line becomes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_report.hpp"
#include "design/exercises.hpp"
#include "sql/sql_text.hpp"

namespace lossless {

// kInput: an input file that lossless reads (the designed decomposition with --normalize,
// otherwise the reading explained). kSql: the tables of that decomposition as SQL.
enum class ExplainFormat { kText, kHtml, kJson, kLatex, kInput, kSql };

struct ExplainOptions {
  bool help = false;
  bool version = false;
  ExplainFormat format = ExplainFormat::kText;
  bool lenient = true;           // explain the reading as meant; false with --strict
  bool strict = false;           // --strict was given: read byte for byte, as lossless does
  bool sortColumns = false;      // columns by name instead of by first appearance
  bool problemOnly = false;      // --problem-only: the LaTeX problem sheet, no explanation
  bool summary = false;          // one tab-separated line per file instead of explanations
  bool status = false;           // the exit status is the verdict, as grep gives it
  unsigned checks = kAllChecks;  // DesignCheck bits: the checks --checks chose
  std::size_t maxSteps = 200;
  std::uint64_t maxWork = 0;        // the design checks' budget for one file; 0: the default
  std::string fds;                  // --fds: a profiler's file of dependencies to add; "" none
  std::string data;                 // --data: a CSV table whose columns are R; "" none
  std::optional<char> separator;    // --separator; nothing: detected
  bool noHeader = false;            // --no-header: the columns are c1, c2, ...
  std::string nullText;             // --null: the text of a missing value
  bool nullEqual = true;            // --null-equal
  std::string fdsOut;               // --fds-out: where to write the dependencies found
  std::vector<std::string> inputs;  // "-" is standard input; with grade, the answers
  std::string outputDir;            // one file per input there instead of standard output
  std::string grade;                // grade each input as an answer to this problem file
  // --items: the items every answer must have, as indices of kAnswerItemNames; empty: those
  // each answer gives. --points: a weight per item (by index), empty when not given.
  std::vector<unsigned> items;
  std::vector<unsigned> points;
  // Write generate exercises into out, made from seed, of the given shape (0: the default).
  std::uint64_t generate = 0;
  std::optional<std::uint64_t> seed;
  std::string out;
  unsigned names = 0;
  unsigned schemas = 0;
  unsigned dependencies = 0;
  ExerciseKind kind = ExerciseKind::All;                      // --kind: what the exercises ask
  ExerciseNaming naming = ExerciseNaming::Letters;            // --names letters or words
  NormalizationTarget normalize = NormalizationTarget::None;  // --normalize: a design to make
  std::optional<std::string> closure;        // --closure: names whose closure to tell, "," between
  SqlDialect dialect = SqlDialect::kSqlite;  // --dialect: of --format sql and --schema
  std::vector<std::string> tableNames;       // --table-names: one per schema, in order
  std::string schema;                        // --schema: SQL whose tables are the input
  // Not an option: the file's labels of its schemas ("Student(Id, Name)"), which name the
  // tables of --format sql when --table-names does not and there is one per schema.
  std::vector<std::string> schemaLabels;
  std::string language;  // --lang: "hu" or "en"; empty: chosen by the environment

  bool operator==(const ExplainOptions&) const = default;
};

// A parsed command line: the options, or what was wrong with it.
struct ParsedCommandLine {
  ExplainOptions options;
  std::string error;  // empty when the command line is right; names the wrong argument

  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. --help and --version end the
// parse; otherwise every FILE is collected and at least one is required (exactly
// one with --format input, whose output is one input file), except with
// --generate, which takes none. Options that do not go together are refused.
ParsedCommandLine parseExplainOptions(const std::vector<std::string_view>& arguments);

// What --help prints, in the current language.
std::string_view explainUsage();

// The value of the last --lang among the options (before any "--"), whatever else is wrong
// with them, so that the messages about them come in that language; empty when none is given.
std::string_view languageOption(const std::vector<std::string_view>& arguments);

}  // namespace lossless
