// The text of the report.
#include "report/report_writer.hpp"

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Builds the echo once and serves it two ways: writeEcho hands pieces to a callback, while
// describeInput collects them in a string for reportText to add the verdict. The two helpers
// choose a separator from the buffer's last byte, so the buffer is emptied only between lines,
// never between names.
constexpr std::size_t kPiece = std::size_t{1} << 16;

void appendByLineRule(std::string& text, std::string_view name) {
  if (!text.empty() && text.back() != '\n') text.push_back(',');
  text.append(name);
}

void appendByArrowRule(std::string& text, std::string_view name) {
  // back() needs a non-empty text, which holds because the caller has just appended "->".
  if (text.back() != '>') text.push_back(',');
  text.append(name);
}

}  // namespace

void writeEcho(const InputModel& model, const std::function<void(std::string_view)>& write) {
  std::string_view verbatim = withoutByteOrderMark(*model.text).substr(0, model.echoBytes);
  if (!verbatim.empty()) write(verbatim);
  // The rest is made line by line; text always ends a line when a line is begun, as the
  // rules above expect, and goes out in pieces.
  std::size_t line = model.echoLines;
  // After a verbatim part the buffer begins with a line feed that is never written; it only stops
  // a comma before the first name. pass erases back to it.
  std::string text = verbatim.empty() ? std::string() : std::string("\n");
  std::size_t keep = text.size();
  auto pass = [&] {
    if (text.size() < kPiece) return;
    write(std::string_view(text).substr(keep));
    text.erase(keep);
  };
  for (std::size_t s = line; s < model.schemas.size(); ++s) {
    for (NameId name : model.schemas[s].names) appendByLineRule(text, model.names.name(name));
    text.push_back('\n');
    pass();
  }
  // echoLines counts schemas, the empty line, then dependencies: with 3 schemas and 5 lines, no
  // empty line is added and first is 5 - 3 - 1 = 1.
  if (line <= model.schemas.size()) text.push_back('\n');
  std::size_t first = line > model.schemas.size() ? line - model.schemas.size() - 1 : 0;
  for (std::size_t d = first; d < model.dependencies.size(); ++d) {
    FunctionalDependency dependency = model.dependencies[d];
    for (NameId name : dependency.lhs) appendByLineRule(text, model.names.name(name));
    text.append("->");
    for (NameId name : dependency.rhs) appendByArrowRule(text, model.names.name(name));
    text.push_back('\n');
    pass();
  }
  if (text.size() > keep) write(std::string_view(text).substr(keep));
}

std::string describeInput(const InputModel& model) {
  std::string text;
  text.reserve(model.text->size() + 2 * model.dependencies.size() + 16);
  writeEcho(model, [&](std::string_view piece) { text.append(piece); });
  return text;
}

std::string reportText(const InputModel& model, bool lossless) {
  std::string text = describeInput(model);
  text.push_back('\n');
  text.append(lossless ? kLosslessWord : kLossyWord);
  return text;
}

}  // namespace lossless
