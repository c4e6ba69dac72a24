// The reasons of a grade, one sentence per item.
#include "explain/grade_sentences.hpp"

#include "explain/wording.hpp"
#include "input/name_display.hpp"

namespace lossless {

namespace {

std::string setText(const InputModel& model, const AttributeSet& set) {
  std::string text;
  set.forEach([&](NameId id) {
    if (!text.empty()) text.push_back(',');
    text.append(nameText(model.names.name(id)));
  });
  return text.empty() ? "{}" : text;
}

// As an answer writes a dependency: "A,B->C", "->C".
std::string dependencyText(const InputModel& model, const AttributeSet& lhs, NameId rhs) {
  std::string left = lhs.empty() ? "" : setText(model, lhs);
  return left + "->" + nameText(model.names.name(rhs));
}

// Text from the answer in double quotes, shown as names are, so that no control character
// reaches the output.
std::string quoted(std::string_view text) {
  std::string shown = displayName(text);
  return shown.starts_with('"') ? shown : "\"" + shown + "\"";
}

std::string formText(NormalForm form) {
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  return kNames[static_cast<int>(form)];
}

std::string violationText(const InputModel& model, const Violation& v) {
  std::string x = v.lhs.empty() ? "the empty set" : setText(model, v.lhs);
  if (v.reason == ViolationReason::MultivaluedNotSuperkey) {
    std::string text = "in ";
    if (!v.lhs.empty()) text.append(setText(model, v.lhs)).append(" ");
    return text.append("->> ")
        .append(setText(model, v.multivaluedRhs))
        .append(", ")
        .append(x)
        .append(" is not a superkey");
  }
  std::string a = nameText(model.names.name(v.rhs));
  std::string in = "in " + dependencyText(model, v.lhs, v.rhs) + ", ";
  switch (v.reason) {
    case ViolationReason::PartialKey:
      return in + a + " is not prime and " + x + " is a proper part of the key " +
             setText(model, v.key);
    case ViolationReason::NotPrime:
      return in + x + " is not a superkey and " + a + " is not prime";
    case ViolationReason::NotSuperkey:
    case ViolationReason::MultivaluedNotSuperkey:  // told above
      break;
  }
  return in + x + " is not a superkey";
}

std::string unreadableReason(const AnswerItem& item) {
  switch (item.fault) {
    case AnswerFault::NotAnItem:
      return "cannot read " + quoted(item.faultText) + ": write item: value";
    case AnswerFault::UnknownItem: {
      std::string names;
      for (std::string_view name : kAnswerItemNames)
        names.append(names.empty() ? "" : ", ").append(name);
      return "unknown item " + quoted(item.faultText) + "; the items are " + names;
    }
    case AnswerFault::Repeated:
      return "given again; the one on line " + std::to_string(item.firstLine) + " counts";
    case AnswerFault::NotYesNo:
      return "cannot read " + quoted(item.faultText) +
             ": write yes or no (also true/false, igen/nem, igaz/hamis, \u2713/\u2717)";
    case AnswerFault::NotAForm:
      return "cannot read " + quoted(item.faultText) + ": write 1NF, 2NF, 3NF, BCNF or 4NF";
    case AnswerFault::NoArrow:
      return "cannot read " + quoted(item.faultText) +
             ": a dependency needs the arrow -> (or \u2192 or =>)";
    case AnswerFault::EmptyName:
      return "cannot read " + quoted(item.faultText) + ": an empty name";
    case AnswerFault::None:
      break;
  }
  return "cannot read the line";
}

std::string rightReason(const AnswerItem& item, bool canonical) {
  switch (*item.kind) {
    case AnswerItemKind::Lossless:
      return item.yes ? "the decomposition is lossless" : "the decomposition is lossy";
    case AnswerItemKind::Preserving:
      return item.yes ? "every dependency is preserved" : "not every dependency is preserved";
    case AnswerItemKind::Keys:
      return "exactly the keys of R";
    case AnswerItemKind::Forms:
      return "the normal form of every schema";
    case AnswerItemKind::Cover:
      if (canonical) {
        return "a canonical cover: equivalent to the dependencies, each left side once, no "
               "extraneous name on either side";
      }
      return "a minimal cover: equivalent to the dependencies, one right-hand name each, no "
             "extraneous left-hand name, no redundant dependency";
    case AnswerItemKind::ThirdNormalForm:
      return "a decomposition of R: lossless, dependency preserving, every schema in 3NF";
    case AnswerItemKind::BoyceCodd:
      return "a decomposition of R: lossless, every schema in BCNF";
    case AnswerItemKind::FourthNormalForm:
      break;
  }
  return "a decomposition of R: lossless, every schema in 4NF";
}

// Names of the answer as it wrote them, joined by ",".
std::string answerNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text.append(text.empty() ? "" : ",").append(nameText(name));
  return text;
}

std::string answerDependencyText(const AnswerDependency& dependency) {
  return answerNames(dependency.lhs) + "->" + answerNames(dependency.rhs);
}

std::string schemaText(const InputModel& model, const ItemGrade& grade) {
  return rowLabel(static_cast<std::uint32_t>(grade.schema)) + " (" + setText(model, grade.set) +
         ")";
}

std::string wrongReason(const InputModel& model, const AnswerItem& item, const ItemGrade& grade) {
  auto name = [&](NameId id) { return nameText(model.names.name(id)); };
  switch (grade.fault) {
    case GradeFault::Unreadable:
      return unreadableReason(item);
    case GradeFault::UnknownName:
      return "unknown name " + quoted(grade.text) + ": the problem has no such name";
    case GradeFault::NotAttribute:
      return name(grade.name) + " is not an attribute of R: no schema holds it";
    case GradeFault::WrongValue:
      if (item.kind == AnswerItemKind::Lossless) {
        return item.yes ? "the decomposition is lossy: the chase ends with no row of a's"
                        : "the decomposition is lossless: the chase ends with a row of a's";
      }
      if (grade.count == 0) return "every dependency is preserved";
      return "not dependency preserving: " + dependencyText(model, grade.lhs, grade.rhs) +
             " is lost";
    case GradeFault::NotSuperkey:
      return answerNames(item.sets[grade.schema]) + " is not a key: its closure " +
             setText(model, grade.closure) + " lacks " + name(grade.name);
    case GradeFault::NotMinimal:
      return answerNames(item.sets[grade.schema]) + " is not a key: without " + name(grade.name) +
             " it still determines every attribute";
    case GradeFault::MissingKey:
      if (grade.set.size() == 0) {
        return "R has " + countText(grade.count, "key") + "; fewer were given";
      }
      return "the key " + setText(model, grade.set) + " is missing";
    case GradeFault::FormCount:
      return countText(grade.count, "form") + " for " + countText(model.rowCount, "schema");
    case GradeFault::FormTooHigh:
      return schemaText(model, grade) + " is not in " + formText(grade.given) + ": " +
             violationText(model, *grade.violation);
    case GradeFault::FormTooLow:
      return schemaText(model, grade) + " is in " + formText(grade.actual) + ", higher than " +
             formText(grade.given);
    case GradeFault::NotOneRightName:
      return answerDependencyText(item.dependencies[grade.dependency]) +
             " has no right-hand name";
    case GradeFault::LeftSideTwice:
      return answerDependencyText(item.dependencies[grade.dependency]) + " has the left side of " +
             answerDependencyText(item.dependencies[grade.count]) +
             "; a canonical cover has each left side once";
    case GradeFault::NotImplied:
      return answerDependencyText(item.dependencies[grade.dependency]) +
             " does not follow from the dependencies: the closure of " + setText(model, grade.lhs) +
             " is " + setText(model, grade.closure);
    case GradeFault::NotCovered:
      return dependencyText(model, grade.lhs, grade.rhs) +
             " of the dependencies does not follow from this cover: the closure of " +
             setText(model, grade.lhs) + " under it is " + setText(model, grade.closure);
    case GradeFault::Extraneous:
      return "in " + answerDependencyText(item.dependencies[grade.dependency]) + ", " +
             name(grade.name) + " is extraneous";
    case GradeFault::Redundant:
      if (item.dependencies[grade.dependency].rhs.size() > 1 || grade.canonical) {
        return "in " + answerDependencyText(item.dependencies[grade.dependency]) + ", " +
               name(grade.rhs) + " is redundant: the rest of the cover gives " +
               dependencyText(model, grade.lhs, grade.rhs);
      }
      return answerDependencyText(item.dependencies[grade.dependency]) +
             " is implied by the others";
    case GradeFault::MissingAttribute:
      return "no schema holds " + name(grade.name);
    case GradeFault::Lossy:
      return "the decomposition is lossy: the chase ends with no row of a's";
    case GradeFault::NotPreserving:
      return "not dependency preserving: " + dependencyText(model, grade.lhs, grade.rhs) +
             " is lost";
    case GradeFault::SchemaNotInForm:
      return answerNames(item.sets[grade.schema]) + " is not in " + formText(grade.given) + ": " +
             violationText(model, *grade.violation);
    case GradeFault::NotDecided:
    case GradeFault::None:
      break;
  }
  return "not decided within the work bound (--max-work raises it)";
}

}  // namespace

GradedAnswer gradedAnswer(const InputModel& model, const AnswerSheet& answer,
                          const GradeResult& result) {
  GradedAnswer graded;
  for (std::size_t i = 0; i < answer.items.size(); ++i) {
    const AnswerItem& item = answer.items[i];
    const ItemGrade& grade = result.items[i];
    std::string reason = grade.correct == true ? rightReason(item, grade.canonical)
                                               : wrongReason(model, item, grade);
    for (const ItemGrade& further : grade.further) {
      reason.append("; ").append(wrongReason(model, item, further));
    }
    // A cover's fault is told with the convention it was judged by.
    bool judged = grade.fault != GradeFault::None && grade.fault != GradeFault::NotDecided &&
                  grade.fault != GradeFault::Unreadable && grade.fault != GradeFault::UnknownName;
    if (item.kind == AnswerItemKind::Cover && grade.correct == false && judged) {
      reason.append(grade.canonical ? "; judged as a canonical cover, each left side once"
                                    : "; judged as a minimal cover, one right-hand name each");
    }
    graded.items.push_back({answerItemLabel(item), grade.correct, std::move(reason)});
  }
  graded.correct = result.correct;
  graded.total = answer.items.size();
  return graded;
}

}  // namespace lossless
