// The design checks told as document sections: preservation, keys, normal forms, minimal
// cover and repair, each with the closures that decide it.
#pragma once

#include <vector>

#include "design/design_report.hpp"
#include "explain/document.hpp"

namespace lossless {

// One section per check that ran, in the order preservation, keys, normal forms, cover,
// repair. Long lists are cut short with "... (N in all)".
std::vector<DocSection> designSections(const InputModel& model, const DesignReport& report);

}  // namespace lossless
