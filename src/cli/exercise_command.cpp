// The exercises written out, a problem file and an answer file each.
#include "cli/exercise_command.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/explain_command.hpp"
#include "cli/file_io.hpp"
#include "cli/output_names.hpp"
#include "design/exercises.hpp"
#include "i18n/translate.hpp"
#include "platform/system.hpp"
#include "render/exercise_writer.hpp"
#include "render/handout_latex.hpp"

namespace lossless {

// Number 3 gives "exercise-3.txt" in the grading command, so this text and the file stem built in
// runGenerate have to change together.
std::string exerciseComment(std::uint64_t seed, std::size_t number) {
  return translate(
      "The answer to exercise {1} of seed {2}, every item right.\nGrade an answer with: "
      "lossless-explain --grade exercise-{1}.txt ANSWER",
      {std::to_string(number), std::to_string(seed)});
}

// Prepares and checks all paths, then writes each exercise with its answer, and the two LaTeX
// files last. A failed write returns at once and leaves the files already written in place.
// options.seed must be set, and options.out must not be empty, since its last character is read.
int runGenerate(const ExplainOptions& options) {
  if (!makeDirectory(options.out)) {
    complain(translate("cannot create '{1}': {2}", {options.out, systemErrorText(errno)}));
    return kNotExplained;
  }
  std::string dir = options.out;
  if (dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  // Every file's name checked before any is written: none goes through a link.
  std::vector<std::string> targets;
  // The order of targets is an index scheme used further down: exercise n has its problem at 2(n -
  // 1) and its answer right after, so exercise 3 uses 4 and 5. The booklet and the answer key take
  // the last two places.
  for (std::size_t number = 1; number <= options.generate; ++number) {
    std::string stem = dir + "exercise-" + std::to_string(number);
    targets.push_back(stem + ".txt");
    targets.push_back(stem + ".answer.txt");
  }
  targets.push_back(dir + "exercises.tex");
  targets.push_back(dir + "answers.tex");
  std::vector<std::string> problems = linkProblems(targets, systemFileLookup());
  // Every problem is listed before giving up. The directory may already have been created by then,
  // but no file has.
  if (!problems.empty()) {
    for (const std::string& problem : problems) complain(problem);
    complain(translate("nothing written"));
    return kNotExplained;
  }
  const ExerciseShape shape{options.names, options.schemas, options.dependencies};
  const ExerciseStyle style{options.kind, options.naming};
  // The enum value is the index, so kExerciseKindNames must keep the order of ExerciseKind.
  const std::string kind(kExerciseKindNames[static_cast<std::size_t>(options.kind)]);
  // Every exercise kept for the booklet and the answer key, written after them.
  std::vector<Exercise> exercises;
  std::vector<AnswerSheet> answers;
  for (std::size_t number = 1; number <= options.generate; ++number) {
    // This reference holds only until the next emplace_back, which may move the elements, so it is
    // used within this turn of the loop alone.
    Exercise& exercise = exercises.emplace_back(makeExercise(*options.seed, number, shape, style));
    // What the tries could not give is said, and the exercise written all the same.
    const std::string numberText = std::to_string(number);
    if (!exercise.sensible) {
      complain(translate(
          "exercise {1} is trivial: no problem of this shape tried makes a sensible --kind {2} "
          "exercise",
          {numberText, kind}));
    }
    // What fits depends on the kind: a Cover exercise needs dependencies that can still be
    // reduced, the other kinds need a cover that is already minimal. Either message is a notice
    // and leaves the exit code alone.
    if (!exercise.coverFits) {
      complain(options.kind == ExerciseKind::Cover
                   ? translate("exercise {1}: its dependencies are a minimal cover already: no "
                               "problem of this shape tried had one to find",
                               {numberText})
                   : translate("exercise {1}: its dependencies are not a minimal cover: no "
                               "problem of this shape tried had one",
                               {numberText}));
    }
    // The sheet is stored in answers as well as turned into text, because the answer key needs it
    // again after the loop.
    std::string answer = answerText(answers.emplace_back(exerciseAnswer(exercise)),
                                    exerciseComment(*options.seed, number));
    const std::string& problemPath = targets[2 * (number - 1)];
    const std::string& answerPath = targets[2 * (number - 1) + 1];
    for (const auto& [path, text] :
         {std::pair{problemPath, problemText(exercise.problem)}, std::pair{answerPath, answer}}) {
      // An empty reason means the file was written.
      std::string reason = writeFileBytes(path, text);
      if (!reason.empty()) {
        complain(translate("cannot write '{1}': {2}", {path, reason}));
        return kNotExplained;
      }
    }
  }
  // Handouts point into exercises and answers, so they are built only now that both vectors have
  // stopped growing. Each turn above added one element to both, which keeps index i matched.
  std::vector<HandoutExercise> handouts;
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    handouts.push_back(
        {translate("Exercise {1}", {std::to_string(i + 1)}), &exercises[i].problem, &answers[i]});
  }
  const std::string seed = std::to_string(*options.seed);
  for (const auto& [path, text] :
       {std::pair{targets[targets.size() - 2],
                  exerciseBookletLatex(handouts, translate("Exercises of seed {1}", {seed}))},
        std::pair{
            targets.back(),
            answerKeyLatex(handouts, translate("Answers to the exercises of seed {1}", {seed}))}}) {
    std::string reason = writeFileBytes(path, text);
    if (!reason.empty()) {
      complain(translate("cannot write '{1}': {2}", {path, reason}));
      return kNotExplained;
    }
  }
  return kExplained;
}

}  // namespace lossless
