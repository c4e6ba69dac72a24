// Warnings about what a file holds rather than how it was typed: no schema, or no dependency.
// Either is rarely meant, and in a folder of submissions it marks an empty or broken file.
#pragma once

#include <vector>

#include "input/input_reader.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

// The kinds these warnings have, beside the kinds of slip.
inline constexpr std::string_view kEmptyKind = "empty";
inline constexpr std::string_view kNoDependenciesKind = "no-dependencies";

// An "empty" warning when the model has no schema, or a "no-dependencies" one when it has
// schemas but no dependency with a right-hand name; each is about the whole file, at line 1.
std::vector<Warning> contentWarnings(const InputModel& model);

}  // namespace lossless
