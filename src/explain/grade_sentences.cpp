// The reasons of a grade, one sentence per item.
#include "explain/grade_sentences.hpp"

#include <algorithm>

#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/name_display.hpp"

namespace lossless {

namespace {

// Names come in the order forEach visits the set. An empty set becomes "{}", so a caller that
// wants an empty left side to show as nothing must test for it before calling.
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
  // setText would turn an empty set into "{}", so an empty left side is caught here and only the
  // arrow and the right-hand name remain.
  std::string left = lhs.empty() ? "" : setText(model, lhs);
  return left + "->" + nameText(model.names.name(rhs));
}

// Text from the answer in double quotes, shown as names are, so that no control character
// reaches the output.
std::string quoted(std::string_view text) {
  // A text that displayName has already put in quotes, such as an empty one or one ending in a
  // blank, must not get a second pair.
  std::string shown = displayName(text);
  return shown.starts_with('"') ? shown : "\"" + shown + "\"";
}

std::string formText(NormalForm form) {
  // Indexed by the numeric value of NormalForm, so the order here must match the enum, with 1NF at
  // 1 and 4NF at 5. Nothing checks the range: a new form needs its entry here as well.
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  return kNames[static_cast<int>(form)];
}

// Gives the clause that follows "... is not in BCNF: ". A multivalued violation is told first
// because its right side is a set, multivaluedRhs; the other reasons use the single name in rhs.
std::string violationText(const InputModel& model, const Violation& v) {
  std::string x = v.lhs.empty() ? std::string(translate("the empty set")) : setText(model, v.lhs);
  if (v.reason == ViolationReason::MultivaluedNotSuperkey) {
    // With left side A and right side B,C this gives "A ->> B,C". An empty left side drops its
    // blank too, leaving "->> B,C", while x still says "the empty set" in words.
    std::string mvd = (v.lhs.empty() ? "" : setText(model, v.lhs) + " ") + "->> " +
                      setText(model, v.multivaluedRhs);
    return translate("in {1}, {2} is not a superkey", {mvd, x});
  }
  std::string a = nameText(model.names.name(v.rhs));
  std::string fd = dependencyText(model, v.lhs, v.rhs);
  // The two reasons that break out of the switch share the plain superkey sentence below it;
  // PartialKey and NotPrime have more to tell and return their own.
  switch (v.reason) {
    case ViolationReason::PartialKey:
      // With key A,B and the dependency A->C: "in A->C, C is not prime and A is a proper part of
      // the key A,B".
      return translate("in {1}, {2} is not prime and {3} is a proper part of the key {4}",
                       {fd, a, x, setText(model, v.key)});
    case ViolationReason::NotPrime:
      return translate("in {1}, {2} is not a superkey and {3} is not prime", {fd, x, a});
    case ViolationReason::NotSuperkey:
    case ViolationReason::MultivaluedNotSuperkey:  // told above
      break;
  }
  return translate("in {1}, {2} is not a superkey", {fd, x});
}

// Tells why the line itself could not be read, from item.fault rather than from the grade.
// wrongReason calls it for GradeFault::Unreadable. Text taken from the answer passes through
// quoted before it enters a sentence.
std::string unreadableReason(const AnswerItem& item) {
  switch (item.fault) {
    case AnswerFault::NotAnItem:
      return translate("cannot read {1}: write item: value", {quoted(item.faultText)});
    case AnswerFault::UnknownItem: {
      std::string names;
      // The list is built from the table of item names, so the message follows that table when an
      // item is added or renamed.
      for (std::string_view name : kAnswerItemNames)
        names.append(names.empty() ? "" : ", ").append(name);
      return translate("unknown item {1}; the items are {2}", {quoted(item.faultText), names});
    }
    case AnswerFault::Repeated:
      return translate("given again; the one on line {1} counts", {std::to_string(item.firstLine)});
    case AnswerFault::NotYesNo:
      return translate(
          "cannot read {1}: write yes or no (also true/false, igen/nem, igaz/hamis, \u2713/\u2717)",
          {quoted(item.faultText)});
    case AnswerFault::NotAForm:
      return translate("cannot read {1}: write 1NF, 2NF, 3NF, BCNF or 4NF", {quoted(item.faultText)});
    case AnswerFault::NoArrow:
      return translate("cannot read {1}: a dependency needs the arrow -> (or \u2192 or =>)",
                       {quoted(item.faultText)});
    case AnswerFault::EmptyName:
      return translate("cannot read {1}: an empty name", {quoted(item.faultText)});
    case AnswerFault::None:
      break;
  }
  return std::string(translate("cannot read the line"));
}

// Dereferences item.kind unchecked, so it may be called only for an item that has a kind;
// gradedAnswer calls it only when the grade is right. The canonical flag matters for a cover
// alone.
std::string rightReason(const AnswerItem& item, bool canonical) {
  switch (*item.kind) {
    case AnswerItemKind::Lossless:
      // The item is known to be right, so its own yes or no tells which statement holds: a correct
      // "no" gives "the decomposition is lossy".
      return std::string(item.yes ? translate("the decomposition is lossless")
                                  : translate("the decomposition is lossy"));
    case AnswerItemKind::Preserving:
      return std::string(item.yes ? translate("every dependency is preserved")
                                  : translate("not every dependency is preserved"));
    case AnswerItemKind::Keys:
      return std::string(translate("exactly the keys of R"));
    case AnswerItemKind::Forms:
      return std::string(translate("the normal form of every schema"));
    case AnswerItemKind::Cover:
      if (canonical) {
        return std::string(
            translate("a canonical cover: equivalent to the dependencies, each left side once, "
                      "no extraneous name on either side"));
      }
      return std::string(
          translate("a minimal cover: equivalent to the dependencies, one right-hand name each, "
                    "no extraneous left-hand name, no redundant dependency"));
    case AnswerItemKind::ThirdNormalForm:
      return std::string(
          translate("a decomposition of R: lossless, dependency preserving, every schema in 3NF"));
    case AnswerItemKind::BoyceCodd:
      return std::string(translate("a decomposition of R: lossless, every schema in BCNF"));
    case AnswerItemKind::FourthNormalForm:
      break;
  }
  return std::string(translate("a decomposition of R: lossless, every schema in 4NF"));
}

// Names of the answer as it wrote them, joined by ",".
std::string answerNames(const std::vector<std::string>& names) {
  // Works on the strings of the answer, not on ids, so order and repeats stay as given. An empty
  // list gives an empty text, not the "{}" of setText.
  std::string text;
  for (const std::string& name : names) text.append(text.empty() ? "" : ",").append(nameText(name));
  return text;
}

// Unlike dependencyText, this may show several names on the right, as in "A->B,C".
std::string answerDependencyText(const AnswerDependency& dependency) {
  return answerNames(dependency.lhs) + "->" + answerNames(dependency.rhs);
}

std::string schemaText(const InputModel& model, const ItemGrade& grade) {
  return rowLabel(static_cast<std::uint32_t>(grade.schema)) + " (" + setText(model, grade.set) +
         ")";
}

// One sentence for one fault; gradedAnswer calls it for the item's own grade and again for each
// further one. The fault decides what the other fields of grade mean: count is a number of keys
// for MissingKey but the index of a dependency for LeftSideTwice. The indexes are used unchecked,
// so the grading must fill them to match.
std::string wrongReason(const InputModel& model, const AnswerItem& item, const ItemGrade& grade) {
  auto name = [&](NameId id) { return nameText(model.names.name(id)); };
  switch (grade.fault) {
    case GradeFault::Unreadable:
      return unreadableReason(item);
    case GradeFault::UnknownName:
      return translate("unknown name {1}: the problem has no such name", {quoted(grade.text)});
    case GradeFault::NotAttribute:
      return translate("{1} is not an attribute of R: no schema holds it", {name(grade.name)});
    case GradeFault::WrongValue:
      // The claim in item.yes is wrong here, so each branch states its opposite.
      if (item.kind == AnswerItemKind::Lossless) {
        return std::string(
            item.yes ? translate("the decomposition is lossy: the chase ends with no row of a's")
                     : translate("the decomposition is lossless: the chase ends with a row of a's"));
      }
      // A count of zero means that no dependency is lost, so the wrong answer was "no". Otherwise
      // lhs and rhs hold a lost dependency to show.
      if (grade.count == 0) return std::string(translate("every dependency is preserved"));
      return translate("not dependency preserving: {1} is lost",
                       {dependencyText(model, grade.lhs, grade.rhs)});
    case GradeFault::NotSuperkey:
      // Here schema is an index into the sets the answer listed, not a row of the problem. For the
      // set A with closure A,B: "A is not a key: its closure A,B lacks C".
      return translate("{1} is not a key: its closure {2} lacks {3}",
                       {answerNames(item.sets[grade.schema]), setText(model, grade.closure),
                        name(grade.name)});
    case GradeFault::NotMinimal:
      return translate("{1} is not a key: without {2} it still determines every attribute",
                       {answerNames(item.sets[grade.schema]), name(grade.name)});
    case GradeFault::MissingKey:
      // When the grade names no particular key, only the number of keys can be told.
      if (grade.set.size() == 0) {
        return translate("R has {1}; fewer were given", {countText(grade.count, "{1} key", "{1} keys")});
      }
      return translate("the key {1} is missing", {setText(model, grade.set)});
    case GradeFault::FormCount:
      return translate("{1} for {2}",
                       {countText(grade.count, "{1} form", "{1} forms"), countText(model.rowCount, "{1} schema", "{1} schemas")});
    case GradeFault::FormTooHigh:
      // The violation is dereferenced unchecked: a grade with this fault, or with SchemaNotInForm,
      // must carry one.
      return translate("{1} is not in {2}: {3}", {schemaText(model, grade), formText(grade.given),
                                                 violationText(model, *grade.violation)});
    case GradeFault::FormTooLow:
      return translate("{1} is in {2}, higher than {3}",
                       {schemaText(model, grade), formText(grade.actual), formText(grade.given)});
    case GradeFault::NotOneRightName:
      return translate("{1} has no right-hand name",
                       {answerDependencyText(item.dependencies[grade.dependency])});
    case GradeFault::LeftSideTwice:
      // count is the index of the other dependency with the same left side.
      return translate("{1} has the left side of {2}; a canonical cover has each left side once",
                       {answerDependencyText(item.dependencies[grade.dependency]),
                        answerDependencyText(item.dependencies[grade.count])});
    case GradeFault::NotImplied:
      return translate("{1} does not follow from the dependencies: the closure of {2} is {3}",
                       {answerDependencyText(item.dependencies[grade.dependency]),
                        setText(model, grade.lhs), setText(model, grade.closure)});
    case GradeFault::NotCovered:
      // The dependency shown is the problem's, so it is written from ids, and the closure is the
      // one under the answer's cover.
      return translate(
          "{1} of the dependencies does not follow from this cover: the closure of {2} under it "
          "is {3}",
          {dependencyText(model, grade.lhs, grade.rhs), setText(model, grade.lhs),
           setText(model, grade.closure)});
    case GradeFault::Extraneous:
      return translate("in {1}, {2} is extraneous",
                       {answerDependencyText(item.dependencies[grade.dependency]), name(grade.name)});
    case GradeFault::Redundant:
      // When the right side has several names, or the cover is canonical, the fault lies in one
      // name, not in the whole dependency. For A->B,C with C redundant: "in A->B,C, C is
      // redundant: the rest of the cover gives A->C".
      if (item.dependencies[grade.dependency].rhs.size() > 1 || grade.canonical) {
        return translate("in {1}, {2} is redundant: the rest of the cover gives {3}",
                         {answerDependencyText(item.dependencies[grade.dependency]),
                          name(grade.rhs), dependencyText(model, grade.lhs, grade.rhs)});
      }
      return translate("{1} is implied by the others",
                       {answerDependencyText(item.dependencies[grade.dependency])});
    case GradeFault::MissingAttribute:
      return translate("no schema holds {1}", {name(grade.name)});
    case GradeFault::Lossy:
      return std::string(translate("the decomposition is lossy: the chase ends with no row of a's"));
    case GradeFault::NotPreserving:
      return translate("not dependency preserving: {1} is lost",
                       {dependencyText(model, grade.lhs, grade.rhs)});
    case GradeFault::SchemaNotInForm:
      // The schema is one the answer proposed, so it is looked up in item.sets; schemaText would
      // label a row of the problem instead.
      return translate("{1} is not in {2}: {3}",
                       {answerNames(item.sets[grade.schema]), formText(grade.given),
                        violationText(model, *grade.violation)});
    case GradeFault::NotDecided:
    case GradeFault::None:
      break;
  }
  return std::string(translate("not decided within the work bound (--max-work raises it)"));
}

}  // namespace

