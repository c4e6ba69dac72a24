// The chase with multivalued dependencies as well as functional ones. A multivalued
// dependency adds rows, which may multiply, so the work is bounded: past its bound the chase
// decides nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chase/reference_chase.hpp"

namespace lossless {

// One row added by a multivalued dependency X ->> Y: rows first and second agree on X, and the
// new row takes X and Y from first and every other column from second.
struct RowStep {
  std::size_t pass = 0;        // 1-based
  std::size_t dependency = 0;  // 0-based index into the multivalued dependencies
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::uint32_t row = 0;  // the added row's index
};

// Work: one unit per cell compared, hashed or copied, and this many more per cell of each row
// held, for its memory (four bytes a cell, and its share of the index of rows): so the bound
// also bounds the memory.
inline constexpr std::uint64_t kAddedCellWork = 16;

// How the chase ended.
enum class ChaseEnd {
  kDistinguishedRow,  // a row is distinguished in every attribute column: lossless
  kFixpoint,          // a pass changed nothing: lossy
  kWorkBound,         // the work passed the bound: not decided
};

class MultivaluedChase {
 public:
  // maxWork 0 means no bound.
  MultivaluedChase(const InputModel& model, std::uint64_t maxWork);

  // Pass after pass: each functional dependency and each of its right-hand names in input
  // order, merging symbols exactly as the reference chase does; then each multivalued
  // dependency in input order, adding every missing row. Stops as soon as a row is
  // distinguished in every attribute column, when a pass changes nothing, or past the work
  // bound. The verdict, or nothing past the bound.
  std::optional<bool> chase();

  ChaseEnd end() const { return end_; }
  std::uint32_t rowCount() const { return rows_; }
  TableauCell cell(std::uint32_t row, NameId column) const;
  // The tableau as it stands, added rows after the schemas' rows.
  Tableau tableau() const;
  // The first row distinguished in every attribute column, kNotFound when there is none.
  std::uint32_t witnessRow() const { return witness_; }
  std::uint64_t workUsed() const { return work_; }

  // Called for each merge that changes a column (before its cells change, so that cell()
  // still gives the symbols it replaces), each added row (once it stands), and after each
  // pass with whether it changed anything; for explanations.
  std::function<void(const ChaseStep&)> onStep;
  std::function<void(const RowStep&)> onRow;
  std::function<void(std::size_t pass, bool changed)> onPass;

 private:
  struct Side {
    std::vector<NameId> lhs;   // ascending, each once
    std::vector<NameId> rhs;   // without the left-hand columns, each once
    std::vector<NameId> rest;  // multivalued: every other column
  };
  std::uint32_t* rowAt(std::uint32_t row) {
    return blocks_[row >> blockShift_].get() + std::size_t{row & blockMask_} * columns_;
  }
  const std::uint32_t* rowAt(std::uint32_t row) const {
    return blocks_[row >> blockShift_].get() + std::size_t{row & blockMask_} * columns_;
  }
  // Makes room for row (the next one).
  void reserveRow(std::uint32_t row);
  bool spend(std::uint64_t units);
  bool distinguished(std::uint32_t row) const;
  bool noteWitness(std::uint32_t row);
  // For each of rows (ascending), the number of the group of rows that agree with it on
  // columns, groups numbered in order of their first row; firsts gets each group's first row.
  std::vector<std::uint32_t> groupNumbers(const RowList& rows, const std::vector<NameId>& columns,
                                          RowList& firsts);
  // The groups of two or more rows that agree on columns, each ascending, by their first row.
  std::vector<RowList> agreeingRows(const std::vector<NameId>& columns);
  bool applyFunctional(std::size_t pass, std::size_t index, bool& changed);
  bool applyMultivalued(std::size_t pass, std::size_t index, bool& changed);
  bool merge(const RowList& group, NameId column, std::size_t pass, std::size_t index,
             bool& changed);
  bool addRow(std::uint32_t first, std::uint32_t second, const Side& side, std::size_t pass,
              std::size_t index, bool& changed);
  void rebuildIndex();

  const InputModel& model_;
  std::uint64_t limit_;
  std::uint64_t work_ = 0;
  std::uint32_t columns_;
  std::uint32_t rows_;
  // Row by row in blocks of 2^blockShift_ rows, so that growing never copies the rows nor
  // holds them twice; 0 is the column's distinguished symbol, r + 1 the symbol made for row r.
  std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
  std::uint32_t blockShift_ = 0;
  std::uint32_t blockMask_ = 0;
  std::vector<Side> functional_;
  std::vector<Side> multivalued_;
  std::uint32_t witness_ = kNotFound;
  ChaseEnd end_ = ChaseEnd::kFixpoint;
  // The rows by their cells, for finding a row before adding it; rebuilt after a merge.
  std::vector<std::uint32_t> index_;  // open addressing: row + 1, 0 free
  bool indexStale_ = true;
  std::vector<std::uint32_t> stamp_;  // per symbol, for merges
  std::uint32_t stampNow_ = 0;
};

// The verdict of the chase with every dependency of model, or nothing past maxWork (0: no
// bound).
std::optional<bool> multivaluedChase(const InputModel& model, std::uint64_t maxWork);

// The verdict for any model: the tool's own chase when it has no multivalued dependency (always
// decided), otherwise multivaluedChase.
std::optional<bool> decideChase(const InputModel& model, std::uint64_t maxWork);

}  // namespace lossless
