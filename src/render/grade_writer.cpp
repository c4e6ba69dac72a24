// A grade as text, as JSON and as a summary line.
#include "render/grade_writer.hpp"

#include "i18n/translate.hpp"
#include "render/json_writer.hpp"

namespace lossless {

std::string gradeText(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName) {
  std::string out;
  out.append(translate("{1}, graded against {2}", {answerName, problemName})).push_back('\n');
  for (const GradedItem& item : grade.items) {
    out.append(!item.correct ? "  ? " : *item.correct ? "  \u2713 " : "  \u2717 ");
    out.append(item.item).append(": ").append(item.reason).push_back('\n');
  }
  out.append("  ")
      .append(translate("{1} of {2} right",
                        {std::to_string(grade.correct), std::to_string(grade.total)}))
      .push_back('\n');
  return out;
}

std::string gradeJson(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName) {
  std::string out;
  JsonWriter json(out);
  json.beginObject();
  json.key("file");
  json.string(answerName);
  json.key("problem");
  json.string(problemName);
  json.key("grade");
  json.beginObject();
  json.key("items");
  json.array(grade.items, [&](const GradedItem& item) {
    json.beginObject();
    json.key("item");
    json.string(item.item);
    json.key("correct");
    if (item.correct) {
      json.value(nlohmann::json(*item.correct));
    } else {
      json.null();
    }
    json.key("reason");
    json.string(item.reason);
    json.endObject();
  });
  json.key("correct");
  json.value(nlohmann::json(grade.correct));
  json.key("total");
  json.value(nlohmann::json(grade.total));
  json.endObject();
  json.endObject();
  out.push_back('\n');
  return out;
}

std::string gradeSummaryLine(const GradedAnswer& grade, std::string_view answerName) {
  std::string wrong;
  for (const GradedItem& item : grade.items) {
    if (item.correct == false) wrong.append(wrong.empty() ? "" : ",").append(item.item);
  }
  std::string line = summaryField(answerName);
  line.append("\t").append(std::to_string(grade.correct));
  line.append("\t").append(std::to_string(grade.total));
  line.append("\t").append(summaryField(wrong)).push_back('\n');
  return line;
}

std::string_view gradeSummaryHeader() { return "file\tcorrect\ttotal\twrong\n"; }

std::string summaryField(std::string_view text) {
  std::string field;
  for (char c : text) {
    if (c == '\t') {
      field.append("\\t");
    } else if (c == '\n') {
      field.append("\\n");
    } else if (c == '\r') {
      field.append("\\r");
    } else {
      field.push_back(c);
    }
  }
  return field;
}

}  // namespace lossless
