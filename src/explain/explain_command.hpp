// The command line of lossless-explain: options, reading, and the exit status.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class ExplainFormat { kText, kHtml };

struct ExplainOptions {
  bool help = false;
  ExplainFormat format = ExplainFormat::kText;
  std::size_t maxSteps = 200;
  std::string input;

  bool operator==(const ExplainOptions&) const = default;
};

// The options of a command line without the program name; nullopt when the
// call is wrong (unknown option, bad value, not exactly one INPUT).
std::optional<ExplainOptions> parseExplainOptions(const std::vector<std::string_view>& arguments);

// What --help prints.
std::string_view explainUsage();

// The whole run: usage on a wrong call (status 2), else the explanation on
// standard output (status 0), or a message on standard error (status 1).
int runExplain(int argumentCount, const char* const* arguments);

}  // namespace lossless
