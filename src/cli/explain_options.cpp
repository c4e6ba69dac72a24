// The options of lossless-explain and how a command line becomes them.
#include "cli/explain_options.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "design/exercises.hpp"
#include "i18n/translate.hpp"
#include "input/answer_reader.hpp"

namespace lossless {

namespace {

// explainUsage joins this text and kDataUsage into what --help shows. Option names, ranges and
// defaults are written here by hand, so a change to kRangedOptions, takesValue or the choices in
// applyValue has to be made here too, or the help and the parser will disagree.
constexpr std::string_view kUsage = translatable(
    R"(Usage: lossless-explain [OPTION]... FILE...
  or:  lossless-explain --grade PROBLEM [OPTION]... ANSWER...
  or:  lossless-explain --generate N --seed S --out DIR [OPTION]...

Shows step by step how the tableau test (the chase) decides whether the
decomposition in each FILE, an input file of lossless, is lossless, and writes
the explanation to standard output: the problem as read, with warnings about
probable typing slips and notes on what may not have been meant; the starting
tableau; every step that changes it; the final tableau; the verdict, with the
counterexample when the decomposition is lossy. The file is read as probably
meant, by the conventions people type; where lossless, which reads it byte for
byte, reads it otherwise, the explanation says so and gives lossless's verdict
too (--strict explains that reading). FILE - is standard input; several FILEs
are explained one after another.

  --format text|html|json|latex|input|sql
                           plain text (the default); one self-contained UTF-8
                           HTML page; one JSON object per file, one per line;
                           a LaTeX document for pdflatex; an input file
                           that lossless reads: the designed decomposition and
                           its cover with --normalize, else the reading
                           explained (one FILE only); or the CREATE TABLE
                           statements of that decomposition (one FILE only)
  --dialect sqlite|postgresql
                           the SQL of --format sql and --schema (default
                           sqlite)
  --table-names LIST       the tables' names for --format sql, one per
                           schema, separated by ","
  --schema FILE.sql        read the CREATE TABLE statements in FILE.sql in
                           place of FILE: its tables are the schemas, each
                           PRIMARY KEY and UNIQUE gives the dependencies of
                           a key
  --output-dir DIR         write each explanation to DIR/NAME.txt, .html, .json
                           or .tex (NAME: the FILE's name without its
                           extension) instead of standard output; needed for
                           html and latex with several FILEs
  --strict                 read the file byte for byte, as lossless does,
                           instead of as probably meant (trimmed names, ";"
                           and spaces as separators, other arrows, braces,
                           comments, letters run together, ...)
  --lenient                the reading as probably meant: the default, kept
                           for older command lines
  --sort-columns           order the tableau's columns by name, not by first
                           appearance
  --problem-only           with --format latex: the problem sheet only (the
                           schemas, the dependencies, the questions)
  --checks LIST            comma-separated subset of join,preservation,keys,
                           forms,cover,repair (default: all); without join
                           the chase is not narrated, the verdict stays
  --max-steps N            list at most N steps of the chase and the cover (default 200)
  --max-work N             the work budget of a file's design checks, shared
                           by them in fixed parts (default 500000000; 0 is
                           the default too)
  --fds FILE               add the functional dependencies in FILE, as a
                           profiler wrote them (Metanome, Desbordante, FDTool)
                           or as in the input, to those of each FILE
  --normalize 3nf|bcnf|4nf design a decomposition of R from the dependencies:
                           3NF by synthesis, BCNF or 4NF (with the multivalued
                           dependencies the meant reading reads) by
                           decomposition, step by step, then decided again
  --closure LIST           the closure of the names in LIST, step by step,
                           read as the file's names are ("B,C", "B C",
                           "{B,C}", or "BC" where names are letters);
                           --closure= is the empty set
  --summary                one tab-separated line per file, after a header:
                           file, verdict-strict (lossless's), verdict-meant,
                           warnings, then preserving and normal-form of the
                           reading the header names; a file that cannot be
                           read gives file, error, the reason
  --status                 exit status 0 when every file is lossless, 1 when
                           some file is lossy, 2 on an error
  --grade PROBLEM          grade each ANSWER file (items lossless, preserving,
                           keys, forms, cover, 3nf, bcnf, 4nf) against the
                           problem file PROBLEM: each item right or wrong, and
                           why; with --format json one object per answer, with
                           --summary a line per answer (file, a column per
                           item, correct, total, points), with --status 0 only
                           when every item is right
  --items LIST             the items every answer must have (separated by ","):
                           a missing one is wrong, any other is not counted
  --points ITEM=N,...      weigh items (others weigh 1): the grade gives points
  --generate N             write N exercises, DIR/exercise-K.txt, each with its
                           answer DIR/exercise-K.answer.txt, every item right
  --seed S                 the seed of --generate: the same seed, the same files
  --out DIR                where --generate writes (created when missing)
  --kind K                 what the exercises ask: keys, cover, lossless (and
                           preserving), 3nf, bcnf, 4nf (with multivalued
                           dependencies) or all (default: every item but 4nf)
  --names K                names of each exercise, 3 to 12 (default 5 to 7);
                           --names words names them Student, Course, ...
                           (default letters), beside a number too
  --schemas K              schemas of each exercise, 2 to 8 (default 2 to 4);
                           3 names make at most 3, 4 names at most 6
  --dependencies K         dependency lines of each exercise, 1 to 24 (default
                           3 to 6); at most twice the names
  --lang hu|en             the language of the explanation and the messages
                           (default: by LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  --help                   show this text
  --version                show the version

Without --status the exit status is 0 when every file was explained, 1 when
some file could not be read or explained, 2 for a wrong command line.

Large inputs: tableaux are printed up to 64 rows and 64 columns. The chase is
narrated only while rows x (rows + columns) x right-hand names (counted over all
dependencies) is at most 20000000; beyond that only the problem and the verdict
are written. The HTML page and the LaTeX document show the tableau after each
step when it has at most 400 cells.
)");

// The options of a table of data, after the main text.
constexpr std::string_view kDataUsage = translatable(
    R"(A table of data (CSV, RFC 4180):
  --data CSV               the columns of CSV are R: its functional dependencies
                           are found on its rows (every minimal one, within
                           --max-work) and added to those of each FILE, whose
                           schemas are then tested on the rows too (the join
                           of the projections, and its spurious rows); FILE's
                           names must be the columns exactly. Without FILE the
                           table alone is explained.
  --separator C            the field separator: , ; | or tab (default: found
                           in the first rows)
  --no-header              the first row is data; the columns are c1, c2, ...
  --null TEXT              the text of a missing value (default: empty)
  --null-equal yes|no      whether two missing values are equal (default yes)
  --fds-out FILE           write the dependencies found to FILE as an input
                           file (the columns, an empty line, the dependencies),
                           which lossless and --fds read
)");

// One word of --checks and the flag it stands for. parseChecks compares the name exactly, case
// included, and combines the flags with a bitwise or.
struct CheckName {
  std::string_view name;
  DesignCheck check;
};
// The array's size is part of its type: a new check needs the 6 raised, its name added to the
// message in parseChecks, and a line in the usage text.
constexpr std::array<CheckName, 6> kCheckNames = {{{"join", kCheckJoin},
                                                   {"preservation", kCheckPreservation},
                                                   {"keys", kCheckKeys},
                                                   {"forms", kCheckForms},
                                                   {"cover", kCheckCover},
                                                   {"repair", kCheckRepair}}};

// Reads the whole text as a decimal number, or gives nothing. With the unsigned types used here a
// sign is refused, and so are spaces, because std::from_chars skips neither.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  // from_chars leaves value alone when it fails, so the zero must not be taken for a result; the
  // test below decides.
  Number value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The comparison with the end refuses trailing characters: for "12x" from_chars succeeds with 12
  // but stops at the x. A number too large for the type comes back as an error code, not as a
  // wrapped value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// The options that take a number within a range.
struct RangedOption {
  std::string_view name;
  // Both bounds are inclusive: applyRanged refuses a number below low or above high, so --generate
  // takes 1 and 1000 but not 0.
  std::uint64_t low;
  std::uint64_t high;
};
// takesValue and applyRanged both read this table, so an entry added here is recognised as an
// option at once. Its number still needs a branch of its own in applyRanged, whose last choice
// stores into options.dependencies. The low bound of --generate must stay above 0, since conflict
// takes options.generate == 0 to mean that no exercises are asked for.
constexpr std::array<RangedOption, 4> kRangedOptions = {{
    {"--generate", 1, 1000},
    {"--names", kMinExerciseNames, kMaxExerciseNames},
    {"--schemas", kMinExerciseSchemas, kMaxExerciseSchemas},
    {"--dependencies", kMinExerciseDependencies, kMaxExerciseDependencies},
}};

// Applies --generate, --names, --schemas or --dependencies; false when it is none of them.
bool applyRanged(std::string_view name, std::string_view value, ExplainOptions& options,
                 std::string& error) {
  // A return of true means that the name was found here, not that the value was good: a refused
  // value also returns true, with error set, and applyValue tells the two apart by error.
  for (const RangedOption& option : kRangedOptions) {
    if (option.name != name) continue;
    // The two words are tried before the number and leave options.names alone, so "--names words
    // --names 6" sets both the style and the count.
    if (name == "--names" && (value == "letters" || value == "words")) {
      options.naming = value == "words" ? ExerciseNaming::Words : ExerciseNaming::Letters;
      return true;
    }
    auto number = parseNumber<std::uint64_t>(value);
    // --names has its own message because it takes the two words as well; without this test the
    // general one below would name just the range.
    if (name == "--names" && (!number || *number < option.low || *number > option.high)) {
      error = translate("invalid value '{1}' for {2} ({3} to {4}, letters or words)",
                        {value, name, std::to_string(option.low), std::to_string(option.high)});
      return true;
    }
    if (!number || *number < option.low || *number > option.high) {
      error = translate("invalid number '{1}' for {2} ({3} to {4})",
                        {value, name, std::to_string(option.low), std::to_string(option.high)});
      return true;
    }
    if (name == "--generate") {
      options.generate = *number;
    } else {
      // Picks the field to write by reference; the last choice stands for --dependencies, the one
      // name left in the table at this point.
      unsigned& field = name == "--names"     ? options.names
                        : name == "--schemas" ? options.schemas
                                              : options.dependencies;
      // The narrowing from 64 bits comes after the range test, so the number is already known to
      // be at most option.high.
      field = static_cast<unsigned>(*number);
    }
    return true;
  }
  return false;
}

// Turns a list such as "join,keys" into kCheckJoin | kCheckKeys. One unknown name voids the whole
// list, and options.checks then keeps its earlier value, since applyValue assigns it on success
// alone.
std::optional<unsigned> parseChecks(std::string_view list, std::string& error) {
  unsigned checks = 0;
  for (;;) {
    std::size_t comma = list.find(',');
    // Without a comma, substr gets npos as its count and takes the rest of the list. An empty name
    // matches no entry, so an empty list, "join,,keys" and a trailing comma as in "join," are all
    // refused.
    std::string_view name = list.substr(0, comma);
    std::size_t index = 0;
    while (index < kCheckNames.size() && kCheckNames[index].name != name) ++index;
    if (index == kCheckNames.size()) {
      error = translate(
          "invalid check '{1}' in --checks (choose from join, preservation, keys, forms, cover, "
          "repair)",
          {name});
      return {};
    }
    // A name given twice sets the same flags again and changes nothing.
    checks |= kCheckNames[index].check;
    // The list ends at the piece with no comma after it. This must come before remove_prefix,
    // where npos + 1 would wrap to 0, nothing would be removed and the loop would not end.
    if (comma == std::string_view::npos) return checks;
    list.remove_prefix(comma + 1);
  }
}

// --items LIST (item names separated by ",") or --points ITEM=N,... (N from 0 to 1000; an item
// not named weighs 1).
void parseScheme(std::string_view name, std::string_view value, ExplainOptions& options,
                 std::string& error) {
  const bool points = name == "--points";
  // Each --points starts again from weight 1 for all items, so a second --points replaces the
  // first instead of adding to it. The vector has one place per name in kAnswerItemNames and is
  // indexed by the item's kind: "keys=3,forms=2" leaves 3 and 2 at those two places and 1
  // elsewhere.
  if (points) options.points.assign(kAnswerItemNames.size(), 1);
  // A repeated --items likewise replaces the earlier list.
  if (!points) options.items.clear();
  for (std::size_t start = 0;;) {
    std::size_t comma = value.find(',', start);
    // With no comma left, comma - start is still a huge count, which substr cuts to the end of the
    // text.
    std::string_view part = value.substr(start, comma - start);
    // For --items no "=" is looked for, so the whole piece is the name and "keys=2" is looked up
    // as it stands.
    std::size_t equals = points ? part.find('=') : std::string_view::npos;
    std::optional<AnswerItemKind> kind = answerItemKind(part.substr(0, equals));
    if (!kind) {
      error = translate("invalid item '{1}' for {2} (choose among {3})",
                        {part.substr(0, equals), name,
                         "lossless, preserving, keys, forms, cover, 3nf, bcnf, 4nf"});
      // The pieces before the wrong one are already stored. That does no harm as long as callers
      // drop the options once error is set, as parseExplainOptions does by returning at once.
      return;
    }
    auto index = static_cast<unsigned>(*kind);
    if (points) {
      // A piece without "=", such as "keys", gives no weight and falls into the same error as
      // "keys=x" or "keys=1001". A weight of 0 is accepted.
      auto weight = equals == std::string_view::npos
                        ? std::nullopt
                        : parseNumber<unsigned>(part.substr(equals + 1));
      if (!weight || *weight > 1000) {
        error =
            translate("invalid points '{1}' for --points (write ITEM=N, N from 0 to 1000)", {part});
        return;
      }
      options.points[index] = *weight;
    } else if (std::find(options.items.begin(), options.items.end(), index) ==
               options.items.end()) {
      // Kept in the order of first mention and without repeats: "keys,cover,keys" stores two
      // indexes.
      options.items.push_back(index);
    }
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

// Applies an option that takes a value; false (with error set) when the value is wrong.
bool applyValue(std::string_view name, std::string_view value, ExplainOptions& options,
                std::string& error) {
  // Expects error to be empty on entry, because the result is read from it at the end.
  // parseExplainOptions ensures this by stopping at the first error.
  if (applyRanged(name, value, options, error)) return error.empty();
  if (name == "--format") {
    if (value == "text") {
      options.format = ExplainFormat::kText;
    } else if (value == "html") {
      options.format = ExplainFormat::kHtml;
    } else if (value == "json") {
      options.format = ExplainFormat::kJson;
    } else if (value == "latex") {
      options.format = ExplainFormat::kLatex;
    } else if (value == "input") {
      options.format = ExplainFormat::kInput;
    } else if (value == "sql") {
      options.format = ExplainFormat::kSql;
    } else {
      error = translate(
          "invalid format '{1}' for --format (choose text, html, json, latex, input or sql)",
          {value});
    }
  } else if (name == "--dialect") {
    if (value == "sqlite") {
      options.dialect = SqlDialect::kSqlite;
    } else if (value == "postgresql") {
      options.dialect = SqlDialect::kPostgresql;
    } else {
      error =
          translate("invalid dialect '{1}' for --dialect (choose sqlite or postgresql)", {value});
    }
  } else if (name == "--table-names") {
    // The last --table-names wins. Empty pieces are kept, so "a,,b" gives three names with an
    // empty one in the middle, and the position of each name is preserved.
    options.tableNames.clear();
    std::size_t start = 0;
    for (;;) {
      std::size_t comma = value.find(',', start);
      options.tableNames.emplace_back(value.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  } else if (name == "--schema") {
    // The field is assigned even when the value is refused; what stops the run is the error, which
    // makes this function return false.
    if (value.empty()) error = translate("option '{1}' needs a file name", {"--schema"});
    options.schema = std::string(value);
  } else if (name == "--fds") {
    if (value.empty()) error = translate("option '{1}' needs a file name", {"--fds"});
    options.fds = std::string(value);
  } else if (name == "--data" || name == "--fds-out") {
    if (value.empty()) error = translate("option '{1}' needs a file name", {name});
    (name == "--data" ? options.data : options.fdsOut) = std::string(value);
  } else if (name == "--separator") {
    // The second form is a backslash followed by the letter t, as it arrives from a shell that
    // does not expand it. A real tab character is a single byte and passes through the next
    // branch.
    if (value == "tab" || value == "\\t") {
      options.separator = '\t';
    } else if (value.size() == 1 && value != "\"" && value != "\n" && value != "\r") {
      // The size is counted in bytes, so a character that takes several bytes in UTF-8 is refused.
      // The quote and the line ends are excluded because they already have a meaning in CSV.
      options.separator = value[0];
    } else {
      error = translate(
          "invalid separator '{1}' for --separator (one character, such as , ; | or tab, not a "
          "quote or line end)",
          {value});
    }
  } else if (name == "--null") {
    // An empty value is valid here, unlike for the options that name a file: it makes the empty
    // field the missing value.
    options.nullText = std::string(value);
  } else if (name == "--null-equal") {
    if (value == "yes" || value == "no") {
      options.nullEqual = value == "yes";
    } else {
      error = translate("invalid value '{1}' for --null-equal (choose yes or no)", {value});
    }
  } else if (name == "--normalize") {
    // Two spellings are accepted for each target, all small or all capital letters; a mixed one
    // such as "Bcnf" is an error.
    if (value == "3nf" || value == "3NF") {
      options.normalize = NormalizationTarget::Third;
    } else if (value == "bcnf" || value == "BCNF") {
      options.normalize = NormalizationTarget::BoyceCodd;
    } else if (value == "4nf" || value == "4NF") {
      options.normalize = NormalizationTarget::Fourth;
    } else {
      error = translate("invalid target '{1}' for --normalize (choose 3nf, bcnf or 4nf)", {value});
    }
  } else if (name == "--lang") {
    if (value == "hu" || value == "en") {
      options.language = std::string(value);
    } else {
      error = translate("invalid language '{1}' for --lang (choose hu or en)", {value});
    }
  } else if (name == "--items" || name == "--points") {
    parseScheme(name, value, options, error);
  } else if (name == "--closure") {
    // An empty value must get through: --closure= asks for the closure of the empty set. The names
    // are not checked here, as they have to be read the way the file's names are.
    options.closure = std::string(value);
  } else if (name == "--checks") {
    if (auto checks = parseChecks(value, error)) options.checks = *checks;
  } else if (name == "--grade" || name == "--out" || name == "--output-dir") {
    if (value.empty()) error = translate("option '{1}' needs a value", {name});
    std::string& field = name == "--grade" ? options.grade
                         : name == "--out" ? options.out
                                           : options.outputDir;
    field = std::string(value);
  } else if (name == "--kind") {
    if (std::optional<ExerciseKind> kind = exerciseKindNamed(value)) {
      options.kind = *kind;
    } else {
      error = translate("invalid kind '{1}' for {2} (choose among {3})",
                        {value, name, "all, keys, cover, lossless, 3nf, bcnf, 4nf"});
    }
  } else if (name == "--seed") {
    if (auto seed = parseNumber<std::uint64_t>(value)) {
      options.seed = *seed;
    } else {
      error = translate("invalid number '{1}' for {2}", {value, "--seed"});
    }
  } else if (name == "--max-steps") {
    if (auto steps = parseNumber<std::size_t>(value)) {
      options.maxSteps = *steps;
    } else {
      error = translate("invalid number '{1}' for {2}", {value, "--max-steps"});
    }
  } else if (auto work = parseNumber<std::uint64_t>(value)) {
    // The branch for --max-work is reached by elimination: the other names in takesValue are
    // handled above. An option added to takesValue without a branch of its own would end here and
    // overwrite the work budget, or be reported as a bad --max-work.
    options.maxWork = *work;
  } else {
    error = translate("invalid number '{1}' for {2}", {value, "--max-work"});
  }
  return error.empty();
}

// Gives the field that a flag without a value sets, as a pointer into options, or nullptr when the
// name is no such flag. The pointer is good as long as options is, and parseExplainOptions writes
// through it at once.
bool* flagOf(std::string_view name, ExplainOptions& options) {
  if (name == "--help") return &options.help;
  if (name == "--version") return &options.version;
  if (name == "--lenient") return &options.lenient;
  if (name == "--strict") return &options.strict;
  if (name == "--sort-columns") return &options.sortColumns;
  if (name == "--problem-only") return &options.problemOnly;
  if (name == "--summary") return &options.summary;
  if (name == "--status") return &options.status;
  if (name == "--no-header") return &options.noHeader;
  return nullptr;
}

// Tells whether an option needs a value, so that the parser knows whether to take the next
// argument. A name belongs either here or in flagOf; flagOf is asked first, so a name in both
// would be treated as a flag.
bool takesValue(std::string_view name) {
  for (std::string_view option :
       {"--format",     "--checks",      "--max-steps", "--max-work",  "--grade",     "--seed",
        "--out",        "--output-dir",  "--fds",       "--normalize", "--closure",   "--lang",
        "--dialect",    "--table-names", "--schema",    "--data",      "--separator", "--null",
        "--null-equal", "--fds-out",     "--items",     "--points",    "--kind"}) {
    if (name == option) return true;
  }
  return std::any_of(kRangedOptions.begin(), kRangedOptions.end(),
                     [&](const RangedOption& option) { return option.name == name; });
}

// The inverse of the names that --format accepts, used in the messages of conflict. A new format
// needs a case here, or it will be called "text".
std::string_view formatName(ExplainFormat format) {
  switch (format) {
    case ExplainFormat::kHtml:
      return "html";
    case ExplainFormat::kJson:
      return "json";
    case ExplainFormat::kLatex:
      return "latex";
    case ExplainFormat::kInput:
      return "input";
    case ExplainFormat::kSql:
      return "sql";
    case ExplainFormat::kText:
      break;
  }
  return "text";
}

// Why --names, --schemas and --dependencies make no sensible exercise; empty when they can.
std::string shapeConflict(const ExplainOptions& options) {
  const ExerciseShape shape{options.names, options.schemas, options.dependencies};
  if (exerciseShapeFits(shape)) return "";
  const std::string names = std::to_string(options.names);
  // The number of names that would be enough for the schemas and dependencies asked for; both
  // messages below offer it as the way out.
  const std::string wider = std::to_string(minExerciseNames(options.schemas, options.dependencies));
  // The schemas are tested first, and what remains is put down to the dependencies. By the limits
  // in the usage text, --names 3 with --schemas 4 is reported here, while --names 3 with --schemas
  // 2 and --dependencies 7 gets the message below.
  if (options.schemas > maxExerciseSchemas(options.names)) {
    return translate(
        "--schemas {1} needs --names {2} or more: {3} names make at most {4} schemas of which "
        "none lies within another",
        {std::to_string(options.schemas), wider, names,
         std::to_string(maxExerciseSchemas(options.names))});
  }
  return translate(
      "--dependencies {1} needs --names {2} or more: over {3} names more than {4} dependency "
      "lines make every schema a superkey",
      {std::to_string(options.dependencies), wider, names,
       std::to_string(maxExerciseDependencies(options.names))});
}

// What is wrong with options that do not go together; empty when nothing is.
std::string conflict(const ExplainOptions& options, const std::vector<std::string_view>& given) {
  // Asks whether the option was typed, which the fields alone cannot tell: after "--format text"
  // the format may be just what it would have been anyway, yet with --generate it is still
  // refused.
  auto was = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  // Zero means that --generate was not given, since its range starts at 1. This block returns in
  // every case, so the rules below deal with explaining and grading alone.
  if (options.generate != 0) {
    for (std::string_view name :
         {"--grade", "--summary", "--status", "--output-dir", "--format", "--lenient", "--strict",
          "--sort-columns", "--checks", "--max-steps", "--fds", "--normalize", "--closure",
          "--dialect", "--table-names", "--schema", "--data", "--items", "--points"}) {
      if (was(name)) return translate("option '{1}' does not go with {2}", {name, "--generate"});
    }
    if (!options.seed) return translate("{1} needs {2}", {"--generate", "--seed S"});
    if (options.out.empty()) return translate("{1} needs {2}", {"--generate", "--out DIR"});
    if (!options.inputs.empty()) return std::string(translate("--generate takes no FILE"));
    return shapeConflict(options);
  }
  // The mirror of the block above: these options have a meaning for --generate alone, so they are
  // refused rather than silently ignored.
  for (std::string_view name :
       {"--seed", "--out", "--names", "--schemas", "--dependencies", "--kind"}) {
    if (was(name)) return translate("option '{1}' needs {2}", {name, "--generate"});
  }
  const std::string format(formatName(options.format));
  for (std::string_view name : {"--items", "--points"}) {
    if (was(name) && options.grade.empty()) {
      return translate("option '{1}' needs {2}", {name, "--grade"});
    }
  }
  // With --grade the plain arguments are the ANSWER files, so the lack of them is reported here in
  // those words, before the general test for a missing FILE.
  if (!options.grade.empty()) {
    if (options.inputs.empty()) return std::string(translate("no ANSWER given"));
    if (options.format != ExplainFormat::kText && options.format != ExplainFormat::kJson) {
      return translate("--grade writes text or json, not {1}", {format});
    }
    if (was("--output-dir")) {
      return translate("option '{1}' does not go with {2}", {"--output-dir", "--grade"});
    }
    if (was("--fds")) return translate("option '{1}' does not go with {2}", {"--fds", "--grade"});
    if (was("--schema")) {
      return translate("option '{1}' does not go with {2}", {"--schema", "--grade"});
    }
  }
  if (was("--table-names") && options.format != ExplainFormat::kSql) {
    return translate("option '{1}' needs {2}", {"--table-names", "--format sql"});
  }
  // The dialect matters on both sides, for SQL that is written and for SQL that is read, so either
  // use is enough.
  if (was("--dialect") && options.format != ExplainFormat::kSql && options.schema.empty()) {
    return translate("option '{1}' needs {2} or {3}", {"--dialect", "--format sql", "--schema"});
  }
  if (!options.schema.empty() && !options.inputs.empty()) {
    return std::string(translate("--schema FILE.sql takes the place of FILE"));
  }
  for (std::string_view name :
       {"--separator", "--no-header", "--null", "--null-equal", "--fds-out"}) {
    if (was(name) && options.data.empty()) return std::string(name) + " needs --data FILE";
  }
  if (!options.data.empty()) {
    if (!options.grade.empty()) {
      return translate("option '{1}' does not go with {2}", {"--grade", "--data"});
    }
    if (!options.schema.empty()) {
      return translate("option '{1}' does not go with {2}", {"--schema", "--data"});
    }
    // Standard input can be read to its end just once, so two inputs must not both be "-". The
    // pair --data and --schema needs no test here, as it was refused just above.
    if (options.data == "-" &&
        (options.fds == "-" ||
         std::find(options.inputs.begin(), options.inputs.end(), "-") != options.inputs.end())) {
      return "'--data -' and another '-' cannot both read standard input";
    }
  }
  // --schema and --data can each stand in for FILE, so the list of inputs may be empty when either
  // is given.
  if (options.inputs.empty() && options.schema.empty() && options.data.empty()) {
    return std::string(translate("no FILE given"));
  }
  if (options.fds == "-" && options.schema == "-") {
    return std::string(translate("'--fds -' and '--schema -' cannot both read standard input"));
  }
  // Looks at the typed names instead of the fields: options.lenient may be set without --lenient,
  // as the lenient reading is the default, and then a plain --strict would be refused.
  if (was("--strict") && was("--lenient")) {
    return translate("option '{1}' does not go with {2}", {"--strict", "--lenient"});
  }
  if (options.fds == "-" &&
      std::find(options.inputs.begin(), options.inputs.end(), "-") != options.inputs.end()) {
    return std::string(translate("'--fds -' and FILE '-' cannot both read standard input"));
  }
  if (was("--problem-only") &&
      (options.format != ExplainFormat::kLatex || options.summary || !options.grade.empty())) {
    return translate("option '{1}' needs {2}", {"--problem-only", "--format latex"});
  }
  if (options.summary && options.format != ExplainFormat::kText) {
    return translate("--summary writes tab-separated text; it does not go with --format {1}",
                     {format});
  }
  // Tests for more than one rather than for exactly one, because with --schema or --data the list
  // of inputs may rightly be empty.
  if (options.format == ExplainFormat::kInput && options.inputs.size() > 1) {
    return std::string(translate("--format input takes one FILE (its output is one input file)"));
  }
  if (options.format == ExplainFormat::kSql && options.inputs.size() > 1) {
    return std::string(translate("--format sql takes one FILE (its output is one SQL script)"));
  }
  if ((options.format == ExplainFormat::kInput || options.format == ExplainFormat::kSql) &&
      was("--output-dir")) {
    return translate("option '{1}' does not go with {2}", {"--output-dir", "--format " + format});
  }
  if (options.summary && was("--output-dir")) {
    return translate("option '{1}' does not go with {2}", {"--output-dir", "--summary"});
  }
  // HTML and LaTeX output is a whole document with a beginning and an end, so several cannot
  // follow one another on one stream. Text, and JSON with its one object per line, can.
  bool document = options.format == ExplainFormat::kHtml || options.format == ExplainFormat::kLatex;
  if (document && options.inputs.size() > 1 && options.outputDir.empty()) {
    return translate(
        "--format {1} writes one document per file: with several files it needs --output-dir DIR",
        {format});
  }
  return "";
}

}  // namespace

// Reads the arguments from left to right and stops at the first one that is wrong, returning with
// error set and the options half filled; a caller has to look at error before using them. Whether
// the options fit together is tested after the loop, so their order on the command line does not
// matter for that.
ParsedCommandLine parseExplainOptions(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  ExplainOptions& options = parsed.options;
  std::string& error = parsed.error;
  // These are views into the text of the arguments and are used within this call alone. What goes
  // into the options' text fields is copied into strings.
  std::vector<std::string_view> given;  // the options' names, for the checks at the end
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" is an input, standard input, and not an option. After "--" everything is an
    // input, which is how a file whose name starts with "-" can be given.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      options.inputs.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" carries its value; "--name value" takes the next argument.
    std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
    // The cut is at the first "=", so "--points=keys=2" gives the name "--points" and keeps
    // "keys=2" as the value. With a single dash nothing is cut: "-a=b" stays whole and is reported
    // as unknown.
    std::string_view name = argument.substr(0, equals);
    given.push_back(name);
    if (bool* flag = flagOf(name, options)) {
      // Any "=" after a flag is refused, even with nothing behind it, so "--status=no" cannot be
      // taken for turning the flag on.
      if (equals != std::string_view::npos) {
        error = translate("option '{1}' takes no value", {name});
        return parsed;
      }
      *flag = true;
      // Returns before conflict, so that --help works without a FILE. Arguments after it are not
      // looked at, but a wrong one before it has already ended the loop with an error.
      if (options.help || options.version) return parsed;
    } else if (takesValue(name)) {
      std::string_view value;
      if (equals != std::string_view::npos) {
        // The value may be empty here, which differs from a missing one: "--closure=" reaches
        // applyValue with an empty text, while "--closure" as the last argument is an error.
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, which lets "--data -" work; it also
        // means that "--out --seed" makes "--seed" the directory. Moving i on keeps the value from
        // being read again as an input or an option.
        value = arguments[++i];
      } else {
        error = translate("option '{1}' needs a value", {name});
        return parsed;
      }
      if (!applyValue(name, value, options, error)) return parsed;
    } else {
      error = translate("unknown option '{1}'", {argument});
      return parsed;
    }
  }
  error = conflict(options, given);
  // Comes after conflict, which has refused the two options typed together. From here on a strict
  // run has lenient off, so code that looks at lenient alone gets the right reading.
  if (options.strict) options.lenient = false;
  return parsed;
}

// The view points into a string kept per thread: it holds until the next call on the same thread
// or the thread's end, and a caller that needs it longer must copy it. The text is built anew at
// each call, so it is translated each time.
std::string_view explainUsage() {
  static thread_local std::string usage;
  usage = std::string(translate(kUsage)) + "\n" + std::string(translate(kDataUsage));
  return usage;
}

// Looks for --lang alone and passes over everything else, so it gives a language even for a
// command line that parseExplainOptions refuses. The last --lang wins, and the result is empty
// when there is none. The value is returned unchecked, as a view into the arguments; whether it is
// hu or en is tested in applyValue.
std::string_view languageOption(const std::vector<std::string_view>& arguments) {
  std::string_view language;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // What follows "--" is a file name, even when it reads "--lang=hu".
    if (arguments[i] == "--") break;
    if (arguments[i].starts_with("--lang=")) {
      // 7 is the length of "--lang=", so "--lang=hu" gives "hu".
      language = arguments[i].substr(7);
    } else if (arguments[i] == "--lang" && i + 1 < arguments.size()) {
      // Steps over the value as well. A "--lang" at the very end has no value and is passed over
      // here; parseExplainOptions reports it.
      language = arguments[++i];
    }
  }
  return language;
}

}  // namespace lossless
