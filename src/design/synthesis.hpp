// A decomposition of R into third normal form by synthesis from a minimal cover.
#pragma once

#include <optional>
#include <vector>

#include "design/decomposition_checks.hpp"

namespace lossless {

// The dependencies of the cover that share one left side, and the schema they give.
struct SynthesisGroup {
  std::vector<std::uint32_t> dependencies;  // places in the cover, in cover order
  AttributeSet schema;                      // the left side and every right-hand name
};

struct SynthesisResult {
  bool decided = false;                  // false: the work bound was hit; nothing below is final
  std::vector<SynthesisGroup> groups;    // by first appearance of their left side in the cover
  std::optional<std::size_t> keyHolder;  // the first group whose schema holds a key of R
  std::optional<AttributeSet> addedKey;  // a key of R, added when no group holds one
  // The groups' schemas, then the key's when added; those another holds are dropped.
  std::vector<AttributeSet> candidates;
  HeldSchemas held;
  std::vector<AttributeSet> schemas;  // the design: the candidates kept, in order
  std::size_t keySchema = 0;          // a schema of the design that holds a key of R
};

// Bernstein's synthesis: one schema per left side of the cover, holding it and all its
// right-hand names; a schema for a key of R when none holds one (the smallest of keys, R's);
// schemas that another holds dropped. With a minimal cover of the dependencies that
// hold on R, the result is lossless, dependency preserving, and every schema is in 3NF.
// oracle gives closures under F.
SynthesisResult synthesizeThirdNormalForm(const DesignProblem& problem, const DependencySet& cover,
                                          ClosureOracle& oracle, const KeysResult& keys,
                                          WorkMeter& work);

}  // namespace lossless
