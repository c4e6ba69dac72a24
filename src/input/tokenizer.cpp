// Cutting the input into lines and a line into names.
#include "input/tokenizer.hpp"

namespace lossless {

std::string_view takeLine(std::string_view& text) {
  std::size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  // Without a line feed, lf + 1 would wrap to 0 and remove nothing, so a loop that runs until text
  // is empty would never end.
  text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  return line;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::string_view nextToken(std::string_view& list) {
  std::size_t comma = list.find(',');
  // Still a view into the caller's bytes, with any blanks around the name kept.
  std::string_view name = list.substr(0, comma);
  list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  return name;
}

DependencyText splitAtArrow(std::string_view line) {
  std::size_t arrow = line.find("->");
  if (arrow == std::string_view::npos) return {line, {}};
  // For "X->>Y" the arrow is at 1, so rhs is ">Y", with the second ">" kept.
  return {line.substr(0, arrow), line.substr(arrow + 2)};
}

}  // namespace lossless
