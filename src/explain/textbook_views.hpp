// What a textbook shows beside the chase's verdict: the counterexample's
// projections on the schemas, and for two schemas the test R1∩R2 → R1−R2 or
// R1∩R2 → R2−R1 (R1∩R2 ↠ R1−R2 with multivalued dependencies).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chase/tableau.hpp"

namespace lossless {

// One schema's projection of a relation instance: its distinct names in line
// order, and the distinct rows of those columns with the instance row each
// first came from.
struct Projection {
  std::vector<NameId> columns;
  Tableau rows;
  std::vector<std::size_t> sourceRows;
};
std::vector<Projection> schemaProjections(const InputModel& model, const Tableau& instance);

// a1 ... an: the tuple the join of the projections holds and a lossy instance lacks.
std::vector<TableauCell> joinedTuple(std::uint32_t columnCount);
// The captions of the projections and of the joined tuple.
std::string projectionsCaption();
std::string joinedTupleCaption();

struct TwoSchemaTest {
  std::vector<NameId> common;      // R1∩R2
  std::vector<NameId> closure;     // (R1∩R2)⁺ over every name, dependency-only ones too
  std::vector<NameId> firstOnly;   // R1−R2
  std::vector<NameId> secondOnly;  // R2−R1
  bool holdsFirstOnly = false;     // (R1∩R2)⁺ holds R1−R2
  bool holdsSecondOnly = false;
  // With multivalued dependencies the test is R1∩R2 ->> R1−R2, by the dependency basis of
  // R1∩R2: it holds on R1 ∪ R2 exactly when no block meets both R1−R2 and R2−R1.
  bool multivalued = false;
  std::vector<std::vector<NameId>> basis;  // the blocks, in order of their lowest name
  std::vector<NameId> mixedBlock;          // the first block meeting both, if any
  bool lossless() const {
    return multivalued ? mixedBlock.empty() : holdsFirstOnly || holdsSecondOnly;
  }
};
// The test, for a problem of exactly two schemas; nothing otherwise. Name lists
// are in column order.
std::optional<TwoSchemaTest> twoSchemaTest(const InputModel& model);

// The test told in sentences, names through nameText.
std::vector<std::string> twoSchemaSentences(const InputModel& model, const TwoSchemaTest& test);

}  // namespace lossless
