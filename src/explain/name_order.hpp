// The order in which an explanation shows the names of a set: as the user typed them, not in
// column order (which --sort-columns changes).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/minimal_cover.hpp"

namespace lossless {

class NameOrder {
 public:
  explicit NameOrder(const InputModel& model);

  // The names of a set by their first appearance in the file: schemas, then dependencies.
  std::vector<NameId> typed(const AttributeSet& set) const;
  std::vector<NameId> typed(std::span<const NameId> ids) const;
  // The names in the order line lists them; names the line lacks follow, as typed.
  std::vector<NameId> like(std::span<const NameId> ids, NameList line) const;
  // A schema's distinct names in its line's order.
  std::vector<NameId> schema(std::size_t row) const;
  // The left side of a dependency of F (its place in designProblem's set) as its line has it,
  // or, with no such place, as typed.
  std::vector<NameId> lhs(std::span<const NameId> ids, std::optional<std::size_t> fromF) const;
  // The line of a dependency of F that a line gives (fromF below their number).
  FunctionalDependency lineOf(std::size_t fromF) const;
  // The left side of dependency d of a cover, as the line it came from has it.
  std::vector<NameId> coverLhs(const MinimalCover& cover, std::size_t d) const;
  // A left side found otherwise (on a schema, by a search): as the first dependency line with
  // the same left side has it, else in the order of fallback.
  std::vector<NameId> foundLhs(std::span<const NameId> ids, NameList fallback) const;

 private:
  const InputModel& model_;
  std::vector<std::uint32_t> rank_;     // per name, its place in the file
  bool ranksAreIds_ = true;             // the usual case: ids are already in typed order
  std::vector<std::size_t> lineStart_;  // per line, its first dependency of F
  std::size_t readCount_ = 0;           // the dependencies of F that lines give
  static constexpr std::uint32_t kNoLine = UINT32_MAX;
  bool placeFirstLine(std::uint64_t hash, std::uint32_t line) const;
  void growFirstLines() const;
  // A hash of the distinct names of a left side, with the first line whose left side has that
  // hash, by open addressing (kNoLine: an empty slot); made when first needed.
  mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> firstLine_;
  mutable bool indexed_ = false;
};

// The dependencies of a cover by their sides, so that a dependency found elsewhere (on a
// schema) that also stands in the cover is written as the cover writes it. Indexed when first
// asked.
class CoverIndex {
 public:
  CoverIndex(const NameOrder& order, const MinimalCover* cover) : order_(order), cover_(cover) {}

  // lhs (sorted) as the cover writes lhs -> rhs when it holds it, else as foundLhs.
  std::vector<NameId> lhs(std::span<const NameId> lhs, NameId rhs, NameList fallback) const;

 private:
  const NameOrder& order_;
  const MinimalCover* cover_;
  mutable std::unordered_map<std::string, std::uint32_t> places_;
  mutable bool indexed_ = false;
};

}  // namespace lossless
