// Grading an answer item by item: each item is checked for what a right answer must be, and
// the first fault found is its witness.
#include "design/grading.hpp"

#include <memory>
#include <unordered_set>

#include "chase/chase.hpp"
#include "design/problem_model.hpp"

namespace lossless {

namespace {

// The facts about the problem that the items are compared with, each found once, when an item
// first needs it.
class ProblemFacts {
 public:
  // The model is held by reference and must outlive this object.
  ProblemFacts(const InputModel& model, std::uint64_t bound)
      : model_(model), problem_(designProblem(model)), bound_(bound) {}

  const InputModel& model() const { return model_; }
  const DesignProblem& problem() const { return problem_; }
  std::uint64_t bound() const { return bound_; }

  bool lossless() {
    // Tests whether a value is stored, not what it is, so a lossy outcome is kept as well and the
    // chase runs at most once here.
    if (!lossless_) lossless_ = chase(model_);
    return *lossless_;
  }
  // Closures under F, from its cover (an equivalent set when the cover was not finished).
  ClosureOracle& oracle() {
    if (!oracle_) {
      cover_ = minimalCover(problem_, bound_);
      // cover_ is declared before oracle_, so it is destroyed after it. Keys, preservation and
      // forms all reach F through this one oracle, which makes the first of them to run build the
      // cover.
      oracle_ = std::make_unique<ClosureOracle>(problem_.nameCount, cover_.dependencies);
    }
    return *oracle_;
  }
  const KeysResult& keys() {
    // The key search gets the full bound, as do preservation and forms: work spent on one fact
    // takes nothing from the next.
    if (!keys_) keys_ = candidateKeys(problem_, oracle(), bound_);
    return *keys_;
  }
  const PreservationResult& preservation() {
    if (!preservation_) preservation_ = dependencyPreservation(problem_, oracle(), bound_);
    return *preservation_;
  }
  const std::vector<SchemaForm>& forms() {
    if (!forms_) forms_ = normalForms(problem_, oracle(), bound_);
    return *forms_;
  }

