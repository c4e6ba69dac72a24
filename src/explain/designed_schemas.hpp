// The names of each designed schema in the order an explanation shows them, the same in every
// output form.
#pragma once

#include <vector>

#include "design/design_report.hpp"
#include "explain/name_order.hpp"

namespace lossless {

// A 3NF group's schema as its dependencies read: the left side as its line has it, then the
// right-hand names in cover order; any other designed schema (a key, a BCNF part) as typed.
std::vector<std::vector<NameId>> designedSchemaNames(const NormalizationResult& result,
                                                     const NameOrder& order);
// The names of the repair's schema i for a lost dependency X -> A: X as its line has it, then
// A; as typed when the report has no cover.
std::vector<NameId> repairSchemaNames(const DesignReport& report, const NameOrder& order,
                                      std::size_t i);
// The names of candidate i of a synthesis (a group's schema, or the key's), as above.
std::vector<NameId> candidateNames(const NormalizationResult& result, const NameOrder& order,
                                   std::size_t i);

}  // namespace lossless
