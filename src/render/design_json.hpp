// The design checks as JSON members of an explanation's object.
#pragma once

#include "design/design_report.hpp"
#include "render/json_writer.hpp"

namespace lossless {

// Writes the members keys, keysComplete, minimalCover, notPreserved,
// notPreservedComplete, outOfMemory, preserving, repair and schemaChecks, in
// that order, the keys of every object in them in name order too; a member is
// null when its check did not run or was not decided, and outOfMemory names the
// checks that ran out of memory. Names are the model's name strings.
void writeDesignMembers(JsonWriter& json, const InputModel& model, const DesignReport& report);

}  // namespace lossless
