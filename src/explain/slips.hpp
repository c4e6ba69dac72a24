// Probable typing slips in an input file: what lossless reads, set beside
// what the lenient reading takes to be meant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/lenient_reader.hpp"

namespace lossless {

// One probable slip.
struct Warning {
  std::size_t line;  // 1-based line of the file, as an editor shows it
  std::string kind;  // space, separator, letters, arrow, brackets, case, blank-line, comment,
                     // section, line-ends, encoding, whole-relation
  std::string text;  // UTF-8: what was read, and what was probably meant; names through displayName
};

// At most this many warnings of one kind; one more says how many lines were left out.
inline constexpr std::size_t kWarningsOfAKind = 10;

// Every probable slip of the file (raw bytes), in line order: a warning
// wherever the lenient reading differs from readInput's. Clean input gives
// none. Linear in the size of the file.
std::vector<Warning> findSlips(std::string_view fileBytes);
std::vector<Warning> findSlips(const LenientReading& reading);

}  // namespace lossless
