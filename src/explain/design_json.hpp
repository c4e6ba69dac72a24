// The design checks as JSON members of an explanation's object.
#pragma once

#include <nlohmann/json.hpp>

#include "design/design_report.hpp"

namespace lossless {

// An object with the members preserving, notPreserved, keys, keysComplete, minimalCover,
// schemaChecks and repair; a member is null when its check did not run or was not decided.
// Names are the model's name strings.
nlohmann::json designJson(const InputModel& model, const DesignReport& report);

}  // namespace lossless
