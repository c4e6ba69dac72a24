// Every chase engine with the row counts it takes, so the chase tests can hold
// each of them to the same verdicts.
#pragma once

#include <cstdint>

#include "chase/chase.hpp"
#include "chase/class_chase.hpp"
#include "chase/mask_chase.hpp"
#include "chase/reference_chase.hpp"

namespace lossless::test {

struct Engine {
  const char* name;
  bool (*decide)(const InputModel&);
  std::uint32_t minRows;
  std::uint32_t maxRows;

  bool takes(const InputModel& model) const {
    return minRows <= model.rowCount && model.rowCount <= maxRows;
  }
};

inline constexpr Engine kEngines[] = {
    {"reference", referenceChase, 0, UINT32_MAX},
    {"tool", chase, 0, UINT32_MAX},
    {"mask", maskChase, 2, kMaskChaseMaxRows},
    // Its clock starting again every few dependencies applied.
    {"mask, clock restarting", [](const InputModel& model) { return maskChase(model, 3); }, 2,
     kMaskChaseMaxRows},
    {"class", classChase, 0, UINT32_MAX},
};

}  // namespace lossless::test
