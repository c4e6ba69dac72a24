// Grading an answer item by item: each item is checked for what a right answer must be, and
// every fault found is listed.
#include "design/grading.hpp"

#include <memory>
#include <unordered_set>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "design/implied_dependencies.hpp"
#include "design/problem_model.hpp"

namespace lossless {

namespace {

// The facts about the problem that the items are compared with, each found once, when an item
// first needs it.
class ProblemFacts {
 public:
  ProblemFacts(const InputModel& model, std::uint64_t bound)
      : model_(model), problem_(designProblem(model)), bound_(bound) {
    // With multivalued dependencies every check works on the functional ones they imply with
    // F, as the explanation's do.
    if (!problem_.multivalued.empty()) {
      ImpliedDependencies implied = impliedDependencies(problem_, bound_);
      decided_ = implied.decided;
      problem_.dependencies = std::move(implied.dependencies);
    }
  }

  const InputModel& model() const { return model_; }
  const DesignProblem& problem() const { return problem_; }
  std::uint64_t bound() const { return bound_; }
  // False when the functional dependencies the multivalued ones imply were not all found.
  bool decided() const { return decided_; }
  bool multivalued() const { return !problem_.multivalued.empty(); }

  std::optional<bool> lossless() {
    if (!lossless_) lossless_ = decideChase(model_, bound_);
    return *lossless_;
  }
  // Closures under F, from its cover (an equivalent set when the cover was not finished).
  ClosureOracle& oracle() {
    if (!oracle_) {
      cover_ = minimalCover(problem_, bound_);
      oracle_ = std::make_unique<ClosureOracle>(problem_.nameCount, cover_.dependencies);
    }
    return *oracle_;
  }
  const KeysResult& keys() {
    if (!keys_) keys_ = candidateKeys(problem_, oracle(), bound_);
    return *keys_;
  }
  const PreservationResult& preservation() {
    if (!preservation_) preservation_ = dependencyPreservation(problem_, oracle(), bound_);
    return *preservation_;
  }
  // The forms as the explanation finds them: 4NF too with multivalued dependencies.
  const std::vector<SchemaForm>& forms() {
    if (!forms_) forms_ = formsOf(model_);
    return *forms_;
  }
  std::vector<SchemaForm> formsOf(const InputModel& model) {
    if (!multivalued()) {
      return normalForms(designProblem(model), oracle(), bound_);
    }
    auto forms = analyzeDesign(model, true, {kCheckForms, bound_}).forms;
    if (!forms) return std::vector<SchemaForm>(model.rowCount);  // none decided
    return std::move(*forms);
  }

