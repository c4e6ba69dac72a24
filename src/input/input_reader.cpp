// Reading an input file into the model of a decomposition problem.
#include "input/input_reader.hpp"

#include <stdexcept>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes the next line off the front of text; the line feed goes with it.
std::string_view takeLine(std::string_view& text) {
  std::size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  return line;
}

// Where one name list starts and ends in the name store, until the store has
// stopped growing and spans into it are safe.
struct Range {
  std::size_t begin;
  std::size_t end;
};

std::uint32_t checkedCount(std::size_t count) {
  if (count >= kNotFound) throw std::length_error("too many lines");
  return static_cast<std::uint32_t>(count);
}

}  // namespace

void collectAttributes(std::string_view list, NameTable& names, std::vector<NameId>& ids) {
  while (!list.empty()) ids.push_back(names.intern(nextToken(list)));
}

std::uint32_t InputModel::columnIndex(std::string_view name) const {
  NameId id = names.find(name);
  return id < columnCount ? id : kNotFound;
}

InputModel readInput(std::string text) {
  InputModel model;
  model.text = std::move(text);
  std::string_view rest = model.text;
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());

  auto readList = [&](std::string_view list) {
    std::size_t begin = model.nameStore.size();
    collectAttributes(list, model.names, model.nameStore);
    return Range{begin, model.nameStore.size()};
  };

  std::vector<Range> schemaRanges;
  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    schemaRanges.push_back(readList(line));
  }
  model.columnCount = checkedCount(model.names.size());

  std::vector<Range> dependencyRanges;  // lhs, rhs, lhs, rhs, ...
  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    DependencyText parts = splitAtArrow(line);
    dependencyRanges.push_back(readList(parts.lhs));
    dependencyRanges.push_back(readList(parts.rhs));
  }

  auto span = [&](Range range) {
    return NameList(model.nameStore).subspan(range.begin, range.end - range.begin);
  };
  model.schemas.reserve(schemaRanges.size());
  for (Range range : schemaRanges) model.schemas.push_back(Schema{span(range)});
  model.dependencies.reserve(dependencyRanges.size() / 2);
  for (std::size_t i = 0; i + 1 < dependencyRanges.size(); i += 2) {
    model.dependencies.push_back({span(dependencyRanges[i]), span(dependencyRanges[i + 1])});
  }
  model.rowCount = checkedCount(model.schemas.size());
  return model;
}

}  // namespace lossless
