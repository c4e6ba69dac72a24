// Reading an input file into the model of a decomposition problem.
#include "input/input_reader.hpp"

#include <algorithm>
#include <stdexcept>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

struct SectionSizes {
  std::size_t lines[2] = {0, 0};
  std::size_t commas = 0;
};

// Counts the lines of both sections and the commas in them.
SectionSizes measureSections(std::string_view text) {
  SectionSizes sizes;
  for (std::size_t& lines : sizes.lines) {
    while (!text.empty()) {
      std::string_view line = takeLine(text);
      if (line.empty()) break;
      ++lines;
      sizes.commas += static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
    }
  }
  return sizes;
}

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

InputModel readInput(std::string text, ArrowReading arrows) {
  InputModel model;
  model.text = std::make_unique<const std::string>(std::move(text));
  std::string_view rest = withoutByteOrderMark(*model.text);

  // Size every container once: no line yields more names than it has commas,
  // plus one per side, and with that much room the store never moves, so the
  // name lists into it stay valid.
  SectionSizes sizes = measureSections(rest);
  model.schemas.reserve(sizes.lines[0]);
  model.dependencies.reserve(sizes.lines[1]);
  model.nameStore.reserve(sizes.commas + sizes.lines[0] + 2 * sizes.lines[1]);
  auto readList = [&](std::string_view list) {
    std::size_t begin = model.nameStore.size();
    collectAttributes(list, model.names, model.nameStore);
    return NameList(model.nameStore).subspan(begin);
  };

  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    model.schemas.push_back(Schema{readList(line)});
  }
  model.columnCount = checkedCount(model.names.size());
  model.rowCount = checkedCount(model.schemas.size());

  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    DependencyText parts = splitAtArrow(line);
    bool multivalued = arrows == ArrowReading::kMultivalued && parts.rhs.starts_with('>');
    if (multivalued) parts.rhs.remove_prefix(1);
    NameList lhs = readList(parts.lhs);
    if (multivalued) {
      model.multivalued.push_back({lhs, readList(parts.rhs)});
    } else {
      model.dependencies.push_back({lhs, readList(parts.rhs)});
    }
  }
  return model;
}

}  // namespace lossless