 private:
  const InputModel& model_;
  DesignProblem problem_;
  std::uint64_t bound_;
  bool decided_ = true;
  std::optional<std::optional<bool>> lossless_;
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

// The faults found as one grade: right when there is none, else the first with the rest.
ItemGrade collected(std::vector<ItemGrade> faults, bool pending = false) {
  if (faults.empty()) return pending ? notDecided() : right();
  ItemGrade grade = std::move(faults.front());
  grade.further.assign(std::make_move_iterator(faults.begin() + 1),
                       std::make_move_iterator(faults.end()));
  return grade;
}

AttributeSet setOf(std::span<const NameId> ids, std::size_t nameCount) {
  AttributeSet set(nameCount);
  for (NameId id : ids) set.insert(id);
  return set;
}

// Each code point of a UTF-8 text; nothing when a byte sequence is not whole.
std::optional<std::vector<std::string_view>> codePoints(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    if (i + length > text.size()) return {};
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// The ids a name of the answer stands for: the name itself, or its blank-separated parts, or
// its characters, each a name of the problem; nothing when none of these is.
std::optional<std::vector<NameId>> namesOf(const InputModel& model, std::string_view name) {
  NameId id = model.names.find(name);
  if (id != kNotFound) return std::vector<NameId>{id};
  std::vector<NameId> ids;
  auto all = [&](const std::vector<std::string_view>& pieces) {
    ids.clear();
    for (std::string_view piece : pieces) {
      NameId found = model.names.find(piece);
      if (found == kNotFound) return false;
      ids.push_back(found);
    }
    return ids.size() > 1;
  };
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t blank = name.find_first_of(" \t", i);
    if (blank != i) words.push_back(name.substr(i, blank - i));
    if (blank == std::string_view::npos) break;
    i = blank + 1;
  }
  if (all(words)) return ids;
  if (auto characters = codePoints(name); characters && all(*characters)) return ids;
  return {};
}

// The names as a set of ids, each name read by namesOf; nothing, with the fault in grade, when
// one is not a name of the problem, or with attributesOnly not an attribute. count, when given,
// gets how many names the set was written with once each is read.
std::optional<AttributeSet> resolve(const InputModel& model, const std::vector<std::string>& names,
                                    bool attributesOnly, ItemGrade& grade,
                                    std::size_t* count = nullptr) {
  AttributeSet set(model.names.size());
  if (count != nullptr) *count = 0;
  for (const std::string& name : names) {
    std::optional<std::vector<NameId>> ids = namesOf(model, name);
    if (!ids) {
      grade = wrong(GradeFault::UnknownName);
      grade.text = name;
      return {};
    }
    for (NameId id : *ids) {
      if (attributesOnly && id >= model.columnCount) {
        grade = wrong(GradeFault::NotAttribute);
        grade.name = id;
        return {};
      }
      set.insert(id);
    }
    if (count != nullptr) *count += ids->size();
  }
  return set;
}

ItemGrade gradeLossless(const AnswerItem& item, ProblemFacts& facts) {
  std::optional<bool> lossless = facts.lossless();
  if (!lossless) return notDecided();
  if (item.yes == *lossless) return right();
  return wrong(GradeFault::WrongValue);
}

ItemGrade gradePreserving(const AnswerItem& item, ProblemFacts& facts) {
  if (!facts.decided()) return notDecided();
  const PreservationResult& result = facts.preservation();
  if (!result.preserving) return notDecided();
  if (item.yes == *result.preserving) return right();
  ItemGrade grade = wrong(GradeFault::WrongValue);
  grade.count = result.lost.size();
  if (!result.lost.empty()) {
    grade.lhs = setOf(result.lost.front().lhs, facts.problem().nameCount);
    grade.rhs = result.lost.front().rhs;
  }
  return grade;
}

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
    if (!distinct.insert(*set).second) continue;
    given.push_back(*set);
    givenAt.push_back(i);
  }
  if (!facts.decided()) return notDecided();
  WorkMeter work{0, facts.bound()};
  ClosureOracle& oracle = facts.oracle();
  std::vector<ItemGrade> faults;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const AttributeSet& set = given[i];
    AttributeSet closure = oracle.closure(set, work);
    if (work.exhausted()) return notDecided();
    if (!r.isSubsetOf(closure)) {
      ItemGrade& fault = faults.emplace_back(wrong(GradeFault::NotSuperkey));
      fault.set = set;
      fault.schema = givenAt[i];
      fault.closure = closure;
      fault.name = (r - closure).ids().front();
      continue;
    }
    for (NameId b : set.ids()) {
      AttributeSet smaller = set;
      smaller.erase(b);
      bool superkey = r.isSubsetOf(oracle.closure(smaller, work, &r));
      if (work.exhausted()) return notDecided();
      if (superkey) {
        ItemGrade& fault = faults.emplace_back(wrong(GradeFault::NotMinimal));
        fault.set = set;
        fault.schema = givenAt[i];
        fault.name = b;
        break;
      }
    }
  }
  // Every key not given; past the keys listed, that some are missing.
  const std::size_t keysGiven = given.size() - faults.size();
  const KeysResult& keys = facts.keys();
  std::size_t named = 0;
  for (const AttributeSet& key : keys.keys) {
    if (distinct.count(key) != 0) continue;
    ItemGrade& fault = faults.emplace_back(wrong(GradeFault::MissingKey));
    fault.set = key;
    fault.count = keys.count;
    ++named;
  }
  if (!keys.complete) return collected(std::move(faults), true);
  if (keysGiven + named < keys.count) {
    ItemGrade& fault = faults.emplace_back(wrong(GradeFault::MissingKey));  // no key to show
    fault.count = keys.count;
  }
  return collected(std::move(faults));
}

