// The text of the report.
#include "report/report_writer.hpp"

namespace lossless {

namespace {

void appendByLineRule(std::string& text, std::string_view name) {
  if (!text.empty() && text.back() != '\n') text.push_back(',');
  text.append(name);
}

void appendByArrowRule(std::string& text, std::string_view name) {
  if (text.back() != '>') text.push_back(',');
  text.append(name);
}

}  // namespace

std::string describeInput(const InputModel& model) {
  std::string text;
  text.reserve(model.text->size() + 2 * model.dependencies.size() + 16);
  for (const Schema& schema : model.schemas) {
    for (NameId name : schema.names) appendByLineRule(text, model.names.name(name));
    text.push_back('\n');
  }
  text.push_back('\n');
  for (const FunctionalDependency& dependency : model.dependencies) {
    for (NameId name : dependency.lhs) appendByLineRule(text, model.names.name(name));
    text.append("->");
    for (NameId name : dependency.rhs) appendByArrowRule(text, model.names.name(name));
    text.push_back('\n');
  }
  return text;
}

std::string reportText(const InputModel& model, bool lossless) {
  std::string text = describeInput(model);
  text.push_back('\n');
  text.append(lossless ? kLosslessWord : kLossyWord);
  return text;
}

}  // namespace lossless
