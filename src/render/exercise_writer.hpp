// An exercise written out: its problem in the input format lossless reads, and an answer in
// the answer format (see input/answer_reader.hpp), each of which reads back to the same.
#pragma once

#include <string>
#include <string_view>

#include "input/answer_reader.hpp"
#include "input/input_reader.hpp"

namespace lossless {

// The schemas, one a line with names joined by ","; an empty line; the dependencies as
// "X->Y", then the multivalued ones as "X->>Y" (which the default reading reads as such). LF
// line ends.
std::string problemText(const InputModel& model);

// The items of the sheet, one a line ("keys: A,C; A,D"), after the comment, whose lines are
// written with "# " before them. LF line ends.
std::string answerText(const AnswerSheet& sheet, std::string_view comment);

}  // namespace lossless
