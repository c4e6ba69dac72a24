// A grade written for the user: as text, as one JSON line, or as one tab-separated line of a
// summary; and a field of such a line.
#pragma once

#include <string>
#include <string_view>

#include "explain/grade_sentences.hpp"

namespace lossless {

// The answer's name, then a line per item (a check mark, a cross, or "?" when not decided,
// the item and the reason), then "N of M right"; LF line ends.
std::string gradeText(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName);

// {"file": answerName, "problem": problemName, "grade": {"items": [{"item", "correct",
// "reason"}], "correct": N, "total": M}} on one line, with its LF.
std::string gradeJson(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName);

// file, correct, total and the wrong items joined by ",", separated by tabs, with its LF.
std::string gradeSummaryLine(const GradedAnswer& grade, std::string_view answerName);
// The header line of the grades' summary, with its LF.
std::string_view gradeSummaryHeader();

// Text for a tab-separated field: tabs and line ends written \t, \n and \r; backslashes stay,
// since Windows paths are full of them.
std::string summaryField(std::string_view text);

}  // namespace lossless
