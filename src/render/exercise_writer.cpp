// An exercise's problem and answer as text files.
#include "render/exercise_writer.hpp"

#include "i18n/translate.hpp"

namespace lossless {

namespace {

// Writes a problem back in the input format, and an answer sheet in the answer format, as one
// string whose lines each end in a newline. Schemas and dependencies of a problem hold name ids,
// which appendIds looks up in the model; an answer sheet holds the names themselves, which
// appendNames joins directly. Both helpers write the separator before each name but the first, so
// no list ends in a comma.
template <typename Names>
void appendNames(std::string& out, const Names& names, std::string_view separator = ",") {
  bool first = true;
  for (const auto& name : names) {
    if (!first) out.append(separator);
    out.append(name);
    first = false;
  }
}

void appendIds(std::string& out, const InputModel& model, NameList ids) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(model.names.name(ids[i]));
  }
}

}  // namespace

std::string problemText(const InputModel& model) {
  std::string out;
  for (const Schema& schema : model.schemas) {
    appendIds(out, model, schema.names);
    out.push_back('\n');
  }
  // Written even when there are no schemas or no dependencies, so the two parts stay apart.
  out.push_back('\n');
  for (const FunctionalDependency& dependency : model.dependencies) {
    appendIds(out, model, dependency.lhs);
    out.append("->");
    appendIds(out, model, dependency.rhs);
    out.push_back('\n');
  }
  for (const MultivaluedDependency& dependency : model.multivalued) {
    appendIds(out, model, dependency.lhs);
    out.append("->>");
    appendIds(out, model, dependency.rhs);
    out.push_back('\n');
  }
  return out;
}

std::string answerText(const AnswerSheet& sheet, std::string_view comment) {
  std::string out;
  // Takes one line off the front each time round. A final newline adds no extra line, while an
  // empty line inside the comment gives a bare "# "; without a newline, substr takes all the rest.
  while (!comment.empty()) {
    std::size_t end = comment.find('\n');
    out.append("# ").append(comment.substr(0, end)).push_back('\n');
    comment.remove_prefix(end == std::string_view::npos ? comment.size() : end + 1);
  }
  // Indexed by the form's number, 1 for 1NF up to 5 for 4NF, so a form above 5 would read past the
  // end.
  static constexpr std::string_view kForms[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  for (const AnswerItem& item : sheet.items) {
    // An item without a kind has no name to write and leaves no line.
    if (!item.kind) continue;
    out.append(kAnswerItemNames[static_cast<std::size_t>(*item.kind)]).append(":");
    std::string value;
    switch (*item.kind) {
      case AnswerItemKind::Lossless:
      case AnswerItemKind::Preserving:
        // TRANSLATORS: values the answer reader reads back (it reads igen and nem too).
        value = item.yes ? translateIn("answer value", "yes") : translateIn("answer value", "no");
        break;
      case AnswerItemKind::Forms:
        for (unsigned form : item.forms) {
          if (!value.empty()) value.append("; ");
          value.append(kForms[form]);
        }
        break;
      case AnswerItemKind::Cover:
        for (const AnswerDependency& dependency : item.dependencies) {
          // Each dependency adds at least its arrow, so value is empty before the first one alone:
          // two of them give "A->B; B->C".
          if (!value.empty()) value.append("; ");
          appendNames(value, dependency.lhs);
          value.append("->");
          appendNames(value, dependency.rhs);
        }
        break;
      case AnswerItemKind::Keys:
      case AnswerItemKind::ThirdNormalForm:
      case AnswerItemKind::BoyceCodd:
      case AnswerItemKind::FourthNormalForm:
        for (const auto& set : item.sets) {
          if (!value.empty()) value.append("; ");
          appendNames(value, set);
        }
        break;
    }
    // An item without a value is written as its name and colon, with no trailing space.
    if (!value.empty()) out.append(" ").append(value);
    out.push_back('\n');
  }
  return out;
}

}  // namespace lossless
