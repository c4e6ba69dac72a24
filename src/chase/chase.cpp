// The decision procedure the tool uses: the engine that suits the tableau.
#include "chase/chase.hpp"

#include "chase/class_chase.hpp"
#include "chase/mask_chase.hpp"

namespace lossless {

bool chase(const InputModel& model) {
  if (model.rowCount == 0) return false;
  // A single schema holds every attribute.
  if (model.rowCount == 1) return true;
  if (model.rowCount <= kMaskChaseMaxRows) return maskChase(model);
  return classChase(model);
}

}  // namespace lossless
