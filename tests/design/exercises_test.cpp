// Exercises: a seed gives the same bytes everywhere (pinned here, so the Windows build checks
// them too), a set teaches every verdict and form, and each exercise's own answer, written out
// and read back, grades all right.
#include "design/exercises.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "render/exercise_writer.hpp"
#include "slips/problem_reading.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

TEST(MadeExerciseTest, SameSeedSameBytes) {
  for (int run = 0; run < 2; ++run) {
    Exercise exercise = makeExercise(42, 1, ExerciseShape{});
    EXPECT_EQ(problemText(exercise.problem),
              "A,B,C\nA,C,D,E,F\nA,B,E,G\n\nD->C\nD->E\nG->B\nG->F\nF->A,G\nE->F\n");
    EXPECT_EQ(answerText(exerciseAnswer(exercise), "exercise 1"),
              "# exercise 1\n"
              "lossless: yes\n"
              "preserving: no\n"
              "keys: D\n"
              "forms: BCNF; 2NF; 2NF\n"
              "cover: D->C; D->E; G->B; G->F; F->A; F->G; E->F\n"
              "3nf: C,D,E; B,F,G; A,F,G; E,F\n"
              "bcnf: A,B,F,G; E,G; C,D,E\n");
  }
}

// Sixteen exercises in a row take all sixteen aims: lossless or not, preserving or not, each
// lowest form; none is trivial.
TEST(MadeExerciseTest, SetTeachesEveryVerdictAndForm) {
  std::set<std::tuple<bool, bool, NormalForm>> seen;
  for (std::size_t number = 1; number <= 16; ++number) {
    SCOPED_TRACE(number);
    Exercise exercise = makeExercise(7, number, ExerciseShape{});
    ASSERT_TRUE(exercise.aimMet);
    NormalForm lowest = *std::min_element(exercise.forms.begin(), exercise.forms.end());
    EXPECT_EQ(exercise.lossless, exercise.aim.lossless);
    EXPECT_EQ(exercise.preserving, exercise.aim.preserving);
    EXPECT_EQ(lowest, exercise.aim.lowest);
    seen.insert({exercise.lossless, exercise.preserving, lowest});
    EXPECT_GE(exercise.cover.size(), 2u);
    const InputModel& problem = exercise.problem;
    EXPECT_GE(problem.schemas.size(), 2u);
    for (const Schema& schema : problem.schemas)
      EXPECT_LT(schema.names.size(), problem.columnCount);
    for (std::string_view name : problem.names.all()) {
      EXPECT_TRUE(name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') << name;
    }
  }
  EXPECT_EQ(seen.size(), 16u);
}

// One kind of exercise: the items its answer has, and whether its dependencies are to be a
// minimal cover (every kind's but cover's, which asks to find one).
struct KindCase {
  const char* name;
  ExerciseKind kind;
  std::vector<std::string> items;
  bool minimal;
};

void PrintTo(const KindCase& test, std::ostream* os) { *os << test.name; }

const KindCase kKinds[] = {
    {"all",
     ExerciseKind::All,
     {"lossless", "preserving", "keys", "forms", "cover", "3nf", "bcnf"},
     true},
    {"keys", ExerciseKind::Keys, {"keys"}, true},
    {"cover", ExerciseKind::Cover, {"cover"}, false},
    {"lossless", ExerciseKind::Lossless, {"lossless", "preserving"}, true},
    {"third", ExerciseKind::Third, {"3nf"}, true},
    {"boyce_codd", ExerciseKind::BoyceCodd, {"bcnf"}, true},
    {"fourth", ExerciseKind::Fourth, {"4nf"}, true},
};

// F's dependencies, one right-hand name each, as a cover answer: graded all right exactly when
// F is a minimal cover of itself.
std::string coverOfItself(const InputModel& model) {
  std::string line = "cover:";
  for (const FunctionalDependency& d : model.dependencies) {
    for (NameId rhs : d.rhs) {
      line.append(line.size() > 6 ? "; " : " ");
      for (std::size_t i = 0; i < d.lhs.size(); ++i) {
        if (i > 0) line.push_back(',');
        line.append(model.names.name(d.lhs[i]));
      }
      line.append("->").append(model.names.name(rhs));
    }
  }
  return line + "\n";
}

class MadeExerciseKindTest : public ::testing::TestWithParam<KindCase> {};

// Each kind asks its own items, meets its aims, is not trivial, has multivalued dependencies
// exactly when it asks 4nf, gives F as a minimal cover unless it asks for one, and its answer
// grades all right against the problem file as the grader reads it by default.
TEST_P(MadeExerciseKindTest, AsksItsQuestions) {
  const KindCase& test = GetParam();
  EXPECT_EQ(exerciseKindNamed(test.name == std::string("third")        ? "3nf"
                              : test.name == std::string("boyce_codd") ? "bcnf"
                              : test.name == std::string("fourth")     ? "4nf"
                                                                       : test.name),
            test.kind);
  for (std::size_t number = 1; number <= 6; ++number) {
    SCOPED_TRACE(number);
    Exercise exercise = makeExercise(2027, number, ExerciseShape{}, {test.kind});
    const std::string problemFile = problemText(exercise.problem);
    EXPECT_TRUE(exercise.aimMet) << problemFile;
    EXPECT_TRUE(exercise.sensible) << problemFile;
    EXPECT_TRUE(exercise.coverFits) << problemFile;
    AnswerSheet answer = readAnswer(answerText(exerciseAnswer(exercise), ""));
    std::vector<std::string> items;
    for (const AnswerItem& item : answer.items) items.push_back(item.item);
    EXPECT_EQ(items, test.items);
    InputModel problem = readProblem(problemFile, ProblemReading::kMeant).model;
    EXPECT_EQ(problemText(problem), problemFile);
    EXPECT_EQ(problem.multivalued.empty(), test.kind != ExerciseKind::Fourth) << problemFile;
    GradeResult grade = gradeAnswer(problem, answer, DesignOptions{});
    EXPECT_EQ(grade.correct, test.items.size()) << problemFile;
    // The functional dependencies alone: with multivalued ones a cover covers what they imply.
    std::string functional;
    for (std::size_t start = 0; start < problemFile.size();) {
      std::size_t end = problemFile.find('\n', start) + 1;
      std::string line = problemFile.substr(start, end - start);
      if (line.find("->>") == std::string::npos) functional += line;
      start = end;
    }
    InputModel plain = readInput(functional);
    GradeResult itself = gradeAnswer(plain, readAnswer(coverOfItself(plain)), DesignOptions{});
    EXPECT_EQ(itself.correct == 1, test.minimal) << problemFile << coverOfItself(plain);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MadeExerciseKindTest, ::testing::ValuesIn(kKinds), test::ByName());

// Names in words: each from the list, read back the same by the default and the strict
// reading, and the exercise the same as in letters, name for name.
TEST(MadeExerciseTest, WordsReadBackAndMatchLetters) {
  const std::set<std::string_view> words(exerciseWords().begin(), exerciseWords().end());
  EXPECT_GE(words.size(), std::size_t{kMaxExerciseNames});
  // Every word of the list, in two schemas and a dependency, read as written.
  std::string everyWord;
  for (std::size_t i = 0; i < exerciseWords().size(); ++i) {
    everyWord.append(i == 0 ? "" : i == exerciseWords().size() / 2 ? "\n" : ",");
    everyWord.append(exerciseWords()[i]);
  }
  everyWord += "," + std::string(exerciseWords()[0]) + "\n\n" + std::string(exerciseWords()[0]) +
               "->" + std::string(exerciseWords()[1]) + "\n";
  for (ProblemReading reading : {ProblemReading::kMeant, ProblemReading::kStrict}) {
    ReadProblem read = readProblem(everyWord, reading);
    EXPECT_TRUE(read.warnings.empty()) << everyWord;
    EXPECT_EQ(problemText(read.model), everyWord);
  }
  for (ExerciseKind kind : {ExerciseKind::All, ExerciseKind::Fourth}) {
    for (ExerciseShape shape : {ExerciseShape{}, ExerciseShape{8, 3, 6}}) {
      SCOPED_TRACE(static_cast<int>(kind));
      Exercise worded = makeExercise(9, 3, shape, {kind, ExerciseNaming::Words});
      Exercise lettered = makeExercise(9, 3, shape, {kind, ExerciseNaming::Letters});
      const std::string problemFile = problemText(worded.problem);
      std::map<std::string, std::string> letterOf;
      for (NameId id = 0; id < worded.problem.names.size(); ++id) {
        std::string word(worded.problem.names.name(id));
        EXPECT_TRUE(words.contains(word)) << word;
        letterOf[word] = std::string(lettered.problem.names.name(id));
      }
      EXPECT_EQ(letterOf.size(), worded.problem.names.size());
      for (ProblemReading reading : {ProblemReading::kMeant, ProblemReading::kStrict}) {
        ReadProblem read = readProblem(problemFile, reading);
        // The strict reading reads no multivalued arrow; either tells where it stands.
        for (const Warning& warning : read.warnings) {
          EXPECT_EQ(warning.kind, "mvd") << warning.text << "\n" << problemFile;
        }
        if (kind == ExerciseKind::All || reading == ProblemReading::kMeant) {
          EXPECT_EQ(problemText(read.model), problemFile);
        }
      }
      // Each word replaced by its letter gives the lettered problem.
      std::string renamed;
      std::string word;
      for (char c : problemFile + "\n") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          word.push_back(c);
          continue;
        }
        if (!word.empty()) renamed.append(letterOf[word]);
        word.clear();
        renamed.push_back(c);
      }
      renamed.pop_back();
      EXPECT_EQ(renamed, problemText(lettered.problem));
    }
  }
}

