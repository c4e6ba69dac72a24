// The chase for tableaux of at most 64 rows, with each cell a bit set of rows.
#pragma once

#include "input/input_reader.hpp"

namespace lossless {

inline constexpr std::uint32_t kMaskChaseMaxRows = 64;

// The verdict of the chase for a problem of 2 to kMaskChaseMaxRows rows.
bool maskChase(const InputModel& model);
// The same with the chase's clock starting again after lastTick (at least 2) rather than
// after 2^32 - 1 ticks, so that tests reach that path.
bool maskChase(const InputModel& model, std::uint32_t lastTick);

}  // namespace lossless
