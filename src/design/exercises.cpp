// Exercises made up from a seed: random problems of the asked shape are tried in a fixed order
// until one meets the exercise's aim and is not trivial; its answer comes from the checks.
#include "design/exercises.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "design/dependency_basis.hpp"
#include "design/fourth_normal_form.hpp"
#include "design/fourth_normal_form_decomposition.hpp"
#include "design/normalization.hpp"
#include "design/problem_model.hpp"

namespace lossless {

namespace {

// Random problems tried for one exercise before the best one found is taken.
constexpr std::size_t kTries = 3000;
// Tries after which a shape that gave no fitting cover is taken to allow none.
constexpr std::size_t kCoverTries = 300;

std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// splitmix64: the same numbers from a seed on every platform and library.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() { return mixed(state_ += 0x9E3779B97F4A7C15ull); }
  // A number in [low, high], by remainder (the slight bias does not matter here).
  unsigned between(unsigned low, unsigned high) {
    return low + static_cast<unsigned>(next() % (high - low + 1));
  }
  unsigned below(unsigned bound) { return static_cast<unsigned>(next() % bound); }

 private:
  std::uint64_t state_;
};

// The sixteen aims in an order where any four in a row show every lowest form, both join
// verdicts and both preservation verdicts. The kinds that ask of R alone take turns of two:
// R in one form or the one below it, several keys or one.
ExerciseAim aimOf(std::uint64_t index, ExerciseKind kind) {
  static constexpr NormalForm kForms[] = {NormalForm::BoyceCodd, NormalForm::Third,
                                          NormalForm::Second, NormalForm::First};
  const bool even = index % 2 == 0;
  switch (kind) {
    case ExerciseKind::Keys:
      return {false, false, NormalForm::First, even};
    case ExerciseKind::Third:
      return {false, false, even ? NormalForm::Second : NormalForm::First, false};
    case ExerciseKind::BoyceCodd:
      return {false, false, even ? NormalForm::Third : NormalForm::Second, false};
    case ExerciseKind::Fourth:
      return {false, false, even ? NormalForm::BoyceCodd : NormalForm::Third, false};
    case ExerciseKind::Cover:
      return {};
    case ExerciseKind::All:
    case ExerciseKind::Lossless:
      break;
  }
  index %= 16;
  return {(index + index / 4) % 2 == 0, (index / 2 + index / 8) % 2 == 0, kForms[index % 4], false};
}

struct Candidate {
  unsigned names = 0;
  std::vector<std::vector<NameId>> schemas;
  std::vector<DependencyParts> dependencies;
};

// count distinct names out of 0..names-1, ascending, none of those in excluded.
std::vector<NameId> pick(SplitMix& random, unsigned names, unsigned count,
                         const std::vector<NameId>& excluded = {}) {
  std::vector<NameId> pool;
  for (NameId id = 0; id < names; ++id) {
    if (std::find(excluded.begin(), excluded.end(), id) == excluded.end()) pool.push_back(id);
  }
  std::vector<NameId> chosen;
  for (unsigned i = 0; i < count && !pool.empty(); ++i) {
    std::size_t at = random.below(static_cast<unsigned>(pool.size()));
    chosen.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

bool holds(const std::vector<NameId>& schema, NameId id) {
  return std::binary_search(schema.begin(), schema.end(), id);
}

// True when schema is neither equal to nor within nor around any of others but skipped.
bool standsApart(const std::vector<NameId>& schema, const std::vector<std::vector<NameId>>& others,
                 std::size_t skipped) {
  for (std::size_t i = 0; i < others.size(); ++i) {
    if (i == skipped) continue;
    const auto& other = others[i];
    if (std::includes(other.begin(), other.end(), schema.begin(), schema.end()) ||
        std::includes(schema.begin(), schema.end(), other.begin(), other.end())) {
      return false;
    }
  }
  return true;
}

// A random problem of the shape, its names renumbered in order of first appearance in the
// schemas, so that they read A, B, C, ... from the top. Each schema is drawn again while it
// lies within an earlier one or around it, and a name no schema holds joins one where it keeps
// them apart. Nothing when the draws still leave it unfit: a schema that repeats or lies within
// another, or holds every name.
// For the fourth kind some lines are multivalued, X ->> Y with names left beside X and Y.
std::optional<Candidate> randomCandidate(SplitMix& random, const ExerciseShape& shape,
                                         ExerciseKind kind) {
  Candidate c;
  c.names = shape.names != 0
                ? shape.names
                : random.between(std::max(5u, minExerciseNames(shape.schemas, shape.dependencies)),
                                 std::max(7u, minExerciseNames(shape.schemas, shape.dependencies)));
  const unsigned schemas = shape.schemas != 0
                               ? shape.schemas
                               : random.between(2, std::min(4u, maxExerciseSchemas(c.names)));
  const unsigned dependencies =
      shape.dependencies != 0 ? shape.dependencies
                              : random.between(3, std::min(6u, maxExerciseDependencies(c.names)));
  for (unsigned i = 0; i < schemas; ++i) {
    std::vector<NameId> schema;
    for (unsigned draw = 0; draw < 64; ++draw) {
      schema = pick(random, c.names, random.between(2, c.names - 1));
      if (standsApart(schema, c.schemas, c.schemas.size())) break;
    }
    c.schemas.push_back(std::move(schema));
  }
  for (NameId id = 0; id < c.names; ++id) {
    bool held = std::any_of(c.schemas.begin(), c.schemas.end(),
                            [&](const auto& schema) { return holds(schema, id); });
    if (held) continue;
    const unsigned start = random.below(schemas);
    unsigned chosen = start;
    for (unsigned k = 0; k < schemas; ++k) {
      unsigned at = (start + k) % schemas;
      std::vector<NameId> widened = c.schemas[at];
      widened.insert(std::upper_bound(widened.begin(), widened.end(), id), id);
      if (standsApart(widened, c.schemas, at)) {
        chosen = at;
        break;
      }
    }
    auto& schema = c.schemas[chosen];
    schema.insert(std::upper_bound(schema.begin(), schema.end(), id), id);
  }
  const unsigned multivalued =
      kind != ExerciseKind::Fourth
          ? 0
          : random.between(1, std::max(1u, std::min(2u, dependencies / 2)));
  // A line the same as an earlier one is drawn again: a repeat only looks careless.
  for (unsigned i = 0, draws = 0; i < dependencies && draws < 20 * dependencies; ++draws) {
    DependencyParts dependency;
    dependency.multivalued = i >= dependencies - multivalued;
    unsigned roll = random.below(20);
    unsigned lhsSize = std::min(roll < 12 ? 1u : roll < 19 ? 2u : 3u, c.names - 1);
    if (dependency.multivalued) lhsSize = std::min(lhsSize, c.names - 2);
    dependency.lhs = pick(random, c.names, lhsSize);
    const unsigned rest = c.names - lhsSize - (dependency.multivalued ? 1 : 0);
    unsigned rhsSize = rest >= 2 && random.below(dependency.multivalued ? 2 : 5) == 0 ? 2 : 1;
    dependency.rhs = pick(random, c.names, rhsSize, dependency.lhs);
    bool repeated = std::any_of(c.dependencies.begin(), c.dependencies.end(), [&](auto& other) {
      return other.lhs == dependency.lhs && other.rhs == dependency.rhs;
    });
    if (repeated) continue;
    c.dependencies.push_back(std::move(dependency));
    ++i;
  }
  // Renumber by first appearance.
  std::vector<NameId> renamed(c.names, kNotFound);
  NameId next = 0;
  for (const auto& schema : c.schemas) {
    for (NameId id : schema) {
      if (renamed[id] == kNotFound) renamed[id] = next++;
    }
  }
  auto rename = [&](std::vector<NameId>& ids) {
    for (NameId& id : ids) id = renamed[id];
    std::sort(ids.begin(), ids.end());
  };
  for (auto& schema : c.schemas) rename(schema);
  for (auto& dependency : c.dependencies) {
    rename(dependency.lhs);
    rename(dependency.rhs);
  }
  for (std::size_t i = 0; i < c.schemas.size(); ++i) {
    if (c.schemas[i].size() == c.names) return {};
    for (std::size_t j = 0; j < c.schemas.size(); ++j) {
      if (i != j && std::includes(c.schemas[j].begin(), c.schemas[j].end(), c.schemas[i].begin(),
                                  c.schemas[i].end())) {
        return {};
      }
    }
  }
  return c;
}

// c's functional dependency lines replaced by F's minimal cover, written in as many lines as
// were drawn: first one line per left side, then names split off lines of several right-hand
// names until the count is met. False, c untouched, when the cover has more left sides or
// fewer dependencies than that count.
bool minimized(Candidate& c) {
  std::vector<DependencyParts> functional;
  std::vector<DependencyParts> multivalued;
  for (DependencyParts& d : c.dependencies) {
    (d.multivalued ? multivalued : functional).push_back(d);
  }
  if (functional.empty()) return true;
  std::vector<std::string> names;
  for (NameId id = 0; id < c.names; ++id) names.push_back(std::to_string(id));
  InputModel model = modelFromParts(names, c.names, c.schemas, functional);
  DesignProblem problem = designProblem(model);
  MinimalCover cover = minimalCover(problem, kDefaultMaxWork);
  if (!cover.decided) return false;
  const DependencySet& g = cover.dependencies;
  std::vector<DependencyParts> lines;
  for (std::size_t d = 0; d < g.size(); ++d) {
    std::vector<NameId> lhs(g.lhs(d).begin(), g.lhs(d).end());
    std::sort(lhs.begin(), lhs.end());
    auto same =
        std::find_if(lines.begin(), lines.end(), [&](auto& line) { return line.lhs == lhs; });
    if (same == lines.end()) {
      lines.push_back({std::move(lhs), {g.rhs(d)}});
    } else {
      same->rhs.insert(std::upper_bound(same->rhs.begin(), same->rhs.end(), g.rhs(d)), g.rhs(d));
    }
  }
  if (lines.size() > functional.size() || g.size() < functional.size()) return false;
  // Each split adds a line and the cover has enough right-hand names for every one.
  while (lines.size() < functional.size()) {
    auto wide =
        std::find_if(lines.begin(), lines.end(), [](auto& line) { return line.rhs.size() >= 2; });
    DependencyParts split{wide->lhs, {wide->rhs.back()}};
    wide->rhs.pop_back();
    lines.insert(wide + 1, std::move(split));
  }
  lines.insert(lines.end(), multivalued.begin(), multivalued.end());
  c.dependencies = std::move(lines);
  return true;
}

// Short words of one part each, capitalized, ASCII: every reading reads them as they are, and
// no run of them looks like single-letter names run together.
constexpr std::string_view kWords[] = {
    "Student", "Course",  "Teacher", "Room",    "Hour",   "Grade",    "Day",  "Term",
    "Book",    "Title",   "Author",  "Address", "Phone",  "Email",    "Dept", "Office",
    "Salary",  "Project", "Budget",  "City",    "Street", "Supplier", "Part", "Price"};

// The names of an exercise, A, B, C, ... or words in an order drawn from order's numbers.
std::vector<std::string> exerciseNames(ExerciseNaming naming, std::uint64_t order) {
  std::vector<std::string> names;
  if (naming == ExerciseNaming::Letters) {
    for (unsigned i = 0; i < kMaxExerciseNames; ++i) {
      names.emplace_back(1, static_cast<char>('A' + i));
    }
    return names;
  }
  SplitMix random(order);
  std::vector<std::string_view> pool(std::begin(kWords), std::end(kWords));
  while (names.size() < kMaxExerciseNames) {
    std::size_t at = random.below(static_cast<unsigned>(pool.size()));
    names.emplace_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return names;
}

// Every check of one candidate, decided; its score says how well it fits the aim.
struct Evaluation {
  InputModel model;
  DesignProblem problem;
  // On the heap: the oracle keeps a reference to the cover, and an evaluation is moved.
  std::unique_ptr<MinimalCover> cover;
  std::unique_ptr<ClosureOracle> oracle;
  KeysResult keys;
  bool lossless = false;
  bool preserving = false;
  std::vector<SchemaForm> forms;
  NormalForm lowest = NormalForm::BoyceCodd;
  NormalForm whole = NormalForm::First;  // R's form under F alone
  bool fourth = false;                   // R is in 4NF under F and the multivalued ones
  bool minimal = false;                  // F as given, one right-hand name each, is its cover
  bool nontrivial = false;
  int met = 0;    // parts of the aim met
  int parts = 0;  // parts of the aim the kind heeds
};

// True when the cover is F as given: then no name of F is extraneous and none of its
// dependencies is redundant, or the cover would have dropped them.
bool coverIsAsGiven(const DesignProblem& problem, const MinimalCover& cover) {
  const DependencySet& f = problem.dependencies;
  const DependencySet& g = cover.dependencies;
  if (f.size() != g.size()) return false;
  const std::size_t n = problem.nameCount;
  for (std::size_t d = 0; d < g.size(); ++d) {
    bool found = false;
    for (std::size_t e = 0; e < f.size() && !found; ++e) {
      found = f.rhs(e) == g.rhs(d) && f.lhsSet(e, n) == g.lhsSet(d, n);
    }
    if (!found) return false;
  }
  return true;
}

// Whether e is sensible for the kind, and how much of the aim it meets.
void judge(Evaluation& e, const ExerciseAim& aim, ExerciseKind kind) {
  const bool twoOrMore = e.cover->dependencies.size() >= 2;
  switch (kind) {
    case ExerciseKind::All:
    case ExerciseKind::Lossless:
      e.met = (e.lossless == aim.lossless) + (e.preserving == aim.preserving);
      e.parts = 2;
      if (kind == ExerciseKind::All) {
        e.met += e.lowest == aim.lowest;
        e.parts = 3;
      }
      return;
    case ExerciseKind::Keys: {
      const bool several = e.keys.keys.size() >= 2;
      const bool wide = std::any_of(e.keys.keys.begin(), e.keys.keys.end(),
                                    [](const AttributeSet& key) { return key.count() >= 2; });
      e.nontrivial = twoOrMore && e.keys.keys.front() != e.problem.relation;
      e.met = aim.severalKeys ? several : !several && wide;
      e.parts = 1;
      return;
    }
    case ExerciseKind::Cover:
      e.nontrivial = twoOrMore && !e.minimal;
      e.parts = 0;
      return;
    case ExerciseKind::Third:
      e.nontrivial = twoOrMore && e.whole < NormalForm::Third;
      break;
    case ExerciseKind::BoyceCodd:
      e.nontrivial = twoOrMore && e.whole < NormalForm::BoyceCodd;
      break;
    case ExerciseKind::Fourth:
      e.nontrivial = !e.fourth;
      break;
  }
  e.met = e.whole == aim.lowest;
  e.parts = 1;
}

std::optional<Evaluation> evaluate(const Candidate& c, const std::vector<std::string>& names,
                                   const ExerciseAim& aim, ExerciseKind kind) {
  Evaluation e;
  std::vector<std::string> used(names.begin(),
                                names.begin() + static_cast<std::ptrdiff_t>(c.names));
  e.model = modelFromParts(used, c.names, c.schemas, c.dependencies);
  if (e.model.multivalued.empty()) {
    e.lossless = chase(e.model);
  } else {
    std::optional<bool> lossless = decideChase(e.model, kDefaultMaxWork);
    if (!lossless) return {};
    e.lossless = *lossless;
  }
  e.problem = designProblem(e.model);
  e.cover = std::make_unique<MinimalCover>(minimalCover(e.problem, kDefaultMaxWork));
  if (!e.cover->decided) return {};
  e.oracle = std::make_unique<ClosureOracle>(e.problem.nameCount, e.cover->dependencies);
  e.keys = candidateKeys(e.problem, *e.oracle, kDefaultMaxWork);
  std::optional<bool> preserving =
      dependencyPreservation(e.problem, *e.oracle, kDefaultMaxWork, false).preserving;
  e.forms = normalForms(e.problem, *e.oracle, kDefaultMaxWork);
  bool decided = e.keys.complete && preserving &&
                 std::all_of(e.forms.begin(), e.forms.end(), [](auto& f) { return f.decided; });
  if (!decided) return {};
  e.preserving = *preserving;
  bool someDependency = false;
  bool someNotSuperkey = false;
  WorkMeter work;
  for (const SchemaForm& form : e.forms) {
    e.lowest = std::min(e.lowest, form.form);
    someDependency = someDependency || form.keys.size() != 1 || form.keys.front() != form.names;
    someNotSuperkey =
        someNotSuperkey || !e.problem.relation.isSubsetOf(e.oracle->closure(form.names, work));
  }
  e.nontrivial = e.cover->dependencies.size() >= 2 && someDependency && someNotSuperkey;
  e.minimal = coverIsAsGiven(e.problem, *e.cover);
  if (kind == ExerciseKind::Third || kind == ExerciseKind::BoyceCodd ||
      kind == ExerciseKind::Fourth) {
    DesignProblem whole = e.problem;
    whole.schemas = {whole.relation};
    std::vector<SchemaForm> wholeForm = normalForms(whole, *e.oracle, kDefaultMaxWork);
    if (!wholeForm.front().decided) return {};
    e.whole = wholeForm.front().form;
  }
  if (!e.problem.multivalued.empty()) {
    WorkMeter fourthWork{0, kDefaultMaxWork};
    FourthNormalForm fourth =
        fourthNormalForm(e.problem.relation, DependencyBasis(e.problem), fourthWork);
    if (!fourth.decided) return {};
    e.fourth = fourth.fourth;
  }
  judge(e, aim, kind);
  return e;
}

// F is a minimal cover, or for the cover kind is not.
bool coverFits(const Evaluation& e, ExerciseKind kind) {
  return kind == ExerciseKind::Cover ? !e.minimal : e.minimal;
}

// Sensible first, then a cover that fits the kind, then the aim.
int score(const Evaluation& e, ExerciseKind kind) {
  return (e.nontrivial ? 100 : 0) + (coverFits(e, kind) ? 10 : 0) + e.met;
}

int bestScore(const Evaluation& e) { return 110 + e.parts; }

// A designed decomposition of R for the answer: the 3NF synthesis or the BCNF decomposition that
// --normalize shows; nothing when it is not finished within the bound.
std::optional<std::vector<AttributeSet>> designed(const Evaluation& e, NormalizationTarget target) {
  NormalizationResult result =
      normalize(e.model, e.problem, *e.cover, *e.oracle, &e.keys, target, kDefaultMaxWork);
  if (!result.decided) return {};
  return std::move(result.schemas);
}

std::optional<Exercise> exerciseFrom(Evaluation e, const ExerciseAim& aim, ExerciseKind kind) {
  const std::vector<AnswerItemKind> items = exerciseItems(kind);
  auto asks = [&](AnswerItemKind item) {
    return std::find(items.begin(), items.end(), item) != items.end();
  };
  Exercise exercise;
  if (asks(AnswerItemKind::BoyceCodd)) {
    auto boyceCodd = designed(e, NormalizationTarget::BoyceCodd);
    if (!boyceCodd) return {};
    exercise.boyceCodd = std::move(*boyceCodd);
  }
  if (asks(AnswerItemKind::ThirdNormalForm)) {
    auto third = designed(e, NormalizationTarget::Third);
    if (!third) return {};
    exercise.thirdNormalForm = std::move(*third);
  }
  if (asks(AnswerItemKind::FourthNormalForm)) {
    FourthNormalFormDecomposition fourth =
        fourthNormalFormDecomposition(e.problem, kDefaultMaxWork);
    if (!fourth.decided) return {};
    exercise.fourthNormalForm = std::move(fourth.schemas);
  }
  exercise.kind = kind;
  exercise.aim = aim;
  exercise.aimMet = e.met == e.parts;
  exercise.sensible = e.nontrivial;
  exercise.coverFits = coverFits(e, kind);
  exercise.lossless = e.lossless;
  exercise.preserving = e.preserving;
  exercise.keys = e.keys.keys;
  for (const SchemaForm& form : e.forms) exercise.forms.push_back(form.form);
  e.oracle.reset();
  exercise.cover = std::move(e.cover->dependencies);
  exercise.problem = std::move(e.model);
  GradeResult check = gradeAnswer(exercise.problem, exerciseAnswer(exercise), DesignOptions{});
  if (check.correct != check.items.size()) return {};
  return exercise;
}

std::vector<std::string> nameList(const InputModel& model, const AttributeSet& set) {
  std::vector<std::string> names;
  set.forEach([&](NameId id) { names.emplace_back(model.names.name(id)); });
  return names;
}

}  // namespace

unsigned maxExerciseSchemas(unsigned names) {
  // The middle binomial coefficient, C(names, names / 2), stopped once it passes the cap.
  std::uint64_t count = 1;
  for (unsigned k = 1; k <= names / 2 && count <= kMaxExerciseSchemas; ++k) {
    count = count * (names - k + 1) / k;
  }
  return static_cast<unsigned>(std::min<std::uint64_t>(count, kMaxExerciseSchemas));
}

unsigned maxExerciseDependencies(unsigned names) {
  return std::min(2 * names, kMaxExerciseDependencies);
}

unsigned minExerciseNames(unsigned schemas, unsigned dependencies) {
  unsigned names = kMinExerciseNames;
  while (names < kMaxExerciseNames &&
         (schemas > maxExerciseSchemas(names) || dependencies > maxExerciseDependencies(names))) {
    ++names;
  }
  return names;
}

bool exerciseShapeFits(const ExerciseShape& shape) {
  if (shape.names == 0) return true;
  return shape.schemas <= maxExerciseSchemas(shape.names) &&
         shape.dependencies <= maxExerciseDependencies(shape.names);
}

std::optional<ExerciseKind> exerciseKindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kExerciseKindNames.size(); ++i) {
    if (kExerciseKindNames[i] == name) return static_cast<ExerciseKind>(i);
  }
  return {};
}

std::vector<AnswerItemKind> exerciseItems(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::Keys:
      return {AnswerItemKind::Keys};
    case ExerciseKind::Cover:
      return {AnswerItemKind::Cover};
    case ExerciseKind::Lossless:
      return {AnswerItemKind::Lossless, AnswerItemKind::Preserving};
    case ExerciseKind::Third:
      return {AnswerItemKind::ThirdNormalForm};
    case ExerciseKind::BoyceCodd:
      return {AnswerItemKind::BoyceCodd};
    case ExerciseKind::Fourth:
      return {AnswerItemKind::FourthNormalForm};
    case ExerciseKind::All:
      break;
  }
  return {AnswerItemKind::Lossless, AnswerItemKind::Preserving, AnswerItemKind::Keys,
          AnswerItemKind::Forms,    AnswerItemKind::Cover,      AnswerItemKind::ThirdNormalForm,
          AnswerItemKind::BoyceCodd};
}

