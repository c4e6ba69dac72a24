// The names of a profiler's file (--fds) that no schema holds: each becomes a name only
// dependencies use, which is often a typo or a column left out of the schemas.
#pragma once

#include <string>
#include <vector>

#include "input/input_reader.hpp"
#include "input/profile_reader.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

// A warning of kind profiled-name for each name of profiled that is not an attribute of
// model, at the line of fileName where it first stands; names are matched exactly.
std::vector<Warning> profiledNameWarnings(const ProfiledDependencies& profiled,
                                          const InputModel& model, const std::string& fileName);

}  // namespace lossless
