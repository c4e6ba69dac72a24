// The text of the report: an echo of the input as read, then the verdict.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "input/input_reader.hpp"

namespace lossless {

inline constexpr std::string_view kLosslessWord = "vesztes\xE9gmentes";
inline constexpr std::string_view kLossyWord = "nem vesztes\xE9gmentes";

// The echo, with LF line ends: each schema's names joined by ",", an empty
// line, each dependency as lhs names, "->", rhs names. Each name is placed by
// looking only at the last byte so far: a schema or lhs name follows a ","
// unless the text is empty or ends a line; an rhs name follows a "," unless
// the text ends in ">". So empty names and names ending in ">" give exactly
// these bytes, which need not read back as the same input.
std::string describeInput(const InputModel& model);

// The same bytes given to write in pieces, so the whole echo is never held: the part the
// text holds as it stands (model.echoBytes) in one piece, the rest in pieces of about 64 KiB.
void writeEcho(const InputModel& model, const std::function<void(std::string_view)>& write);

// The whole report: the echo, a line end, the verdict word (no line end).
std::string reportText(const InputModel& model, bool lossless);

}  // namespace lossless
