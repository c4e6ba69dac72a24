// Probable typing slips in an input file: what lossless reads, set beside
// what the lenient reading takes to be meant.
#pragma once

#include <string_view>
#include <vector>

#include "input/lenient_reader.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

// Every probable slip of the file (raw bytes), in line order: a warning
// wherever the lenient reading differs from readInput's. Clean input gives
// none. Linear in the size of the file.
std::vector<Warning> findSlips(std::string_view fileBytes);
std::vector<Warning> findSlips(const LenientReading& reading);

}  // namespace lossless