// Pairs items by position, so result must come from grading this same answer, with one grade per
// item in the same order. The totals set here cover all items; applyScheme replaces them.
GradedAnswer gradedAnswer(const InputModel& model, const AnswerSheet& answer,
                          const GradeResult& result) {
  GradedAnswer graded;
  for (std::size_t i = 0; i < answer.items.size(); ++i) {
    const AnswerItem& item = answer.items[i];
    const ItemGrade& grade = result.items[i];
    // An undecided grade holds no value and so does not equal true: it goes to wrongReason, which
    // has the work bound sentence for it.
    std::string reason = grade.correct == true ? rightReason(item, grade.canonical)
                                               : wrongReason(model, item, grade);
    for (const ItemGrade& further : grade.further) {
      reason.append("; ").append(wrongReason(model, item, further));
    }
    // A cover's fault is told with the convention it was judged by.
    bool judged = grade.fault != GradeFault::None && grade.fault != GradeFault::NotDecided &&
                  grade.fault != GradeFault::Unreadable && grade.fault != GradeFault::UnknownName;
    // Comparing with false leaves out undecided covers, whose correct is empty.
    if (item.kind == AnswerItemKind::Cover && grade.correct == false && judged) {
      reason.append(grade.canonical
                        ? translate("; judged as a canonical cover, each left side once")
                        : translate("; judged as a minimal cover, one right-hand name each"));
    }
    // A repeated line loses its kind, so a scheme that lists items cannot match it and only the
    // first line of that item counts.
    graded.items.push_back({answerItemLabel(item), grade.correct, std::move(reason),
                            item.fault == AnswerFault::Repeated ? std::nullopt : item.kind});
  }
  graded.correct = result.correct;
  graded.total = answer.items.size();
  return graded;
}

