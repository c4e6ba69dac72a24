// The options of lossless-explain and how a command line becomes them.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class ExplainFormat { kText, kHtml, kJson };

// The checks --checks chooses from, in the order the option lists them.
enum class DesignCheck { kJoin, kPreservation, kKeys, kForms, kCover, kRepair };
inline constexpr std::size_t kDesignCheckCount = 6;
using CheckSet = std::bitset<kDesignCheckCount>;

struct ExplainOptions {
  bool help = false;
  bool version = false;
  ExplainFormat format = ExplainFormat::kText;
  bool lenient = false;      // explain the lenient reading instead of the strict one
  bool sortColumns = false;  // columns by name instead of by first appearance
  bool summary = false;      // one tab-separated line per file instead of explanations
  bool status = false;       // the exit status is the verdict, as grep gives it
  CheckSet checks = CheckSet().set();
  std::size_t maxSteps = 200;
  std::uint64_t maxWork = 0;  // the work bound of each design check; 0: the default
  std::vector<std::string> inputs;  // "-" is standard input

  bool has(DesignCheck check) const { return checks.test(static_cast<std::size_t>(check)); }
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
