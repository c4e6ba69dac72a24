// The options of lossless-explain and how a command line becomes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_report.hpp"

namespace lossless {

enum class ExplainFormat { kText, kHtml, kJson };

struct ExplainOptions {
  bool help = false;
  bool version = false;
  ExplainFormat format = ExplainFormat::kText;
  bool lenient = false;          // explain the lenient reading instead of the strict one
  bool sortColumns = false;      // columns by name instead of by first appearance
  bool summary = false;          // one tab-separated line per file instead of explanations
  bool status = false;           // the exit status is the verdict, as grep gives it
  unsigned checks = kAllChecks;  // DesignCheck bits: the checks --checks chose
  std::size_t maxSteps = 200;
  std::uint64_t maxWork = 0;        // the design checks' budget for one file; 0: the default
  std::vector<std::string> inputs;  // "-" is standard input

  bool operator==(const ExplainOptions&) const = default;
};

// A parsed command line: the options, or what was wrong with it.
struct ParsedCommandLine {
  ExplainOptions options;
  std::string error;  // empty when the command line is right; names the wrong argument

  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. --help and --version end the
// parse; otherwise every FILE is collected and at least one is required.
ParsedCommandLine parseExplainOptions(const std::vector<std::string_view>& arguments);

// What --help prints.
std::string_view explainUsage();

}  // namespace lossless
