// lossless-explain --grade PROBLEM ANSWER...: each answer graded against the problem.
#pragma once

#include "cli/explain_options.hpp"

namespace lossless {

// Grades every answer (options.inputs) against the problem file options.grade, writing the
// grades on standard output. Without --status: 0, or 1 when a file could not be read. With
// --status: 0 when every item of every answer is right, 1 when one is not, 2 on an error.
int runGrade(const ExplainOptions& options);

}  // namespace lossless
