// Cutting one input line into names.
#include "input/tokenizer.hpp"

namespace lossless {

std::string_view nextToken(std::string_view& list) {
  std::size_t comma = list.find(',');
  std::string_view name = list.substr(0, comma);
  list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  return name;
}

DependencyText splitAtArrow(std::string_view line) {
  std::size_t arrow = line.find("->");
  if (arrow == std::string_view::npos) return {line, {}};
  return {line.substr(0, arrow), line.substr(arrow + 2)};
}

}  // namespace lossless
