// The three forms of an explanation: plain text, one self-contained HTML page,
// and one JSON object.
#pragma once

#include <optional>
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
  const DesignReport* design = nullptr;  // the design checks that ran, if any
};

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
std::string renderHtml(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
// One line of JSON (with its LF) for the verdict lossless (nothing: not decided
// within the work bound, written null); reads only the model, not a narrated chase.
std::string renderJson(const InputModel& model, std::optional<bool> lossless,
                       const RenderSettings& settings);

}  // namespace lossless
