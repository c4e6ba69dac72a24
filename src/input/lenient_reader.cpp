// Placeholder: the strict reading itself.
#include "input/lenient_reader.hpp"

#include "input/encoding.hpp"
#include "platform/text_file.hpp"

namespace lossless {

std::string lenientText(std::string_view fileBytes) { return displayText(decodeText(fileBytes)); }

}  // namespace lossless
