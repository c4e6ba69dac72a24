// The forms of an explanation: plain text, one self-contained HTML page, one
// JSON object, one LaTeX document; and the input format, which lossless reads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/design_report.hpp"
#include "explain/explanation.hpp"
#include "explain/reading_notes.hpp"
#include "render/json_writer.hpp"
#include "table/data_report.hpp"

namespace lossless {

struct RenderSettings {
  std::string inputName;  // shown as the page's subject
  std::size_t maxSteps = 200;
  ReadingNotes reading;
  bool chaseShown = true;  // the tableaux, the steps and the textbook test (--checks join)
  // One relation, no decomposition: the question is its keys and normal form, not a join.
  bool oneRelation = false;
  const DesignReport* design = nullptr;  // the design checks that ran, if any
  // JSON only, in place of design: the checks still running, waited for where they are
  // written, so that what comes before them is written meanwhile.
  std::function<const DesignReport*()> pendingDesign{};
  const DataReport* data = nullptr;  // the table of --data, if any
};

// The question the input poses, as the page and the LaTeX document head it: "Is the
// decomposition in hw.txt lossless?", or for one relation "What are the keys and the normal
// form of the relation in hw.txt?"; without the file's name when it is empty (typed in).
std::string documentHeadline(const RenderSettings& settings);

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
std::string renderHtml(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
// A standalone LaTeX document (article) that pdflatex from Debian's
// texlive-latex-base compiles: the same sections as the HTML page, tableaux as
// tabular with a and b subscripts and each step's changed cells boxed.
std::string renderLatex(const InputModel& model, const Explanation& explanation,
                        const RenderSettings& settings);
// One line of JSON (with its LF) for the verdict lossless (nothing: not decided
// within the work bound, written null); reads only the model, not a narrated chase.
std::string renderJson(const InputModel& model, std::optional<bool> lossless,
                       const RenderSettings& settings);
// The same line handed to sink piece by piece as it is made, never held whole.
void renderJson(const InputModel& model, std::optional<bool> lossless,
                const RenderSettings& settings, const TextSink& sink);

// The problem as an input file, in UTF-8 with LF line ends: each schema's names joined by ",",
// an empty line, each dependency as its names around "->". Read by lossless (or readInput), it
// gives the same schemas and dependency lines, name for name.
std::string renderInput(const InputModel& model);
// The designed decomposition as an input file: its schemas, an empty line, then the minimal
// cover it was made from, one right-hand name a line; for a design that was decided.
std::string renderDesignInput(const InputModel& model, const NormalizationResult& result);

}  // namespace lossless