ItemGrade gradeForms(const AnswerItem& item, ProblemFacts& facts) {
  const std::size_t schemas = facts.problem().schemas.size();
  if (item.forms.size() != schemas) {
    ItemGrade grade = wrong(GradeFault::FormCount);
    grade.count = item.forms.size();
    return grade;
  }
  const std::vector<SchemaForm>& forms = facts.forms();
  bool pending = false;
  std::vector<ItemGrade> faults;
  for (std::size_t i = 0; i < schemas; ++i) {
    const SchemaForm& form = forms[i];
    if (!form.decided) {
      pending = true;
      continue;
    }
    auto given = static_cast<NormalForm>(item.forms[i]);
    // Without multivalued dependencies a schema in BCNF is in 4NF as well.
    if (given == form.form || (given == NormalForm::Fourth && form.form == NormalForm::BoyceCodd &&
                               !facts.multivalued())) {
      continue;
    }
    ItemGrade& fault = faults.emplace_back(
        wrong(given > form.form ? GradeFault::FormTooHigh : GradeFault::FormTooLow));
    fault.schema = i;
    fault.set = form.names;
    fault.given = given;
    fault.actual = form.form;
    // The first form the schema misses is at most the given one: its witness breaks that too.
    fault.violation = form.violation;
  }
  return collected(std::move(faults), pending);
}

// A cover: with one right-hand name each it is judged as a minimal cover; with several on
// some left side, as a canonical cover, each left side once. Either way it is equivalent to F,
// with no extraneous left-hand name (one whose removal leaves every right-hand name of the
// dependency implied) and no right-hand name the rest of the cover gives.
ItemGrade gradeCover(const AnswerItem& item, ProblemFacts& facts) {
  const InputModel& model = facts.model();
  const std::size_t n = facts.problem().nameCount;
  ItemGrade grade;
  std::vector<AttributeSet> lefts, rights;
  for (std::size_t d = 0; d < item.dependencies.size(); ++d) {
    const AnswerDependency& dependency = item.dependencies[d];
    auto lhs = resolve(model, dependency.lhs, false, grade);
    if (!lhs) return grade;
    auto rhs = resolve(model, dependency.rhs, false, grade);
    if (!rhs) return grade;
    if (rhs->empty()) {
      grade = wrong(GradeFault::NotOneRightName);
      grade.dependency = d;
      return grade;
    }
    lefts.push_back(std::move(*lhs));
    rights.push_back(std::move(*rhs));
  }
  const bool canonical =
      std::any_of(rights.begin(), rights.end(), [](const auto& set) { return set.count() > 1; });
  std::vector<ItemGrade> faults;
  auto faulted = [&](GradeFault fault) -> ItemGrade& {
    ItemGrade& added = faults.emplace_back(wrong(fault));
    added.canonical = canonical;
    return added;
  };
  if (canonical) {
    for (std::size_t d = 0; d < lefts.size(); ++d) {
      auto earlier = std::find(lefts.begin(), lefts.begin() + static_cast<std::ptrdiff_t>(d),
                               lefts[d]);
      if (earlier != lefts.begin() + static_cast<std::ptrdiff_t>(d)) {
        ItemGrade& fault = faulted(GradeFault::LeftSideTwice);
        fault.dependency = d;
        fault.count = static_cast<std::size_t>(earlier - lefts.begin());
      }
    }
  }
  // One dependency per right-hand name, each with the answer's dependency it comes from.
  DependencySet answer;
  std::vector<std::size_t> origin;
  for (std::size_t d = 0; d < lefts.size(); ++d) {
    rights[d].forEach([&](NameId b) {
      answer.add(lefts[d].ids(), b);
      origin.push_back(d);
    });
  }
  auto dependencyFault = [&](GradeFault fault, const AttributeSet& lhs,
                             NameId rhs) -> ItemGrade& {
    ItemGrade& added = faulted(fault);
    added.lhs = lhs;
    added.rhs = rhs;
    return added;
  };
  if (!facts.decided()) return notDecided();
  WorkMeter work{0, facts.bound()};
  ClosureOracle& oracle = facts.oracle();
  bool equivalent = true;
  for (std::size_t k = 0; k < answer.size(); ++k) {
    AttributeSet lhs = answer.lhsSet(k, n);
    bool implied = oracle.implies(lhs, answer.rhs(k), work);
    if (work.exhausted()) return notDecided();
    if (!implied) {
      ItemGrade& fault = dependencyFault(GradeFault::NotImplied, lhs, answer.rhs(k));
      fault.dependency = origin[k];
      fault.closure = oracle.closure(lhs, work);
      equivalent = false;
    }
  }
  ClosureEngine engine(n, answer);
  const DependencySet& f = facts.problem().dependencies;
  for (std::size_t d = 0; d < f.size(); ++d) {
    AttributeSet lhs = f.lhsSet(d, n);
    bool implied = engine.implies(lhs, f.rhs(d), work);
    if (work.exhausted()) return notDecided();
    if (!implied) {
      dependencyFault(GradeFault::NotCovered, lhs, f.rhs(d)).closure = engine.closure(lhs, work);
      equivalent = false;
    }
  }
  if (!equivalent) return collected(std::move(faults));
  // Equivalent to F: a left-hand name is extraneous, or a right-hand name redundant, exactly
  // when the answer itself gives the smaller dependency or the name without it.
  for (std::size_t d = 0; d < lefts.size(); ++d) {
    for (NameId b : lefts[d].ids()) {
      AttributeSet smaller = lefts[d];
      smaller.erase(b);
      bool implied = rights[d].isSubsetOf(engine.closure(smaller, work));
      if (work.exhausted()) return notDecided();
      if (implied) {
        ItemGrade& fault =
            dependencyFault(GradeFault::Extraneous, lefts[d], rights[d].ids().front());
        fault.dependency = d;
        fault.name = b;
      }
    }
  }
  std::vector<bool> disabled(answer.size(), false);
  for (std::size_t k = 0; k < answer.size(); ++k) {
    disabled[k] = true;
    bool implied = engine.implies(answer.lhsSet(k, n), answer.rhs(k), work, &disabled);
    disabled[k] = false;
    if (work.exhausted()) return notDecided();
    if (implied) {
      dependencyFault(GradeFault::Redundant, answer.lhsSet(k, n), answer.rhs(k)).dependency =
          origin[k];
    }
  }
  ItemGrade result = collected(std::move(faults));
  result.canonical = canonical;
  return result;
}

