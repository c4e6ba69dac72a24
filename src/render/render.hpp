// The forms of an explanation: plain text, one self-contained HTML page, one
// JSON object, and one LaTeX document.
#pragma once

#include <string>
#include <vector>

#include "design/design_report.hpp"
#include "explain/explanation.hpp"
#include "explain/reading_notes.hpp"

namespace lossless {

struct RenderSettings {
  std::string inputName;  // shown as the page's subject
  std::size_t maxSteps = 200;
  ReadingNotes reading;
  bool chaseShown = true;  // the tableaux, the steps and the textbook test (--checks join)
  const DesignReport* design = nullptr;  // the design checks that ran, if any
};

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
std::string renderHtml(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
// A standalone LaTeX document (article) that pdflatex from Debian's
// texlive-latex-base compiles: the same sections as the HTML page, tableaux as
// tabular with a and b subscripts and each step's changed cells boxed.
std::string renderLatex(const InputModel& model, const Explanation& explanation,
                        const RenderSettings& settings);
// One line of JSON (with its LF) for the verdict lossless; reads only the
// model, not a narrated chase.
std::string renderJson(const InputModel& model, bool lossless, const RenderSettings& settings);

}  // namespace lossless
