// Grading in memory: a problem file's bytes read once, then each answer file's bytes graded
// against it, in the format lossless-explain writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/explain_options.hpp"
#include "explain/grade_sentences.hpp"
#include "input/input_reader.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

struct GradingProblem {
  InputModel model;               // the strict reading, or the lenient one with lenient
  std::vector<Warning> warnings;  // probable slips, and a file without schemas or dependencies
};

// The problem as lossless-explain reads a file (readProblem): as meant when lenient is set,
// else byte for byte.
GradingProblem readGradingProblem(std::string_view fileBytes, bool lenient);

// The teacher's scheme of --items and --points.
GradeScheme gradeScheme(const ExplainOptions& options);

struct AnswerGrade {
  bool allRight = false;  // at least one item, and every item right
  std::string output;     // the grade as text, a JSON line, or a summary line
};

// Grades the answer (raw file bytes, decoded as a problem file is) against problem; the names
// are the files as given. The output is in options.format, or a summary line with
// options.summary. Throws std::bad_alloc when the work does not fit in memory.
AnswerGrade gradeInput(const GradingProblem& problem, std::string_view answerBytes,
                       const std::string& answerName, const std::string& problemName,
                       const ExplainOptions& options);

}  // namespace lossless
