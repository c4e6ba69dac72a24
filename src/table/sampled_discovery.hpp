// Dependency discovery for tables of few columns, by sampling and validation: the agree sets of
// sampled pairs of rows (the columns on which both agree) rule dependencies out; the minimal
// left sides they leave are validated on all the rows, and a pair that breaks one gives a new
// agree set, until every candidate left holds. Exact: a candidate that holds is minimal, since
// real pairs rule out each smaller side, and every minimal dependency ends up a candidate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/dependency_discovery.hpp"
#include "table/table.hpp"

namespace lossless {

// The most columns the search takes: it holds a bit per column set.
inline constexpr std::size_t kSampledMaxColumns = 20;

// What discoverDependencies gives, for a table of at most kSampledMaxColumns columns. When the
// bound is hit, the dependencies validated so far are given, and completeUpTo is the size below
// which no candidate is left to validate.
DiscoveredDependencies discoverBySampling(const Table& table, std::uint64_t maxWork);

}  // namespace lossless
