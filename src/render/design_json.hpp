// The design checks as JSON members of an explanation's object.
#pragma once

#include <cstddef>

#include "design/design_report.hpp"
#include "render/json_writer.hpp"

namespace lossless {

// Writes the members closure, coverSteps, coverStepsCount, keyHints, keys, keysComplete,
// keysCount, minimalCover, normalization,
// notPreserved, notPreservedComplete, outOfMemory, preserving, repair and
// schemaChecks, in that order, the keys of every object in them in name order
// too (but normalization's, which keep the order of its documentation, and a
// step's "step", which comes first); a member is null when it was not asked
// for, its check did not run or was not decided, and outOfMemory names the
// checks that ran out of memory. Names are the model's name strings, in the
// order the user typed them (NameOrder).
// normalization's "steps" lists the first maxSteps steps of the design, and its "stepsCount"
// counts them all.
void writeDesignMembers(JsonWriter& json, const InputModel& model, const DesignReport& report,
                        std::size_t maxSteps);

}  // namespace lossless
