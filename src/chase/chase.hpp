// The decision procedure the tool uses.
#pragma once

#include "input/input_reader.hpp"

namespace lossless {

// True when the decomposition is lossless under the dependencies: when the
// chase of its tableau reaches a row that is distinguished in every attribute
// column. Throws std::bad_alloc when the problem cannot fit in memory.
bool chase(const InputModel& model);

}  // namespace lossless
