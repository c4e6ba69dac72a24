// Remarks on an input that a user may not have meant: names only dependencies
// use, empty names, lines without "->", repeated schemas, ignored lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/input_reader.hpp"

namespace lossless {

// What the decoded text says beyond the model: whether each dependency line
// had an arrow, and how many lines follow the empty line that ends the
// dependencies (which the reader ignores). With multivalued, the lines of
// multivalued dependencies ("->>") are left out, as the model keeps them apart.
struct InputLayout {
  std::vector<bool> dependencyHasArrow;
  std::size_t ignoredLines = 0;
};
InputLayout inputLayout(std::string_view decodedText, bool multivalued = false);

// One sentence per remark, in a fixed order; empty when there is nothing to say.
std::vector<std::string> problemNotes(const InputModel& model);

}  // namespace lossless
