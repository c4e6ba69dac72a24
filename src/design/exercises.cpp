// Exercises made up from a seed: random problems of the asked shape are tried in a fixed order
// until one meets the exercise's aim and is not trivial; its answer comes from the checks.
#include "design/exercises.hpp"

#include <algorithm>
#include <memory>

#include "chase/chase.hpp"
#include "design/normalization.hpp"
#include "design/problem_model.hpp"

namespace lossless {

namespace {

// Random problems tried for one exercise before the best one found is taken.
constexpr std::size_t kTries = 3000;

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
// verdicts and both preservation verdicts.
ExerciseAim aimOf(std::uint64_t index) {
  static constexpr NormalForm kForms[] = {NormalForm::BoyceCodd, NormalForm::Third,
                                          NormalForm::Second, NormalForm::First};
  index %= 16;
  return {(index + index / 4) % 2 == 0, (index / 2 + index / 8) % 2 == 0, kForms[index % 4]};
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
std::optional<Candidate> randomCandidate(SplitMix& random, const ExerciseShape& shape) {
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
  // A line the same as an earlier one is drawn again: a repeat only looks careless.
  for (unsigned i = 0, draws = 0; i < dependencies && draws < 20 * dependencies; ++draws) {
    unsigned roll = random.below(20);
    unsigned lhsSize = std::min(roll < 12 ? 1u : roll < 19 ? 2u : 3u, c.names - 1);
    DependencyParts dependency;
    dependency.lhs = pick(random, c.names, lhsSize);
    unsigned rhsSize = c.names - lhsSize >= 2 && random.below(5) == 0 ? 2 : 1;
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

std::vector<std::string> letterNames(unsigned count) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < count; ++i) names.emplace_back(1, static_cast<char>('A' + i));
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
  bool nontrivial = false;
};

std::optional<Evaluation> evaluate(const Candidate& c) {
  Evaluation e;
  e.model = modelFromParts(letterNames(c.names), c.names, c.schemas, c.dependencies);
  e.lossless = chase(e.model);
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
  return e;
}

int score(const Evaluation& e, const ExerciseAim& aim) {
  int met =
      (e.lossless == aim.lossless) + (e.preserving == aim.preserving) + (e.lowest == aim.lowest);
  return (e.nontrivial ? 10 : 0) + met;
}

// A designed decomposition of R for the answer: the 3NF synthesis or the BCNF decomposition that
// --normalize shows; nothing when it is not finished within the bound.
std::optional<std::vector<AttributeSet>> designed(const Evaluation& e, NormalizationTarget target) {
  NormalizationResult result =
      normalize(e.model, e.problem, *e.cover, *e.oracle, &e.keys, target, kDefaultMaxWork);
  if (!result.decided) return {};
  return std::move(result.schemas);
}

std::optional<Exercise> exerciseFrom(Evaluation e, const ExerciseAim& aim) {
  auto boyceCodd = designed(e, NormalizationTarget::BoyceCodd);
  auto third = designed(e, NormalizationTarget::Third);
  if (!boyceCodd || !third) return {};
  Exercise exercise;
  exercise.aim = aim;
  exercise.aimMet = score(e, aim) == 13;
  exercise.sensible = e.nontrivial;
  exercise.lossless = e.lossless;
  exercise.preserving = e.preserving;
  exercise.keys = e.keys.keys;
  for (const SchemaForm& form : e.forms) exercise.forms.push_back(form.form);
  exercise.thirdNormalForm = std::move(*third);
  exercise.boyceCodd = std::move(*boyceCodd);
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

Exercise makeExercise(std::uint64_t seed, std::size_t number, const ExerciseShape& shape) {
  const ExerciseAim aim = aimOf(mixed(seed) + number - 1);
  SplitMix random(mixed(seed) ^ mixed(number * 0xD1B54A32D192ED03ull));
  struct Tried {
    Candidate candidate;
    int score;
  };
  std::vector<Tried> tried;
  for (std::size_t i = 0; i < kTries; ++i) {
    std::optional<Candidate> candidate = randomCandidate(random, shape);
    if (!candidate) continue;
    std::optional<Evaluation> e = evaluate(*candidate);
    if (!e) continue;
    int points = score(*e, aim);
    tried.push_back({std::move(*candidate), points});
    if (points == 13) {
      if (auto exercise = exerciseFrom(std::move(*e), aim)) return std::move(*exercise);
    }
  }
  // No candidate met the whole aim: the best ones, earliest first.
  std::stable_sort(tried.begin(), tried.end(),
                   [](const Tried& a, const Tried& b) { return a.score > b.score; });
  for (const Tried& t : tried) {
    if (auto exercise = exerciseFrom(std::move(*evaluate(t.candidate)), aim)) {
      return std::move(*exercise);
    }
  }
  // Only when no problem of this shape can be checked at all; never for the allowed shapes.
  Exercise empty;
  empty.aim = aim;
  return empty;
}

AnswerSheet exerciseAnswer(const Exercise& exercise) {
  const InputModel& model = exercise.problem;
  AnswerSheet sheet;
  auto item = [&](AnswerItemKind kind) -> AnswerItem& {
    AnswerItem& added = sheet.items.emplace_back();
    added.kind = kind;
    added.item = std::string(kAnswerItemNames[static_cast<std::size_t>(kind)]);
    added.line = sheet.items.size();
    return added;
  };
  item(AnswerItemKind::Lossless).yes = exercise.lossless;
  item(AnswerItemKind::Preserving).yes = exercise.preserving;
  AnswerItem& keys = item(AnswerItemKind::Keys);
  for (const AttributeSet& key : exercise.keys) keys.sets.push_back(nameList(model, key));
  AnswerItem& forms = item(AnswerItemKind::Forms);
  for (NormalForm form : exercise.forms) forms.forms.push_back(static_cast<unsigned>(form));
  AnswerItem& cover = item(AnswerItemKind::Cover);
  const std::size_t n = model.names.size();
  for (std::size_t d = 0; d < exercise.cover.size(); ++d) {
    cover.dependencies.push_back({nameList(model, exercise.cover.lhsSet(d, n)),
                                  {std::string(model.names.name(exercise.cover.rhs(d)))}});
  }
  AnswerItem& third = item(AnswerItemKind::ThirdNormalForm);
  for (const AttributeSet& schema : exercise.thirdNormalForm) {
    third.sets.push_back(nameList(model, schema));
  }
  AnswerItem& bcnf = item(AnswerItemKind::BoyceCodd);
  for (const AttributeSet& schema : exercise.boyceCodd)
    bcnf.sets.push_back(nameList(model, schema));
  return sheet;
}

}  // namespace lossless
