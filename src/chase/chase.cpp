// The decision procedure the tool uses.
#include "chase/chase.hpp"

#include "chase/reference_chase.hpp"

namespace lossless {

bool chase(const InputModel& model) { return referenceChase(model); }

}  // namespace lossless
