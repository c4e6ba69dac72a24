// Handouts as standalone LaTeX documents that pdflatex compiles with Debian's
// texlive-latex-base alone: a problem sheet (the schemas, the dependencies and the questions,
// nothing of the answer), a booklet of exercises, and a compact answer key. Every name goes
// through latexText, so long names break across lines and the text keeps to the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/answer_reader.hpp"
#include "input/input_reader.hpp"

namespace lossless {

// One exercise of a booklet or a key.
struct HandoutExercise {
  std::string title;  // "Exercise 3"
  const InputModel* problem = nullptr;
  // The key's answer; the booklet asks its items (every question when there is none).
  const AnswerSheet* answer = nullptr;
};

// The problem sheet of one problem: its schemas, its dependencies (multivalued ones too) and
// the questions its answer file answers. title heads it (a file name, say).
std::string problemSheetLatex(const InputModel& model, std::string_view title);

// Every exercise's problem sheet, one section each, in one document.
std::string exerciseBookletLatex(const std::vector<HandoutExercise>& exercises,
                                 std::string_view title);

// Every exercise's answer, one block each: the items as the answer file writes them.
std::string answerKeyLatex(const std::vector<HandoutExercise>& exercises, std::string_view title);

}  // namespace lossless
