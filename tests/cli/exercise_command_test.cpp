// lossless-explain --generate as a teacher runs it: the files it writes, the same bytes again
// from the same seed, and every answer file graded all right against its exercise.
#include "cli/exercise_command.hpp"

#include <cctype>
#include <cstdlib>

#include "cli/program_run.hpp"
#include "input/answer_reader.hpp"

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

// The item names of text's lines that start with before and hold ":" after the item: those of
// an answer file ("keys: ..."), the booklet's questions or the key's items.
std::string itemsOf(const std::string& text, std::string_view before) {
  std::string items;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(before)) continue;
    line.remove_prefix(before.size());
    std::string_view item = line.substr(0, line.find(':'));
    if (item.size() == line.size()) continue;
    if (!answerItemKind(item)) continue;
    items.append(items.empty() ? "" : " ").append(item);
  }
  return items;
}

// Each kind: its answers, the booklet's questions and the key's items are exactly its items,
// the names are words, and every answer grades all right against its problem.
TEST_F(ExerciseRunTest, EachKindAsksItsItems) {
  const std::pair<std::string, std::string> kinds[] = {
      {"keys", "keys"},
      {"cover", "cover"},
      {"lossless", "lossless preserving"},
      {"3nf", "3nf"},
      {"bcnf", "bcnf"},
      {"4nf", "4nf"},
      {"all", "lossless preserving keys forms cover 3nf bcnf"}};
  for (const auto& [kind, items] : kinds) {
    SCOPED_TRACE(kind);
    const std::string dir = (scratch_ / kind).string();
    RunResult made = run(LOSSLESS_EXPLAIN_EXE, {"--generate=2", "--seed=2027", "--kind", kind,
                                                "--names", "words", "--out", dir});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(itemsOf(readFile(dir + "/exercises.tex"), "\\item "), items + " " + items);
    EXPECT_EQ(itemsOf(readFile(dir + "/answers.tex"), "\\item \\textbf{"), items + " " + items);
    for (std::string number : {"1", "2"}) {
      const std::string problem = dir + "/exercise-" + number + ".txt";
      const std::string answer = dir + "/exercise-" + number + ".answer.txt";
      EXPECT_EQ(itemsOf(readFile(answer), ""), items);
      const std::string text = readFile(problem);
      EXPECT_TRUE(text.size() > 2 && std::isupper(static_cast<unsigned char>(text[0])) &&
                  std::islower(static_cast<unsigned char>(text[1])))
          << text;
      RunResult graded = run(LOSSLESS_EXPLAIN_EXE, {"--grade", problem, "--status", answer});
      EXPECT_EQ(graded.status, 0) << text << graded.out;
    }
  }
}

// A shape too tight for the kind: the exercise is written, and what it lacks is said.
TEST_F(ExerciseRunTest, TightShapeIsSaid) {
  const std::string dir = (scratch_ / "tight").string();
  RunResult made = run(LOSSLESS_EXPLAIN_EXE, {"--generate=1", "--seed=1", "--kind=cover",
                                              "--names=3", "--dependencies=1", "--out", dir});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.err,
            "lossless-explain: exercise 1 is trivial: no problem of this shape tried makes a "
            "sensible --kind cover exercise\n"
            "lossless-explain: exercise 1: its dependencies are a minimal cover already: no "
            "problem of this shape tried had one to find\n");
  EXPECT_TRUE(std::filesystem::exists(dir + "/exercise-1.answer.txt"));
}

// The booklet of the problems and the answer key, pinned as golden files
// (LOSSLESS_UPDATE_GOLDEN=1 rewrites them); CI compiles both with pdflatex.
TEST_F(ExerciseRunTest, BookletAndAnswerKey) {
  const std::string dir = (scratch_ / "term").string();
  RunResult made = run(LOSSLESS_EXPLAIN_EXE, {"--generate=2", "--seed=2027", "--out", dir});
  ASSERT_EQ(made.status, 0) << made.err;
  const char* update = std::getenv("LOSSLESS_UPDATE_GOLDEN");
  for (const auto& [file, golden] :
       {std::pair{"exercises.tex", "booklet.tex"}, std::pair{"answers.tex", "answer_key.tex"}}) {
    std::filesystem::path expected = std::filesystem::path(LOSSLESS_EXPLAIN_GOLDEN_DIR) / golden;
    std::string written = readFile((scratch_ / "term" / file).string());
    if (update != nullptr && std::string_view(update) == "1") writeFile(expected, written);
    EXPECT_EQ(written, readFile(expected)) << "compare with " << expected;
  }
}

// The problem sheet: the problem and the questions, nothing of the answer.
TEST_F(ExerciseRunTest, ProblemSheet) {
  const std::string problem = (scratch_ / "street.txt").string();
  writeFile(problem, "A,C\nB,C\n\nA,B->C\nC->B\n");
  RunResult sheet = run(LOSSLESS_EXPLAIN_EXE, {"--format", "latex", "--problem-only", problem});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  for (std::string_view part : {"\\item R1(A, C)", "\\item A, B $\\rightarrow$ C",
                                "\\item keys: What are the keys of R?", "\\end{document}"}) {
    EXPECT_NE(sheet.out.find(part), std::string::npos) << part;
  }
  for (std::string_view answer : {"lossy", "tableau", "a row of", "BCNF;"}) {
    EXPECT_EQ(sheet.out.find(answer), std::string::npos) << answer;
  }
  EXPECT_EQ(run(LOSSLESS_EXPLAIN_EXE, {"--problem-only", problem}).status, 2);
}

}  // namespace
}  // namespace lossless::testing