struct ShapeCase {
  const char* name;
  ExerciseShape shape;
  std::uint64_t seed;
  std::size_t count;
};

void PrintTo(const ShapeCase& test, std::ostream* os) { *os << test.name; }

const ShapeCase kShapes[] = {
    {"default", {}, 20260101, 16},
    {"smallest", {kMinExerciseNames, kMinExerciseSchemas, kMinExerciseDependencies}, 3, 8},
    {"largest", {kMaxExerciseNames, kMaxExerciseSchemas, kMaxExerciseDependencies}, 4, 4},
    {"many_schemas", {6, 5, 5}, 5, 8},
};

class MadeExerciseAnswerTest : public ::testing::TestWithParam<ShapeCase> {};

// The answer file graded against the problem file, both as written and read back.
TEST_P(MadeExerciseAnswerTest, GradesAllRight) {
  const ShapeCase& test = GetParam();
  for (std::size_t number = 1; number <= test.count; ++number) {
    SCOPED_TRACE(number);
    Exercise exercise = makeExercise(test.seed, number, test.shape);
    std::string problemFile = problemText(exercise.problem);
    std::string answerFile = answerText(exerciseAnswer(exercise), "answer");
    InputModel problem = readInput(problemFile);
    ASSERT_EQ(problemText(problem), problemFile);
    if (test.shape.names != 0) {
      EXPECT_EQ(problem.columnCount, test.shape.names);
      EXPECT_EQ(problem.schemas.size(), test.shape.schemas);
      EXPECT_EQ(problem.dependencies.size(), test.shape.dependencies);
    }
    AnswerSheet answer = readAnswer(answerFile);
    ASSERT_EQ(answer.items.size(), 7u) << answerFile;
    GradeResult grade = gradeAnswer(problem, answer, DesignOptions{});
    EXPECT_EQ(grade.correct, 7u) << problemFile << answerFile;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MadeExerciseAnswerTest, ::testing::ValuesIn(kShapes),
                         test::ByName());

// Every shape --generate accepts gives exercises of exactly that shape, not trivial, whose own
// answers grade all right; the tight ones are those at the limits: the most schemas and
// dependency lines a number of names allows, and one dependency line.
TEST(MadeExerciseTest, EveryAcceptedShapeIsHonest) {
  std::vector<ExerciseShape> shapes;
  for (unsigned names : {3u, 4u, 5u, 8u}) {
    const unsigned schemas = maxExerciseSchemas(names);
    const unsigned dependencies = maxExerciseDependencies(names);
    for (ExerciseShape shape :
         {ExerciseShape{names, schemas, dependencies}, ExerciseShape{names, schemas, 1},
          ExerciseShape{names, 2, 1}, ExerciseShape{names, 2, dependencies}}) {
      shapes.push_back(shape);
    }
  }
  shapes.push_back({0, kMaxExerciseSchemas, kMaxExerciseDependencies});  // names widened to fit
  shapes.push_back({3, 0, 0});  // schemas and dependencies from a range that fits 3 names
  for (const ExerciseShape& shape : shapes) {
    SCOPED_TRACE(::testing::Message() << shape.names << " names, " << shape.schemas << " schemas, "
                                      << shape.dependencies << " dependencies");
    ASSERT_TRUE(exerciseShapeFits(shape));
    Exercise exercise = makeExercise(11, 1, shape);
    const InputModel& problem = exercise.problem;
    EXPECT_TRUE(exercise.sensible) << problemText(problem);
    if (shape.names != 0) {
      EXPECT_EQ(problem.columnCount, shape.names);
    }
    if (shape.schemas != 0) {
      EXPECT_EQ(problem.schemas.size(), shape.schemas);
    }
    if (shape.dependencies != 0) {
      EXPECT_EQ(problem.dependencies.size(), shape.dependencies);
    }
    GradeResult grade = gradeAnswer(readInput(problemText(problem)),
                                    readAnswer(answerText(exerciseAnswer(exercise), "")), {});
    EXPECT_EQ(grade.correct, 7u) << problemText(problem);
  }
}

// A shape beyond the limits is refused, just past each limit.
TEST(MadeExerciseTest, ShapesPastTheLimitsDoNotFit) {
  EXPECT_EQ(maxExerciseSchemas(3), 3u);
  EXPECT_EQ(maxExerciseSchemas(4), 6u);
  EXPECT_EQ(maxExerciseSchemas(5), kMaxExerciseSchemas);
  EXPECT_FALSE(exerciseShapeFits({3, 4, 1}));
  EXPECT_FALSE(exerciseShapeFits({4, 7, 1}));
  EXPECT_FALSE(exerciseShapeFits({3, 2, 7}));
  EXPECT_FALSE(exerciseShapeFits({11, 2, 23}));
  EXPECT_TRUE(exerciseShapeFits({12, 8, 24}));
  EXPECT_EQ(minExerciseNames(4, 1), 4u);
  EXPECT_EQ(minExerciseNames(2, 24), 12u);
}

}  // namespace
}  // namespace lossless