// Changes graded in place: first it settles which items count, then it tallies them afresh.
// Applying the same scheme again adds no second "not answered" entry, since the first one already
// carries the kind.
void applyScheme(GradedAnswer& graded, const GradeScheme& scheme) {
  if (!scheme.items.empty()) {
    auto asked = [&](const std::optional<AnswerItemKind>& kind) {
      return kind &&
             std::find(scheme.items.begin(), scheme.items.end(), *kind) != scheme.items.end();
    };
    // Must come before the missing items are added. Without listed items this is skipped and the
    // counted flags stay as they were.
    for (GradedItem& item : graded.items) item.counted = asked(item.kind);
    for (AnswerItemKind kind : scheme.items) {
      // The search includes entries added by earlier rounds, so a kind listed twice in the scheme
      // is added at most once.
      bool answered = std::any_of(graded.items.begin(), graded.items.end(),
                                  [&](const GradedItem& item) { return item.kind == kind; });
      if (answered) continue;
      graded.items.push_back({std::string(kAnswerItemNames[static_cast<std::size_t>(kind)]),
                              false, std::string(translate("not answered")), kind, true});
    }
  }
  // gradedAnswer has already filled correct and total, so they must be cleared or the items would
  // be counted twice.
  graded.correct = graded.total = 0;
  graded.scored = !scheme.weights.empty();
  graded.points = graded.maxPoints = 0;
  for (const GradedItem& item : graded.items) {
    if (!item.counted) continue;
    ++graded.total;
    // A line without a kind weighs 1, and so does every item when no weights are given. Otherwise
    // weights must reach far enough to hold the kind's index, which is not checked.
    unsigned weight = graded.scored && item.kind
                          ? scheme.weights[static_cast<std::size_t>(*item.kind)]
                          : 1;
    // Added for wrong and undecided items too. With weights 3 for keys and 2 for cover, right keys
    // and an undecided cover give 1 of 2 correct and 3 of 5 points.
    graded.maxPoints += weight;
    if (item.correct == true) {
      ++graded.correct;
      graded.points += weight;
    }
  }
}

}  // namespace lossless
