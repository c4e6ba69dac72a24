// lossless-explain --generate N --seed S --out DIR: exercises with their answers, as files.
#pragma once

#include <cstdint>
#include <string>

#include "cli/explain_options.hpp"

namespace lossless {

// Writes exercise-K.txt and exercise-K.answer.txt for K = 1 to options.generate into
// options.out, which is created when missing. 0 when every file was written, 1 otherwise.
int runGenerate(const ExplainOptions& options);

// The answer file's first lines: what it answers, and that every item is right.
std::string exerciseComment(std::uint64_t seed, std::size_t number);

}  // namespace lossless
