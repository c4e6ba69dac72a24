// The chase for tableaux of at most 64 rows, with each cell a bit set of rows.
#pragma once

#include "input/input_reader.hpp"

namespace lossless {

inline constexpr std::uint32_t kMaskChaseMaxRows = 64;

// The verdict of the chase for a problem of 2 to kMaskChaseMaxRows rows.
bool maskChase(const InputModel& model);

}  // namespace lossless
