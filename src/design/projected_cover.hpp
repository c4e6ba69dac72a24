// A minimal cover of the dependencies that hold on one schema (its projection of F).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "design/closure.hpp"

namespace lossless {

// leftReduced holds every left-reduced X -> A that holds on a schema, over local ids: position
// i stands for names[i]. Dropping, in order, each one the rest give leaves a minimal cover of
// the projection (every one is already left-reduced), returned over the names' own ids.
// Nothing when the work bound is hit.
std::optional<DependencySet> projectedCover(const DependencySet& leftReduced,
                                            std::span<const NameId> names, WorkMeter& work);

}  // namespace lossless
