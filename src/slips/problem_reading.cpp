// A problem file read as the explanation reads it.
#include "slips/problem_reading.hpp"

#include "input/encoding.hpp"
#include "input/lenient_reader.hpp"
#include "platform/text_file.hpp"
#include "slips/content_warnings.hpp"
#include "slips/slips.hpp"

namespace lossless {

// The lenient reading is made in both modes, since the slips are what it finds to differ from the
// strict one; reading decides only which text becomes the model and whether the slips are thinned
// to one a line.
ReadProblem readProblem(std::string_view fileBytes, ProblemReading reading) {
  ReadProblem problem;
  LenientReading lenient = readLeniently(fileBytes);
  problem.warnings = findSlips(lenient);
  if (reading == ProblemReading::kMeant) {
    problem.warnings = oneWarningPerLine(std::move(problem.warnings));
    ArrowReading arrows =
        lenient.hasMultivalued() ? ArrowReading::kMultivalued : ArrowReading::kFunctional;
    problem.model = readInput(lenientText(lenient), arrows);
  } else {
    problem.model = readInput(displayText(decodeText(fileBytes)));
  }
  std::vector<Warning> content = contentWarnings(problem.model);
  // Put in front after the thinning, so oneWarningPerLine never drops a content warning.
  problem.warnings.insert(problem.warnings.begin(), content.begin(), content.end());
  return problem;
}

}  // namespace lossless
