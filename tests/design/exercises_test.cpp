// Exercises: a seed gives the same bytes everywhere (pinned here, so the Windows build checks
// them too), a set teaches every verdict and form, and each exercise's own answer, written out
// and read back, grades all right.
#include "design/exercises.hpp"

#include <gtest/gtest.h>

#include <set>

#include "render/exercise_writer.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

TEST(MadeExerciseTest, SameSeedSameBytes) {
  for (int run = 0; run < 2; ++run) {
    Exercise exercise = makeExercise(42, 1, ExerciseShape{});
    EXPECT_EQ(problemText(exercise.problem),
              "A,B,C\nA,C,D,E\n\nE->C\nA,C->D\nC->D\nC,D->A,B\nD->B\nA,D->B\n");
    EXPECT_EQ(answerText(exerciseAnswer(exercise), "exercise 1"),
              "# exercise 1\n"
              "lossless: yes\n"
              "preserving: no\n"
              "keys: E\n"
              "forms: BCNF; 2NF\n"
              "cover: E->C; C->D; C->A; D->B\n"
              "3nf: C,E; A,C,D; B,D\n"
              "bcnf: B,D; A,C,D; C,E\n");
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
    for (ExerciseShape shape : {ExerciseShape{names, schemas, dependencies},
                                ExerciseShape{names, schemas, 1}, ExerciseShape{names, 2, 1},
                                ExerciseShape{names, 2, dependencies}}) {
      shapes.push_back(shape);
    }
  }
  shapes.push_back({0, kMaxExerciseSchemas, kMaxExerciseDependencies});  // names widened to fit
  shapes.push_back({3, 0, 0});  // schemas and dependencies from a range that fits 3 names
  for (const ExerciseShape& shape : shapes) {
    SCOPED_TRACE(::testing::Message() << shape.names << " names, " << shape.schemas
                                      << " schemas, " << shape.dependencies << " dependencies");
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
