// Grading an answer to a decomposition problem: each item right, wrong with every fault found,
// or not decided within the work bound. Any valid answer is right: a cover or a
// decomposition is checked for what it must be, not compared with one made here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "design/design_report.hpp"
#include "input/answer_reader.hpp"

namespace lossless {

// What is wrong with an item, or why it is not decided; the fields of ItemGrade it uses are
// named beside each.
enum class GradeFault {
  None,              // right
  NotDecided,        // the work bound was hit first
  Unreadable,        // the reader's fault, on the item
  UnknownName,       // text: a name the problem does not have
  NotAttribute,      // name: a name of a key or schema that is not an attribute of R
  WrongValue,        // lossless, preserving: the other value is right; for preserving "no",
                     // lhs and rhs are a lost dependency of F
  NotSuperkey,       // keys: set (the answer's schema-th), its closure, and name, an
                     // attribute the closure lacks
  NotMinimal,        // keys: set (the answer's schema-th), and name, which can be dropped
  MissingKey,        // keys: set, a key not given, or of size 0 when none is listed; count keys
  FormCount,         // forms: count forms given for the schemas
  FormTooHigh,       // forms: schema, given, actual, and violation of the given form
  FormTooLow,        // forms: schema, given, actual
  NotOneRightName,   // cover: dependency (its index) with no right-hand name
  LeftSideTwice,     // cover, canonical: dependency, and count, the earlier one of that side
  NotImplied,        // cover: lhs -> rhs, the answer's dependency-th, and its closure under F
  NotCovered,        // cover: lhs -> rhs of F, and its closure under the answer
  Extraneous,        // cover: the answer's dependency-th, and name, extraneous on its left
  Redundant,         // cover: lhs -> rhs, the answer's dependency-th, given by the others;
                     // canonical: rhs is a right-hand name of it given by the rest
  MissingAttribute,  // 3nf, bcnf, 4nf: name, an attribute no schema holds
  Lossy,             // 3nf, bcnf, 4nf: the chase gives lossy
  NotPreserving,     // 3nf: lhs -> rhs of F, lost
  SchemaNotInForm,   // 3nf, bcnf, 4nf: schema (the answer's schema-th set), set, violation
};

struct ItemGrade {
  std::optional<bool> correct;  // nothing: not decided within the bound
  GradeFault fault = GradeFault::None;
  std::string text;
  NameId name = 0;
  AttributeSet set;
  AttributeSet closure;
  AttributeSet lhs;
  NameId rhs = 0;
  std::size_t schema = 0;  // 0-based: a schema of the problem, or a set of the answer
  std::size_t count = 0;
  std::size_t dependency = 0;
  NormalForm given = NormalForm::First;
  NormalForm actual = NormalForm::First;
  std::optional<Violation> violation;
  // cover: judged as a canonical cover (some left side with several right-hand names, each
  // left side once), not as a minimal cover of one right-hand name each
  bool canonical = false;
  // Every fault after this one, in the order found; none has faults of its own.
  std::vector<ItemGrade> further;
};

struct GradeResult {
  std::vector<ItemGrade> items;  // one per item of the answer, in its order
  std::size_t correct = 0;
  std::size_t wrong = 0;
};

// Grades each item of answer against the problem as read into model, with its multivalued
// dependencies. A name is compared with the model's byte for byte; one the problem does not
// have stands for several when its blank-separated parts are names of the problem ("C D G"),
// or else when each of its characters is a name of one character ("CDG"). Each check that needs a bound gets options' work bound.
GradeResult gradeAnswer(const InputModel& model, const AnswerSheet& answer,
                        const DesignOptions& options);

}  // namespace lossless
