// A grade as text, as JSON and as a summary line.
#include "render/grade_writer.hpp"

#include <algorithm>

#include "i18n/translate.hpp"
#include "input/name_display.hpp"
#include "render/json_writer.hpp"

namespace lossless {

// Turns one graded answer into readable text, into a JSON object on one line, or into a
// tab-separated line for a table of many answers. The totals and points are printed as the grade
// holds them; nothing is graded here. An item's correct is optional, and no value means not
// decided, which each form shows in its own way. gradeSummaryHeader and gradeSummaryLine both take
// their columns from summaryColumns, so they need the same scheme for headings and values to line
// up.
std::string gradeText(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName) {
  std::string out;
  out.append(translate("{1}, graded against {2}",
                       {displayFileName(answerName), displayFileName(problemName)}))
      .push_back('\n');
  for (const GradedItem& item : grade.items) {
    if (!item.counted) {
      out.append("  - ").append(item.item).append(": ");
      out.append(translate("not asked, not counted")).push_back('\n');
      continue;
    }
    // Whether there is a result is tested first, since an empty optional must not be dereferenced.
    out.append(!item.correct ? "  ? " : *item.correct ? "  \u2713 " : "  \u2717 ");
    out.append(item.item).append(": ").append(item.reason).push_back('\n');
  }
  out.append("  ").append(
      translate("{1} of {2} right", {std::to_string(grade.correct), std::to_string(grade.total)}));
  if (grade.scored) {
    out.append(", ").append(translate(
        "{1} of {2} points", {std::to_string(grade.points), std::to_string(grade.maxPoints)}));
  }
  out.push_back('\n');
  return out;
}

std::string gradeJson(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName) {
  std::string out;
  JsonWriter json(out);
  json.beginObject();
  json.key("file");
  // The names go in as given, while the text form passes them through displayFileName.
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
      // Null keeps an undecided item apart from a wrong one, which is false.
      json.null();
    }
    json.key("reason");
    json.string(item.reason);
    // Written only when false, so a reader must take a missing "counted" as true.
    if (!item.counted) {
      json.key("counted");
      json.value(nlohmann::json(false));
    }
    json.endObject();
  });
  json.key("correct");
  json.value(nlohmann::json(grade.correct));
  json.key("total");
  json.value(nlohmann::json(grade.total));
  if (grade.scored) {
    json.key("points");
    json.value(nlohmann::json(grade.points));
    json.key("maxPoints");
    json.value(nlohmann::json(grade.maxPoints));
  }
  json.endObject();
  json.endObject();
  out.push_back('\n');
  return out;
}

std::vector<AnswerItemKind> summaryColumns(const GradeScheme& scheme) {
  // A scheme without items means every kind, in the order of the enum, which kAnswerItemNames has
  // to follow since its index is cast to the kind.
  if (!scheme.items.empty()) return scheme.items;
  std::vector<AnswerItemKind> all;
  for (std::size_t i = 0; i < kAnswerItemNames.size(); ++i) {
    all.push_back(static_cast<AnswerItemKind>(i));
  }
  return all;
}

std::string gradeSummaryLine(const GradedAnswer& grade, std::string_view answerName,
                             const GradeScheme& scheme) {
  std::string line = summaryField(answerName);
  for (AnswerItemKind kind : summaryColumns(scheme)) {
    // The tab comes before the lookup, so an item that was not found or not counted leaves an
    // empty field and the later columns keep their places.
    line.push_back('\t');
    auto item = std::find_if(grade.items.begin(), grade.items.end(), [&](const GradedItem& i) {
      return i.counted && i.kind == kind;
    });
    if (item != grade.items.end()) line.append(!item->correct ? "?" : *item->correct ? "1" : "0");
  }
  line.append("\t").append(std::to_string(grade.correct));
  line.append("\t").append(std::to_string(grade.total));
  // With two columns, the first right, the second undecided and no points, the line reads file, 1,
  // ?, 1, 2, 1.
  line.append("\t").append(std::to_string(grade.scored ? grade.points : grade.correct));
  line.push_back('\n');
  return line;
}

std::string gradeSummaryHeader(const GradeScheme& scheme) {
  std::string header = "file";
  for (AnswerItemKind kind : summaryColumns(scheme)) {
    header.append("\t").append(kAnswerItemNames[static_cast<std::size_t>(kind)]);
  }
  return header + "\tcorrect\ttotal\tpoints\n";
}

std::string summaryField(std::string_view text) { return visibleText(text); }

}  // namespace lossless
