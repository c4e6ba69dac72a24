// The two forms of an explanation: plain text, and one self-contained HTML page.
#pragma once

#include <string>

#include "explain/explanation.hpp"

namespace lossless {

struct RenderSettings {
  std::string inputName;  // shown as the page's subject
  std::size_t maxSteps = 200;
};

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);
std::string renderHtml(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings);

}  // namespace lossless
