// The exercises written out, a problem file and an answer file each.
#include "cli/exercise_command.hpp"

#include <cerrno>
#include <cstring>

#include "cli/explain_command.hpp"
#include "cli/file_io.hpp"
#include "design/exercises.hpp"
#include "i18n/translate.hpp"
#include "platform/system.hpp"
#include "render/exercise_writer.hpp"

namespace lossless {

std::string exerciseComment(std::uint64_t seed, std::size_t number) {
  return translate(
      "The answer to exercise {1} of seed {2}, every item right.\nGrade an answer with: "
      "lossless-explain --grade exercise-{1}.txt ANSWER",
      {std::to_string(number), std::to_string(seed)});
}

int runGenerate(const ExplainOptions& options) {
  if (!makeDirectory(options.out)) {
    complain(translate("cannot create '{1}': {2}", {options.out, std::strerror(errno)}));
    return kNotExplained;
  }
  std::string dir = options.out;
  if (dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  const ExerciseShape shape{options.names, options.schemas, options.dependencies};
  for (std::size_t number = 1; number <= options.generate; ++number) {
    Exercise exercise = makeExercise(*options.seed, number, shape);
    std::string stem = dir + "exercise-" + std::to_string(number);
    std::string answer =
        answerText(exerciseAnswer(exercise), exerciseComment(*options.seed, number));
    for (const auto& [path, text] : {std::pair{stem + ".txt", problemText(exercise.problem)},
                                     std::pair{stem + ".answer.txt", answer}}) {
      std::string reason = writeFileBytes(path, text);
      if (!reason.empty()) {
        complain(translate("cannot write '{1}': {2}", {path, reason}));
        return kNotExplained;
      }
    }
  }
  return kExplained;
}

}  // namespace lossless
