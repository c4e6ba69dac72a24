// Placeholder: warnings about probable typing slips (replaced by the real module).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

struct Warning {
  std::size_t line;   // 1-based line of the file, as an editor shows it
  std::string kind;   // a short stable kind, such as "space"
  std::string text;   // UTF-8: what was read, and what was probably meant
};
// Every probable slip of the file (raw bytes), in line order.
std::vector<Warning> findSlips(std::string_view fileBytes);

}  // namespace lossless
