// The design checks told as document sections: preservation, keys, normal forms, minimal
// cover and repair, each with the closures that decide it; a designed decomposition step by
// step; a closure step by step.
#pragma once

#include <string>
#include <vector>

#include "design/design_report.hpp"
#include "explain/document.hpp"

namespace lossless {

// One section per check that ran, in the order closure, preservation, keys, normal forms,
// cover, repair, design. Names are shown as typed (NameOrder). Long lists are cut short with
// "... (N in all)".
std::vector<DocSection> designSections(const InputModel& model, const DesignReport& report);

// One relation's answer in a line, "Keys: {A,D} \u00B7 normal form: 1NF", from the normal forms
// of its one schema; empty when they were not checked.
std::string relationAnswer(const InputModel& model, const DesignReport& report);

}  // namespace lossless
