// lossless-explain --generate as a teacher runs it: the files it writes, the same bytes again
// from the same seed, and every answer file graded all right against its exercise.
#include "cli/exercise_command.hpp"

#include "cli/program_run.hpp"

namespace lossless::testing {
namespace {

using ExerciseRunTest = ScratchTest;

TEST_F(ExerciseRunTest, WritesExercisesWithAnswers) {
  const std::string first = (scratch_ / "term" / "one").string();
  const std::string second = (scratch_ / "again").string();
  RunResult missingParent =
      run(LOSSLESS_EXPLAIN_EXE, {"--generate", "3", "--seed", "2027", "--out", first});
  EXPECT_EQ(missingParent.status, 1);
  EXPECT_EQ(missingParent.err,
            "lossless-explain: cannot create '" + first + "': No such file or directory\n");

  std::filesystem::create_directory(scratch_ / "term");
  for (const std::string& dir : {first, second}) {
    RunResult made =
        run(LOSSLESS_EXPLAIN_EXE, {"--generate=3", "--seed=2027", "--names=4", "--out", dir});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");
  }
  std::vector<std::string> answers;
  for (std::size_t number = 1; number <= 3; ++number) {
    std::string stem = "/exercise-" + std::to_string(number);
    std::string problem = readFile(first + stem + ".txt");
    std::string answer = readFile(first + stem + ".answer.txt");
    EXPECT_EQ(problem, readFile(second + stem + ".txt"));
    EXPECT_EQ(answer, readFile(second + stem + ".answer.txt"));
    EXPECT_TRUE(answer.starts_with("# " + exerciseComment(2027, number).substr(0, 40)));
    RunResult graded = run(LOSSLESS_EXPLAIN_EXE, {"--grade", first + stem + ".txt", "--status",
                                                  "--summary", first + stem + ".answer.txt"});
    EXPECT_EQ(graded.status, 0) << problem << answer;
    EXPECT_EQ(graded.out,
              "file\tlossless\tpreserving\tkeys\tforms\tcover\t3nf\tbcnf\t4nf\tcorrect\ttotal\t"
              "points\n" +
                  first + stem + ".answer.txt\t1\t1\t1\t1\t1\t1\t1\t\t7\t7\t7\n");
  }
  EXPECT_FALSE(std::filesystem::exists(first + "/exercise-4.txt"));
}

}  // namespace
}  // namespace lossless::testing