 private:
  const InputModel& model_;
  DesignProblem problem_;
  std::uint64_t bound_;
  std::optional<bool> lossless_;
  MinimalCover cover_;
  std::unique_ptr<ClosureOracle> oracle_;
  std::optional<KeysResult> keys_;
  std::optional<PreservationResult> preservation_;
  std::optional<std::vector<SchemaForm>> forms_;
};

ItemGrade right() {
  ItemGrade grade;
  grade.correct = true;
  return grade;
}

ItemGrade wrong(GradeFault fault) {
  ItemGrade grade;
  grade.correct = false;
  grade.fault = fault;
  return grade;
}

// correct stays empty, which gradeAnswer counts as neither right nor wrong.
ItemGrade notDecided() {
  ItemGrade grade;
  grade.fault = GradeFault::NotDecided;
  return grade;
}

AttributeSet setOf(std::span<const NameId> ids, std::size_t nameCount) {
  AttributeSet set(nameCount);
  for (NameId id : ids) set.insert(id);
  return set;
}

// The names as a set of ids; nothing, with the fault in grade, when one is not a name of the
// problem, or with attributesOnly not an attribute.
std::optional<AttributeSet> resolve(const InputModel& model, const std::vector<std::string>& names,
                                    bool attributesOnly, ItemGrade& grade) {
  AttributeSet set(model.names.size());
  for (const std::string& name : names) {
    NameId id = model.names.find(name);
    if (id == kNotFound) {
      grade = wrong(GradeFault::UnknownName);
      grade.text = name;
      return {};
    }
    // Attribute ids come first: with columnCount 3, ids 0 to 2 are attributes, and id 3 is a known
    // name that a key or schema may not use.
    if (attributesOnly && id >= model.columnCount) {
      grade = wrong(GradeFault::NotAttribute);
      grade.name = id;
      return {};
    }
    set.insert(id);
  }
  return set;
}

ItemGrade gradeLossless(const AnswerItem& item, ProblemFacts& facts) {
  if (item.yes == facts.lossless()) return right();
  return wrong(GradeFault::WrongValue);
}

ItemGrade gradePreserving(const AnswerItem& item, ProblemFacts& facts) {
  const PreservationResult& result = facts.preservation();
  // An empty preserving means the question is open, so it has to be tested before the value is
  // read.
  if (!result.preserving) return notDecided();
  if (item.yes == *result.preserving) return right();
  ItemGrade grade = wrong(GradeFault::WrongValue);
  grade.count = result.lost.size();
  // lost can be empty here, for instance when "no" is wrong because everything is preserved, and
  // front() needs an element.
  if (!result.lost.empty()) {
    grade.lhs = setOf(result.lost.front().lhs, facts.problem().nameCount);
    grade.rhs = result.lost.front().rhs;
  }
  return grade;
}

// Works in three passes: all names are resolved, then each set is tested as a superkey and for
// minimality, then the sets are compared with the keys found. An unknown name in the last set is
// therefore reported ahead of a first set that is no superkey.
ItemGrade gradeKeys(const AnswerItem& item, ProblemFacts& facts) {
  const DesignProblem& problem = facts.problem();
  const AttributeSet& r = problem.relation;
  ItemGrade grade;
  std::vector<AttributeSet> given;
  std::vector<std::size_t> givenAt;  // each set's place in the answer
  std::unordered_set<AttributeSet, AttributeSetHash> distinct;
  for (std::size_t i = 0; i < item.sets.size(); ++i) {
    auto set = resolve(facts.model(), item.sets[i], true, grade);
    if (!set) return grade;
    // A repeated set is no fault but must not count twice, since given.size() is later compared
    // with the number of keys. For {A}, {A}, {B}, given holds {A}, {B} and givenAt holds 0, 2.
    if (!distinct.insert(*set).second) continue;
    given.push_back(*set);
    givenAt.push_back(i);
  }
  WorkMeter work{0, facts.bound()};
  ClosureOracle& oracle = facts.oracle();
  for (std::size_t i = 0; i < given.size(); ++i) {
    const AttributeSet& set = given[i];
    AttributeSet closure = oracle.closure(set, work);
    if (work.exhausted()) return notDecided();
    // A subset test rather than equality, because the closure can also hold names outside R.
    if (!r.isSubsetOf(closure)) {
      grade = wrong(GradeFault::NotSuperkey);
      grade.set = set;
      grade.schema = givenAt[i];
      grade.closure = closure;
      grade.name = (r - closure).ids().front();
      return grade;
    }
    // Dropping one name at a time is enough: if any smaller subset were a superkey, so would be a
    // set one name short that contains it. For {A, B, C} where A alone is a key, dropping A fails
    // and dropping B succeeds, so B is the name reported.
    for (NameId b : set.ids()) {
      AttributeSet smaller = set;
      smaller.erase(b);
      bool superkey = r.isSubsetOf(oracle.closure(smaller, work, &r));
      if (work.exhausted()) return notDecided();
      if (superkey) {
        grade = wrong(GradeFault::NotMinimal);
        grade.set = set;
        grade.schema = givenAt[i];
        grade.name = b;
        return grade;
      }
    }
  }
  // Every set given is a key: are they all of them?
  const KeysResult& keys = facts.keys();
  // Runs before the completeness test because a key that was found and not given makes the item
  // wrong even if the search stopped early.
  for (const AttributeSet& key : keys.keys) {
    if (distinct.count(key) == 0) {
      grade = wrong(GradeFault::MissingKey);
      grade.set = key;
      grade.count = keys.count;
      return grade;
    }
  }
  if (!keys.complete) return notDecided();
  // keys.keys lists only some of the keys when there are many. The given sets are distinct and
  // proved to be keys, so comparing sizes settles the rest: with 10 keys and 4 listed, 9 given
  // that include those 4 still lack one.
  if (given.size() < keys.count) {
    grade = wrong(GradeFault::MissingKey);  // set stays of size 0: no key to show
    grade.count = keys.count;
    return grade;
  }
  return right();
}

ItemGrade gradeForms(const AnswerItem& item, ProblemFacts& facts) {
  const std::size_t schemas = facts.problem().schemas.size();
  // Forms are matched to schemas by position, so the lengths must agree before item.forms is
  // indexed.
  if (item.forms.size() != schemas) {
    ItemGrade grade = wrong(GradeFault::FormCount);
    grade.count = item.forms.size();
    return grade;
  }
  const std::vector<SchemaForm>& forms = facts.forms();
  bool pending = false;
  for (std::size_t i = 0; i < schemas; ++i) {
    const SchemaForm& form = forms[i];
    if (!form.decided) {
      // An undecided schema does not end the loop: a later schema with a wrong form still makes
      // the item wrong.
      pending = true;
      continue;
    }
    // Needs item.forms to number the forms as NormalForm does, and NormalForm to run from weakest
    // to strongest, since the comparison below picks between too high and too low.
    auto given = static_cast<NormalForm>(item.forms[i]);
    if (given == form.form) continue;
    ItemGrade grade = wrong(given > form.form ? GradeFault::FormTooHigh : GradeFault::FormTooLow);
    grade.schema = i;
    grade.set = form.names;
    grade.given = given;
    grade.actual = form.form;
    // The first form the schema misses is at most the given one: its witness breaks that too.
    grade.violation = form.violation;
    return grade;
  }
  return pending ? notDecided() : right();
}

// The order of the checks matters: the answer must follow from F, then F from the answer. Only
// once the two are equivalent can the extraneous and redundant tests use the answer's own closures
// in place of those of F.
ItemGrade gradeCover(const AnswerItem& item, ProblemFacts& facts) {
  const InputModel& model = facts.model();
  const std::size_t n = facts.problem().nameCount;
  ItemGrade grade;
  DependencySet answer;
  for (std::size_t d = 0; d < item.dependencies.size(); ++d) {
    const AnswerDependency& dependency = item.dependencies[d];
    auto lhs = resolve(model, dependency.lhs, false, grade);
    if (!lhs) return grade;
    auto rhs = resolve(model, dependency.rhs, false, grade);
    if (!rhs) return grade;
    // Counts the names as written, so a name given twice on the right is a fault too. It also
    // guarantees that rhs is not empty when front() is taken below.
    if (dependency.rhs.size() != 1) {
      grade = wrong(GradeFault::NotOneRightName);
      grade.dependency = d;
      grade.count = dependency.rhs.size();
      return grade;
    }
    answer.add(lhs->ids(), rhs->ids().front());
  }
  // Replaces the whole captured grade, so callers set dependency, name or closure after the call
  // and return grade themselves.
  auto dependencyGrade = [&](GradeFault fault, const AttributeSet& lhs, NameId rhs) {
    grade = wrong(fault);
    grade.lhs = lhs;
    grade.rhs = rhs;
    return grade;
  };
  // One meter serves all the passes below, so together they share a single bound.
  WorkMeter work{0, facts.bound()};
  ClosureOracle& oracle = facts.oracle();
  for (std::size_t d = 0; d < answer.size(); ++d) {
    AttributeSet lhs = answer.lhsSet(d, n);
    bool implied = oracle.implies(lhs, answer.rhs(d), work);
    // The bound is tested before the result is used, so an outcome reached at the bound counts as
    // undecided and not as a fault.
    if (work.exhausted()) return notDecided();
    if (!implied) {
      dependencyGrade(GradeFault::NotImplied, lhs, answer.rhs(d));
      grade.dependency = d;
      grade.closure = oracle.closure(lhs, work);
      return grade;
    }
  }
  ClosureEngine engine(n, answer);
  // The dependencies as stated in the problem, not the computed cover, so a fault names one the
  // reader was given.
  const DependencySet& f = facts.problem().dependencies;
  for (std::size_t d = 0; d < f.size(); ++d) {
    AttributeSet lhs = f.lhsSet(d, n);
    bool implied = engine.implies(lhs, f.rhs(d), work);
    if (work.exhausted()) return notDecided();
    if (!implied) {
      dependencyGrade(GradeFault::NotCovered, lhs, f.rhs(d));
      grade.closure = engine.closure(lhs, work);
      return grade;
    }
  }
  // Equivalent to F: a left-hand name is extraneous, or a dependency redundant, exactly when
  // the answer itself gives the smaller dependency or the dependency without itself.
  for (std::size_t d = 0; d < answer.size(); ++d) {
    AttributeSet lhs = answer.lhsSet(d, n);
    // For AB -> C and A -> B, dropping A leaves B, which gives no C; dropping B leaves A, which
    // gives B and then C, so B is extraneous.
    for (NameId b : answer.lhs(d)) {
      AttributeSet smaller = lhs;
      smaller.erase(b);
      bool implied = engine.implies(smaller, answer.rhs(d), work);
      if (work.exhausted()) return notDecided();
      if (implied) {
        dependencyGrade(GradeFault::Extraneous, lhs, answer.rhs(d));
        grade.dependency = d;
        grade.name = b;
        return grade;
      }
    }
  }
  std::vector<bool> disabled(answer.size(), false);
  for (std::size_t d = 0; d < answer.size(); ++d) {
    // Only one dependency is off at a time, and it is switched on again before the next is tried.
    // In A -> B, B -> C, A -> C, the first two are still needed, but with the third off A gives B
    // and then C, so index 2 is redundant.
    disabled[d] = true;
    bool implied = engine.implies(answer.lhsSet(d, n), answer.rhs(d), work, &disabled);
    disabled[d] = false;
    if (work.exhausted()) return notDecided();
    if (implied) {
      dependencyGrade(GradeFault::Redundant, answer.lhsSet(d, n), answer.rhs(d));
      grade.dependency = d;
      return grade;
    }
  }
  return right();
}

// A decomposition of R: lossless by the chase; for 3NF also preserving; each schema in the form.
ItemGrade gradeDecomposition(const AnswerItem& item, ProblemFacts& facts, NormalForm needed) {
  const InputModel& model = facts.model();
  const DesignProblem& problem = facts.problem();
  ItemGrade grade;
  std::vector<AttributeSet> schemas;
  AttributeSet covered(problem.nameCount);
  for (const auto& names : item.sets) {
    auto set = resolve(model, names, true, grade);
    if (!set) return grade;
    covered |= *set;
    // Repeated sets are kept, so an index into schemas is also the set's place in the answer.
    schemas.push_back(std::move(*set));
  }
  AttributeSet missing = problem.relation - covered;
  if (!missing.empty()) {
    grade = wrong(GradeFault::MissingAttribute);
    grade.name = missing.ids().front();
    return grade;
  }
  InputModel variant = withSchemas(model, schemas);
  if (!chase(variant)) return wrong(GradeFault::Lossy);
  // The oracle of the original problem is reused for this one below, which relies on the variant
  // keeping the same names and dependencies and differing only in its schemas.
  DesignProblem decomposed = designProblem(variant);
  bool pending = false;
  // Asked only for 3NF, because a BCNF decomposition that preserves every dependency need not
  // exist.
  if (needed == NormalForm::Third) {
    PreservationResult preservation =
        dependencyPreservation(decomposed, facts.oracle(), facts.bound());
    if (!preservation.preserving) {
      // Goes on to the forms, since a schema below the needed form makes the item wrong whatever
      // preservation turns out to be.
      pending = true;
    } else if (!*preservation.preserving) {
      grade = wrong(GradeFault::NotPreserving);
      grade.count = preservation.lost.size();
      if (!preservation.lost.empty()) {
        grade.lhs = setOf(preservation.lost.front().lhs, problem.nameCount);
        grade.rhs = preservation.lost.front().rhs;
      }
      return grade;
    }
  }
  std::vector<SchemaForm> forms = normalForms(decomposed, facts.oracle(), facts.bound());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (!forms[i].decided) {
      // A stronger form passes: a schema in BCNF satisfies an item that needs 3NF.
      pending = true;
    } else if (forms[i].form < needed) {
      grade = wrong(GradeFault::SchemaNotInForm);
      grade.schema = i;
      grade.set = forms[i].names;
      grade.given = needed;
      grade.actual = forms[i].form;
      grade.violation = forms[i].violation;
      return grade;
    }
  }
  return pending ? notDecided() : right();
}

ItemGrade gradeItem(const AnswerItem& item, ProblemFacts& facts) {
  // kind is optional and is tested here before the switch reads it.
  if (item.fault != AnswerFault::None || !item.kind) return wrong(GradeFault::Unreadable);
  switch (*item.kind) {
    case AnswerItemKind::Lossless:
      return gradeLossless(item, facts);
    case AnswerItemKind::Preserving:
      return gradePreserving(item, facts);
    case AnswerItemKind::Keys:
      return gradeKeys(item, facts);
    case AnswerItemKind::Forms:
      return gradeForms(item, facts);
    case AnswerItemKind::Cover:
      return gradeCover(item, facts);
    case AnswerItemKind::ThirdNormalForm:
      return gradeDecomposition(item, facts, NormalForm::Third);
    case AnswerItemKind::BoyceCodd:
      // Leaves the switch for the BCNF call below. An enumerator added without its own case would
      // end up there as well.
      break;
  }
  return gradeDecomposition(item, facts, NormalForm::BoyceCodd);
}

}  // namespace

GradeResult gradeAnswer(const InputModel& model, const AnswerSheet& answer,
                        const DesignOptions& options) {
  // A maxWork of 0 stands for the default bound. The facts are shared by all items, so what one
  // item computes the later ones reuse.
  ProblemFacts facts(model, options.maxWork == 0 ? kDefaultMaxWork : options.maxWork);
  GradeResult result;
  for (const AnswerItem& item : answer.items) {
    ItemGrade grade = gradeItem(item, facts);
    // The outer test asks whether the item was decided, the inner one how. correct and wrong can
    // thus add up to less than the number of items.
    if (grade.correct) ++(*grade.correct ? result.correct : result.wrong);
    result.items.push_back(std::move(grade));
  }
  return result;
}

}  // namespace lossless
