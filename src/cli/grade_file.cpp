// Grading in memory: the problem's reading, the answer's, the grade and its output form.
#include "cli/grade_file.hpp"

#include "design/grading.hpp"
#include "explain/grade_sentences.hpp"
#include "input/encoding.hpp"
#include "input/tokenizer.hpp"
#include "platform/text_file.hpp"
#include "render/grade_writer.hpp"
#include "slips/problem_reading.hpp"

namespace lossless {

GradingProblem readGradingProblem(std::string_view fileBytes, bool lenient) {
  ReadProblem read =
      readProblem(fileBytes, lenient ? ProblemReading::kMeant : ProblemReading::kStrict);
  return GradingProblem{std::move(read.model), std::move(read.warnings)};
}

GradeScheme gradeScheme(const ExplainOptions& options) {
  GradeScheme scheme;
  // The indices keep the order in which the options hold them. The cast checks nothing, so each
  // must already be a valid AnswerItemKind.
  for (unsigned index : options.items) scheme.items.push_back(static_cast<AnswerItemKind>(index));
  scheme.weights = options.points;
  return scheme;
}

AnswerGrade gradeInput(const GradingProblem& problem, std::string_view answerBytes,
                       const std::string& answerName, const std::string& problemName,
                       const ExplainOptions& options) {
  std::string text = displayText(decodeText(answerBytes));
  AnswerSheet answer = readAnswer(withoutByteOrderMark(text));
  // All checks run here whatever options.checks says; only the work budget comes from the options.
  GradeResult result =
      gradeAnswer(problem.model, answer, DesignOptions{kAllChecks, options.maxWork});
  GradedAnswer graded = gradedAnswer(problem.model, answer, result);
  const GradeScheme scheme = gradeScheme(options);
  // Must come before total and correct are read below, so that the verdict and the output both
  // reflect the teacher's scheme.
  applyScheme(graded, scheme);
  AnswerGrade grade;
  // Without the first test an answer with no items, 0 of 0, would pass as all right. 3 of 3 is
  // right, 2 of 3 is not.
  grade.allRight = graded.total > 0 && graded.correct == graded.total;
  // A summary line takes precedence over the format, and a format other than JSON is written as
  // text.
  if (options.summary) {
    grade.output = gradeSummaryLine(graded, answerName, scheme);
  } else if (options.format == ExplainFormat::kJson) {
    grade.output = gradeJson(graded, answerName, problemName);
  } else {
    grade.output = gradeText(graded, answerName, problemName);
  }
  return grade;
}

}  // namespace lossless
