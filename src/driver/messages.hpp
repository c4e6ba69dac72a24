// What the tool tells its user, and the exit statuses that go with it.
#pragma once

#include <string_view>

namespace lossless {

enum ExitStatus : int {
  kExitSuccess = 0,  // the report is complete
  kExitFailure = 1,  // a message went to standard error and no report was made
};

inline constexpr std::string_view kArgumentsMessage =
    "A program ket argumentumot var, a kimeno \xE9s bemeno fajl nevet.";
inline constexpr std::string_view kMissingInputMessage = "A fajl nem letezik!";
inline constexpr std::string_view kOutputMessage = "Kimeneti fajl hiba!";
inline constexpr std::string_view kInputMessage = "Bemeneti fajl hiba!";
inline constexpr std::string_view kMemoryMessage = "Nincs eleg memoria!";

// A failure that ends the run: the message for the user, nothing more.
struct Failure {
  std::string_view message;
};

}  // namespace lossless
