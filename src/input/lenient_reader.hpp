// Placeholder: the file read by the conventions people type (replaced by the real module).
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// The file as UTF-8 text in the strict form readInput reads.
std::string lenientText(std::string_view fileBytes);

}  // namespace lossless
