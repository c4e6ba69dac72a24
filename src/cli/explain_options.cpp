// The options of lossless-explain and how a command line becomes them.
#include "cli/explain_options.hpp"

#include <array>
#include <charconv>
#include <optional>

namespace lossless {

namespace {

constexpr std::string_view kUsage =
    R"(Usage: lossless-explain [OPTION]... FILE...

Shows step by step how the tableau test (the chase) decides whether the
decomposition in each FILE, an input file of lossless, is lossless, and writes
the explanation to standard output: the problem as read, with warnings about
probable typing slips and notes on what may not have been meant; the starting
tableau; every step that changes it; the final tableau; the verdict, with the
counterexample when the decomposition is lossy. The verdict is always the one
lossless gives, unless --lenient asks for another reading. FILE - is standard
input; several FILEs are explained one after another.

  --format text|html|json|input
                           plain text (the default); one self-contained UTF-8
                           HTML page; one JSON object per file, one per line;
                           or an input file that lossless reads: the designed
                           decomposition and its cover with --normalize, else
                           the reading explained (one FILE only)
  --lenient                read the file by the conventions people type
                           (trimmed names, ";" and spaces as separators, other
                           arrows, braces, comments, ...): a reading lossless
                           does not make
  --sort-columns           order the tableau's columns by name, not by first
                           appearance
  --checks LIST            comma-separated subset of join,preservation,keys,
                           forms,cover,repair (default: all)
  --max-steps N            list at most N steps of the chase (default 200)
  --max-work N             the work bound of each design check (default
                           500000000; 0 is the default too)
  --normalize 3nf|bcnf     design a decomposition of R from the dependencies:
                           3NF by synthesis or BCNF by decomposition, step by
                           step, then decided again
  --closure LIST           the closure of the names in LIST (separated by
                           ","), step by step; --closure= is the empty set
  --summary                one tab-separated line per file, after a header:
                           file, verdict, lenient, warnings, preserving,
                           normal-form
  --status                 exit status 0 when every file is lossless, 1 when
                           some file is lossy, 2 on an error
  --help                   show this text
  --version                show the version

Without --status the exit status is 0 when every file was explained, 1 when
some file could not be read or explained, 2 for a wrong command line.

Large inputs: tableaux are printed up to 64 rows and 64 columns. The chase is
narrated only while rows x (rows + columns) x right-hand names (counted over all
dependencies) is at most 20000000; beyond that only the problem and the verdict
are written. The HTML page shows the tableau after each step when it has at
most 400 cells.
)";

struct CheckName {
  std::string_view name;
  DesignCheck check;
};
constexpr std::array<CheckName, 6> kCheckNames = {{{"join", kCheckJoin},
                                                   {"preservation", kCheckPreservation},
                                                   {"keys", kCheckKeys},
                                                   {"forms", kCheckForms},
                                                   {"cover", kCheckCover},
                                                   {"repair", kCheckRepair}}};

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

std::optional<unsigned> parseChecks(std::string_view list, std::string& error) {
  unsigned checks = 0;
  for (;;) {
    std::size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    std::size_t index = 0;
    while (index < kCheckNames.size() && kCheckNames[index].name != name) ++index;
    if (index == kCheckNames.size()) {
      error.append("invalid check '")
          .append(name)
          .append("' in --checks (choose from join, preservation, keys, forms, cover, repair)");
      return {};
    }
    checks |= kCheckNames[index].check;
    if (comma == std::string_view::npos) return checks;
    list.remove_prefix(comma + 1);
  }
}

// Applies an option that takes a value; false (with error set) when the value is wrong.
bool applyValue(std::string_view name, std::string_view value, ExplainOptions& options,
                std::string& error) {
  if (name == "--format") {
    if (value == "text") {
      options.format = ExplainFormat::kText;
    } else if (value == "html") {
      options.format = ExplainFormat::kHtml;
    } else if (value == "json") {
      options.format = ExplainFormat::kJson;
    } else if (value == "input") {
      options.format = ExplainFormat::kInput;
    } else {
      error.append("invalid format '")
          .append(value)
          .append("' for --format (choose text, html, json or input)");
    }
  } else if (name == "--normalize") {
    if (value == "3nf" || value == "3NF") {
      options.normalize = NormalizationTarget::Third;
    } else if (value == "bcnf" || value == "BCNF") {
      options.normalize = NormalizationTarget::BoyceCodd;
    } else {
      error.append("invalid target '")
          .append(value)
          .append("' for --normalize (choose 3nf or bcnf)");
    }
  } else if (name == "--closure") {
    options.closure = std::string(value);
  } else if (name == "--checks") {
    if (auto checks = parseChecks(value, error)) options.checks = *checks;
  } else if (name == "--max-steps") {
    if (auto steps = parseNumber<std::size_t>(value)) {
      options.maxSteps = *steps;
    } else {
      error.append("invalid number '").append(value).append("' for --max-steps");
    }
  } else if (auto work = parseNumber<std::uint64_t>(value)) {
    options.maxWork = *work;
  } else {
    error.append("invalid number '").append(value).append("' for --max-work");
  }
  return error.empty();
}

bool* flagOf(std::string_view name, ExplainOptions& options) {
  if (name == "--help") return &options.help;
  if (name == "--version") return &options.version;
  if (name == "--lenient") return &options.lenient;
  if (name == "--sort-columns") return &options.sortColumns;
  if (name == "--summary") return &options.summary;
  if (name == "--status") return &options.status;
  return nullptr;
}

bool takesValue(std::string_view name) {
  return name == "--format" || name == "--checks" || name == "--max-steps" ||
         name == "--max-work" || name == "--normalize" || name == "--closure";
}

}  // namespace

ParsedCommandLine parseExplainOptions(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  ExplainOptions& options = parsed.options;
  std::string& error = parsed.error;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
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
    std::string_view name = argument.substr(0, equals);
    if (bool* flag = flagOf(name, options)) {
      if (equals != std::string_view::npos) {
        error.append("option '").append(name).append("' takes no value");
        return parsed;
      }
      *flag = true;
      if (options.help || options.version) return parsed;
    } else if (takesValue(name)) {
      std::string_view value;
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        error.append("option '").append(name).append("' needs a value");
        return parsed;
      }
      if (!applyValue(name, value, options, error)) return parsed;
    } else {
      error.append("unknown option '").append(argument).append("'");
      return parsed;
    }
  }
  if (options.inputs.empty()) {
    error = "no FILE given";
  } else if (options.format == ExplainFormat::kInput && options.inputs.size() > 1 &&
             !options.summary) {
    error = "--format input takes one FILE (its output is one input file)";
  }
  return parsed;
}

std::string_view explainUsage() { return kUsage; }

}  // namespace lossless
