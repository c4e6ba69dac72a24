// A decomposition given as schemas, decided again: lossless, dependency preserving, each
// schema's normal form, and which schemas another one holds. A designed decomposition and a
// repair are checked by these; so can any other answer be.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "design/keys.hpp"
#include "design/normal_forms.hpp"
#include "design/preservation.hpp"

namespace lossless {

// The tableau of a decomposition decided again is chased only up to this many cells (rows x
// names) or the size of the file's own tableau, whichever is larger.
inline constexpr std::uint64_t kCheckedTableauCells = std::uint64_t{1} << 24;

// The problem with other schemas (and, for a preservation test, other dependencies); the names
// and R stay. Its dependencies are empty unless given.
DesignProblem withSchemas(const DesignProblem& problem, std::vector<AttributeSet> schemas,
                          const DependencySet* dependencies = nullptr);

// The model with the given schemas in place of its own and dependencies in place of F (a set
// equivalent to F); its names view model's text.
InputModel modelWithSchemas(const InputModel& model, std::span<const AttributeSet> schemas,
                            const DependencySet& dependencies);

// Lossless by the chase with the dependencies oracle is built on (equivalent to F). First, when
// the schemas together derive all of R from a schema whose closure holds R (the growth of the
// preservation test), that schema's row of the tableau fills up: lossless without building the
// tableau. That schema is keyHolder when known, else one of the last few that hold a key.
// Otherwise the tableau is chased, unless it is too large: then nothing, not decided.
std::optional<bool> losslessDecomposition(const InputModel& model, const DesignProblem& problem,
                                          std::span<const AttributeSet> schemas,
                                          ClosureOracle& oracle, WorkMeter& work,
                                          std::optional<std::size_t> keyHolder = std::nullopt);

// Whether schemas preserve cover, a set of dependencies over R (the preservation test on the
// cover itself: its lost dependencies are lostFromCover, in cover order).
PreservationResult decompositionPreservation(const DesignProblem& problem,
                                             std::span<const AttributeSet> schemas,
                                             const DependencySet& cover, std::uint64_t maxWork);

// Each schema's keys and normal form (oracle gives closures under F).
std::vector<SchemaForm> decompositionForms(const DesignProblem& problem,
                                           std::span<const AttributeSet> schemas,
                                           ClosureOracle& oracle, std::uint64_t maxWork);

// The first schema that holds a key of R (whose closure holds R), or nothing. keys, when given
// and complete, spare closures.
std::optional<std::size_t> schemaHoldingKey(const DesignProblem& problem,
                                            std::span<const AttributeSet> schemas,
                                            ClosureOracle& oracle, WorkMeter& work,
                                            const KeysResult* keys = nullptr);

// Which of the candidate schemas another one holds: a schema within another, or equal to an
// earlier one, is dropped; heldBy is a kept schema that holds it. Candidates before first are
// kept without a look (schemas given, beside which others are suggested). Cut short when work
// runs out.
struct HeldSchema {
  std::size_t schema = 0;
  std::size_t heldBy = 0;
};
struct HeldSchemas {
  std::vector<HeldSchema> dropped;  // in candidate order
  std::vector<std::size_t> kept;    // in candidate order
};
HeldSchemas heldSchemas(std::span<const AttributeSet> candidates, WorkMeter& work,
                        std::size_t first = 0);

}  // namespace lossless
