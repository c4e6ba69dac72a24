// The chase for tableaux of any number of rows, with a union-find of symbols
// per column.
#pragma once

#include "input/input_reader.hpp"

namespace lossless {

// The verdict of the chase for a problem of any size. Throws std::bad_alloc,
// before allocating it, when the tableau cannot fit in memory.
bool classChase(const InputModel& model);

}  // namespace lossless
