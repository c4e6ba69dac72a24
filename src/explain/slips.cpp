// Placeholder: no warnings yet.
#include "explain/slips.hpp"

namespace lossless {

std::vector<Warning> findSlips(std::string_view) { return {}; }

}  // namespace lossless
