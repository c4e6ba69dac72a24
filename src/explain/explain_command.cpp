// The command line of lossless-explain.
#include "explain/explain_command.hpp"

#include <charconv>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "driver/messages.hpp"
#include "explain/render.hpp"
#include "platform/system.hpp"
#include "platform/text_file.hpp"

namespace lossless {

namespace {

// Turns the arguments into options, reads the single input, explains the chase on it and writes
// the result as text or HTML. runExplain drives this: parseExplainOptions yields the options or
// nothing, explain builds the whole page in memory, and failures travel as exceptions that become
// one message on standard error and a failing exit code. This usage text goes to standard output
// for --help, and to standard error with exit code 2 when the arguments do not parse.
constexpr std::string_view kUsage =
    R"(Usage: lossless-explain [--format text|html] [--max-steps N] INPUT

Shows step by step how the tableau test (the chase) decides whether the
decomposition in INPUT, an input file of lossless, is lossless, and writes the
explanation to standard output: the problem as read, with notes on what may not
have been meant; the starting tableau; every step that changes it; the final
tableau; the verdict, with the counterexample when the decomposition is lossy.
The verdict is always the one lossless gives.

  --format text|html  plain text (the default), or one self-contained HTML page
  --max-steps N       list at most N steps of the chase (default 200)
  --help              show this text

Large inputs: tableaux are printed up to 64 rows and 64 columns. The chase is
narrated only while rows x (rows + columns) x right-hand names (counted over all
dependencies) is at most 20000000; beyond that only the problem and the verdict
are written. The HTML page shows the tableau after each step when it has at
most 400 cells.
)";

// The whole text must be one decimal number that fits: "12" gives 12 and "0" is accepted, while
// "", "12x", "-1" and an overflowing number give nothing.
std::optional<std::size_t> parseCount(std::string_view text) {
  std::size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits "--name=value" into name and value; other arguments have no value.
std::pair<std::string_view, std::optional<std::string_view>> splitOption(
    std::string_view argument) {
  // Only the first "=" splits, and "--format=" yields an empty value rather than none, so the next
  // argument is not taken in its place.
  std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Drops the result of the write, so a failure to print usage or an error leaves the exit code as
// it was.
void tell(std::FILE* stream, std::string_view text) { writeStream(stream, text); }

// Accepts both kinds of slash on every platform: "a/b\c.txt" gives "c.txt".
std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string explain(const ExplainOptions& options) {
  TextInput input;
  if (!input.open(options.input)) throw Failure{kMissingInputMessage};
  std::string text;
  if (!input.readAll(text)) throw Failure{kInputMessage};
  InputModel model = readInput(std::move(text));
  Explanation explanation = explainChase(model, options.maxSteps);
  RenderSettings settings{baseName(options.input), options.maxSteps};
  return options.format == ExplainFormat::kHtml ? renderHtml(model, explanation, settings)
                                                : renderText(model, explanation, settings);
}

}  // namespace

std::optional<ExplainOptions> parseExplainOptions(const std::vector<std::string_view>& arguments) {
  ExplainOptions options;
  std::vector<std::string_view> inputs;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" counts as an input, and after "--" so does everything else, even names that start
    // with a dash.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      inputs.push_back(argument);
      continue;
    }
    auto [name, value] = splitOption(argument);
    if (name == "--") {
      optionsEnded = true;
    } else if (name == "--help" && !value) {
      // Returns at once, so no input is needed and later arguments go unchecked; a mistake before
      // --help still fails.
      options.help = true;
      return options;
    } else if (name == "--format" || name == "--max-steps") {
      if (!value) {
        // Takes the next argument as the value whatever it looks like, so "--format --help" is
        // rejected instead of showing the help.
        if (++i == arguments.size()) return std::nullopt;
        value = arguments[i];
      }
      // An unknown format falls through to the count test, which also checks the name, and so ends
      // in the rejection below.
      if (name == "--format" && (*value == "text" || *value == "html")) {
        options.format = *value == "html" ? ExplainFormat::kHtml : ExplainFormat::kText;
      } else if (auto count = parseCount(*value); name == "--max-steps" && count) {
        options.maxSteps = *count;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  // Checked after the loop so that options may stand before or after the input.
  if (inputs.size() != 1) return std::nullopt;
  options.input = std::string(inputs.front());
  return options;
}

std::string_view explainUsage() { return kUsage; }

int runExplain(int argumentCount, const char* const* arguments) {
  // Skips the program name, which requires argumentCount to be at least 1.
  std::vector<std::string_view> list(arguments + 1, arguments + argumentCount);
  std::optional<ExplainOptions> options = parseExplainOptions(list);
  if (!options) {
    tell(stderr, kUsage);
    return 2;
  }
  if (options->help) {
    tell(stdout, kUsage);
    return kExitSuccess;
  }
  std::string_view message;
  try {
    // The page is complete before any of it is written, so a failure in reading or explaining
    // leaves standard output empty.
    std::string page = explain(*options);
    if (!writeStream(stdout, page)) throw Failure{kOutputMessage};
    return kExitSuccess;
  } catch (const Failure& failure) {
    message = failure.message;
  } catch (const std::bad_alloc&) {
    message = kMemoryMessage;
  } catch (const std::length_error&) {
    // Strings and vectors throw length_error when asked to exceed their maximum size, which is
    // reported like running out of memory.
    message = kMemoryMessage;
  } catch (const InternalError& error) {
    tell(stderr, "lossless-explain: internal error: " + std::string(error.what()) + "\n");
    return kExitFailure;
  }
  tell(stderr, std::string(message) + "\n");
  return kExitFailure;
}

}  // namespace lossless