std::span<const std::string_view> exerciseWords() { return kWords; }

Exercise makeExercise(std::uint64_t seed, std::size_t number, const ExerciseShape& shape,
                      const ExerciseStyle& style) {
  const ExerciseKind kind = style.kind;
  const ExerciseAim aim = aimOf(mixed(seed) + number - 1, kind);
  SplitMix random(mixed(seed) ^ mixed(number * 0xD1B54A32D192ED03ull));
  // The words come from numbers of their own, so that a set in words is the same set as in
  // letters.
  const std::vector<std::string> names =
      exerciseNames(style.naming, mixed(seed ^ 0x5EEDu) ^ mixed(number));
  struct Tried {
    Candidate candidate;
    int score;
  };
  std::vector<Tried> tried;
  // When none of the first tries has a fitting cover, the shape most likely allows none (more
  // lines than a minimal cover of so few names has): the aim is then met without one.
  bool coverSeen = false;
  for (std::size_t i = 0; i < kTries; ++i) {
    std::optional<Candidate> candidate = randomCandidate(random, shape, kind);
    if (!candidate) continue;
    // A candidate whose dependencies cannot be written as a minimal cover is not checked in the
    // first tries, which a shape that allows one most likely fills with candidates that are.
    if (kind != ExerciseKind::Cover && !minimized(*candidate) && i < kCoverTries) continue;
    std::optional<Evaluation> e = evaluate(*candidate, names, aim, kind);
    if (!e) continue;
    int points = score(*e, kind);
    coverSeen = coverSeen || coverFits(*e, kind);
    const bool best =
        points == bestScore(*e) || (!coverSeen && i >= kCoverTries && points == bestScore(*e) - 10);
    tried.push_back({std::move(*candidate), points});
    if (best) {
      if (auto exercise = exerciseFrom(std::move(*e), aim, kind)) return std::move(*exercise);
    }
  }
  // No candidate met the whole aim: the best ones, earliest first.
  std::stable_sort(tried.begin(), tried.end(),
                   [](const Tried& a, const Tried& b) { return a.score > b.score; });
  for (const Tried& t : tried) {
    if (auto exercise =
            exerciseFrom(std::move(*evaluate(t.candidate, names, aim, kind)), aim, kind)) {
      return std::move(*exercise);
    }
  }
  // Only when no problem of this shape can be checked at all; never for the allowed shapes.
  Exercise empty;
  empty.kind = kind;
  empty.aim = aim;
  return empty;
}

