// Grading in memory: the problem's reading, the answer's, the grade and its output form.
#include "cli/grade_file.hpp"

#include "design/grading.hpp"
#include "explain/grade_sentences.hpp"
#include "input/encoding.hpp"
#include "input/lenient_reader.hpp"
#include "input/tokenizer.hpp"
#include "platform/text_file.hpp"
#include "render/grade_writer.hpp"
#include "slips/content_warnings.hpp"
#include "slips/slips.hpp"

namespace lossless {

GradingProblem readGradingProblem(std::string_view fileBytes, bool lenient) {
  GradingProblem problem;
  // Read leniently in both modes, since the slips are found from this reading even when the model
  // comes from the strict one.
  LenientReading reading = readLeniently(fileBytes);
  problem.warnings = findSlips(reading);
  problem.model = readInput(lenient ? lenientText(reading) : displayText(decodeText(fileBytes)));
  std::vector<Warning> content = contentWarnings(problem.model);
  // The content warnings need the finished model and so are computed last, but they are put ahead
  // of the slips and are reported first.
  problem.warnings.insert(problem.warnings.begin(), content.begin(), content.end());
  return problem;
}

AnswerGrade gradeInput(const GradingProblem& problem, std::string_view answerBytes,
                       const std::string& answerName, const std::string& problemName,
                       const ExplainOptions& options) {
  std::string text = displayText(decodeText(answerBytes));
  AnswerSheet answer = readAnswer(withoutByteOrderMark(text));
  GradeResult result =
      gradeAnswer(problem.model, answer, DesignOptions{kAllChecks, options.maxWork});
  GradedAnswer graded = gradedAnswer(problem.model, answer, result);
  AnswerGrade grade;
  // An answer with nothing to grade is not right: 3 of 3 gives true, 2 of 3 and 0 of 0 give false.
  grade.allRight = graded.total > 0 && graded.correct == graded.total;
  // The summary is tested before the format, so with both a summary and JSON asked for, the output
  // is the summary line.
  if (options.summary) {
    grade.output = gradeSummaryLine(graded, answerName);
  } else if (options.format == ExplainFormat::kJson) {
    grade.output = gradeJson(graded, answerName, problemName);
  } else {
    grade.output = gradeText(graded, answerName, problemName);
  }
  return grade;
}

}  // namespace lossless
