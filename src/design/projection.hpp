// A schema's view of F: closures of subsets of the schema, cut back to the schema.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "design/closure_oracle.hpp"

namespace lossless {

// The next level of a level-wise search over a schema's positions: each set of open (sets of
// one size) grown by a position above its highest, kept when every subset one smaller is open.
// Stops, with what it has, when work runs out; a unit per set tried.
std::vector<std::uint64_t> nextLevel(const std::vector<std::uint64_t>& open, unsigned width,
                                     WorkMeter& work);

// Schemas of at most this many distinct names are searched as bit masks.
inline constexpr std::size_t kMaskNames = 64;

// The projection onto one schema Ri: c(X) = X+ & Ri for X within Ri. Subsets of a schema of
// at most kMaskNames names are bit masks over its names in id order, and their closures are
// remembered. The schema is not copied: it must outlive the projection.
class SchemaProjection {
 public:
  explicit SchemaProjection(const AttributeSet& schema);

  const std::vector<NameId>& names() const { return names_; }
  bool masked() const { return names_.size() <= kMaskNames; }
  std::uint64_t full() const { return full_; }

  std::uint64_t maskOf(const AttributeSet& set) const;
  AttributeSet setOf(std::uint64_t mask, std::size_t nameCount) const;
  // c(X) for a mask X (only when masked()).
  std::uint64_t closure(std::uint64_t mask, ClosureOracle& oracle, WorkMeter& work);
  // c(X) for any X within the schema.
  AttributeSet closure(const AttributeSet& x, ClosureOracle& oracle, WorkMeter& work);

 private:
  const AttributeSet& schema_;  // a schema of the problem, which outlives the projection
  std::vector<NameId> names_;
  std::uint64_t full_ = 0;
  std::unordered_map<std::uint64_t, std::uint64_t> remembered_;
};

}  // namespace lossless
