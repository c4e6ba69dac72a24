// The table of --data told as document sections: "The data" (its size, the choice about missing
// values, the dependencies found and how far the search got) and "The join on the rows" (the
// counts, the first spurious rows, and how they relate to the chase's verdict).
#pragma once

#include <optional>
#include <vector>

#include "explain/document.hpp"
#include "table/data_report.hpp"

namespace lossless {

// lossless: the chase's verdict; nothing when it was not decided.
std::vector<DocSection> dataSections(const DataReport& data, std::optional<bool> lossless);

}  // namespace lossless
