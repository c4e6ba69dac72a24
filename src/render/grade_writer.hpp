// A grade written for the user: as text, as one JSON line, or as one tab-separated line of a
// summary; and a field of such a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "explain/grade_sentences.hpp"

namespace lossless {

// The answer's name, then a line per item (a check mark, a cross, or "?" when not decided,
// the item and the reason), then "N of M right"; LF line ends.
std::string gradeText(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName);

// {"file": answerName, "problem": problemName, "grade": {"items": [{"item", "correct",
// "reason"}], "correct": N, "total": M}} on one line, with its LF; an item not counted has
// "counted": false, and a scored grade "points" and "maxPoints".
std::string gradeJson(const GradedAnswer& grade, std::string_view answerName,
                      std::string_view problemName);

// The items that are columns of the summary: the scheme's, or every item.
std::vector<AnswerItemKind> summaryColumns(const GradeScheme& scheme);
// file, a column per item (1 right, 0 wrong, ? not decided, empty when not asked), the items
// right, the items counted, and the points (the items right without weights), separated by
// tabs, with its LF.
std::string gradeSummaryLine(const GradedAnswer& grade, std::string_view answerName,
                             const GradeScheme& scheme);
// The header line of the grades' summary, with its LF.
std::string gradeSummaryHeader(const GradeScheme& scheme);

// Text for a tab-separated field: tabs and line ends written \t, \n and \r, other characters
// that cannot be seen escaped as visibleText does; backslashes stay, since Windows paths are
// full of them.
std::string summaryField(std::string_view text);

}  // namespace lossless