// A decomposition of R: lossless by the chase (with the multivalued dependencies); for 3NF
// also preserving; each schema in the form. Without multivalued dependencies 4NF is BCNF.
ItemGrade gradeDecomposition(const AnswerItem& item, ProblemFacts& facts, NormalForm needed) {
  const InputModel& model = facts.model();
  const DesignProblem& problem = facts.problem();
  if (needed == NormalForm::Fourth && !facts.multivalued()) needed = NormalForm::BoyceCodd;
  ItemGrade grade;
  std::vector<AttributeSet> schemas;
  AttributeSet covered(problem.nameCount);
  for (const auto& names : item.sets) {
    auto set = resolve(model, names, true, grade);
    if (!set) return grade;
    covered |= *set;
    schemas.push_back(std::move(*set));
  }
  // Every name no schema holds; the other checks need a decomposition of R.
  std::vector<ItemGrade> faults;
  (problem.relation - covered).forEach([&](NameId id) {
    faults.emplace_back(wrong(GradeFault::MissingAttribute)).name = id;
  });
  if (!faults.empty()) return collected(std::move(faults));
  InputModel variant = withSchemas(model, schemas);
  std::optional<bool> lossless = decideChase(variant, facts.bound());
  bool pending = !lossless;
  if (lossless == false) faults.push_back(wrong(GradeFault::Lossy));
  if (!facts.decided()) return collected(std::move(faults), true);
  if (needed == NormalForm::Third) {
    DesignProblem decomposed = designProblem(variant);
    decomposed.dependencies = problem.dependencies;
    PreservationResult preservation =
        dependencyPreservation(decomposed, facts.oracle(), facts.bound());
    if (!preservation.preserving) {
      pending = true;
    } else if (!*preservation.preserving) {
      for (const auto& lost : preservation.lost) {
        ItemGrade& fault = faults.emplace_back(wrong(GradeFault::NotPreserving));
        fault.count = preservation.lost.size();
        fault.lhs = setOf(lost.lhs, problem.nameCount);
        fault.rhs = lost.rhs;
      }
    }
  }
  std::vector<SchemaForm> forms = facts.formsOf(variant);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (!forms[i].decided) {
      pending = true;
    } else if (forms[i].form < needed) {
      ItemGrade& fault = faults.emplace_back(wrong(GradeFault::SchemaNotInForm));
      fault.schema = i;
      fault.set = forms[i].names;
      fault.given = needed;
      fault.actual = forms[i].form;
      fault.violation = forms[i].violation;
    }
  }
  return collected(std::move(faults), pending);
}

ItemGrade gradeItem(const AnswerItem& item, ProblemFacts& facts) {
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
      return gradeDecomposition(item, facts, NormalForm::BoyceCodd);
    case AnswerItemKind::FourthNormalForm:
      break;
  }
  return gradeDecomposition(item, facts, NormalForm::Fourth);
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
