// A problem file read as lossless-explain explains it: as probably meant, by default, or byte
// for byte as lossless reads it; with the warnings that go with that reading.
#pragma once

#include <string_view>
#include <vector>

#include "input/input_reader.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

enum class ProblemReading {
  kMeant,   // by the conventions people type: the lenient reading, the default
  kStrict,  // byte for byte, as lossless reads it (--strict)
};

struct ReadProblem {
  InputModel model;
  // The file without schemas or dependencies, then the probable slips in line order: every
  // one with kStrict, at most one a line with kMeant (oneWarningPerLine).
  std::vector<Warning> warnings;
};

// The file's raw bytes decoded (UTF-8, else Windows-1250) and read as reading says; the meant
// reading's multivalued dependencies ("->>") are read as such.
ReadProblem readProblem(std::string_view fileBytes,
                        ProblemReading reading = ProblemReading::kMeant);

}  // namespace lossless