AnswerSheet exerciseAnswer(const Exercise& exercise) {
  const InputModel& model = exercise.problem;
  AnswerSheet sheet;
  auto sets = [&](AnswerItem& item, const std::vector<AttributeSet>& from) {
    for (const AttributeSet& set : from) item.sets.push_back(nameList(model, set));
  };
  const std::size_t n = model.names.size();
  for (AnswerItemKind kind : exerciseItems(exercise.kind)) {
    AnswerItem& item = sheet.items.emplace_back();
    item.kind = kind;
    item.item = std::string(kAnswerItemNames[static_cast<std::size_t>(kind)]);
    item.line = sheet.items.size();
    switch (kind) {
      case AnswerItemKind::Lossless:
        item.yes = exercise.lossless;
        break;
      case AnswerItemKind::Preserving:
        item.yes = exercise.preserving;
        break;
      case AnswerItemKind::Keys:
        sets(item, exercise.keys);
        break;
      case AnswerItemKind::Forms:
        for (NormalForm form : exercise.forms) item.forms.push_back(static_cast<unsigned>(form));
        break;
      case AnswerItemKind::Cover:
        for (std::size_t d = 0; d < exercise.cover.size(); ++d) {
          item.dependencies.push_back({nameList(model, exercise.cover.lhsSet(d, n)),
                                       {std::string(model.names.name(exercise.cover.rhs(d)))}});
        }
        break;
      case AnswerItemKind::ThirdNormalForm:
        sets(item, exercise.thirdNormalForm);
        break;
      case AnswerItemKind::BoyceCodd:
        sets(item, exercise.boyceCodd);
        break;
      case AnswerItemKind::FourthNormalForm:
        sets(item, exercise.fourthNormalForm);
        break;
    }
  }
  return sheet;
}

}  // namespace lossless
