// The join on the rows: values as codes, a hash index per schema on the columns it shares with
// the schemas joined before it, and the join walked tuple by tuple (never held whole).
#include "table/row_join.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace lossless {

namespace {

// Cell codes in which equal values, and equal missing values, have equal codes.
class Codes {
 public:
  explicit Codes(const Table& table) : table_(table) {}

  std::uint32_t at(std::size_t row, std::size_t column) const {
    std::uint32_t cell = table_.cell(row, column);
    if (cell != Table::kMissingValue) return cell;
    const auto distinct = static_cast<std::uint32_t>(table_.columns[column].values.size());
    return table_.nullEqual ? distinct : distinct + 1 + static_cast<std::uint32_t>(row);
  }

  void appendKey(std::string& key, std::uint32_t code) const {
    for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<char>(code >> shift));
  }

  std::string rowKey(std::size_t row, const std::vector<std::uint32_t>& columns) const {
    std::string key;
    for (std::uint32_t column : columns) appendKey(key, at(row, column));
    return key;
  }

 private:
  const Table& table_;
};

std::vector<std::uint32_t> allColumns(const Table& table) {
  std::vector<std::uint32_t> columns(table.columnCount());
  for (std::uint32_t c = 0; c < columns.size(); ++c) columns[c] = c;
  return columns;
}

// One schema in the join's order: its projection rows (a table row standing for each), grouped
// by the columns shared with the schemas before it.
struct JoinStep {
  std::size_t schema = 0;
  std::vector<std::uint32_t> shared;
  std::vector<std::uint32_t> added;  // its columns not bound before it
  std::unordered_map<std::string, std::vector<std::uint32_t>> rowsBy;
};

std::vector<BrokenDependency> brokenDependencies(const Table& table, const Codes& codes,
                                                 const std::vector<ColumnDependency>& given,
                                                 std::uint64_t& work) {
  std::vector<BrokenDependency> broken;
  for (const ColumnDependency& dependency : given) {
    if (broken.size() >= kJoinExamples) break;
    std::unordered_map<std::string, std::size_t> firstRow;
    for (std::size_t row = 0; row < table.rowCount; ++row) {
      auto [it, added] = firstRow.try_emplace(codes.rowKey(row, dependency.lhs), row);
      work += dependency.lhs.size() + 1;
      if (added || codes.rowKey(row, dependency.rhs) == codes.rowKey(it->second, dependency.rhs)) {
        continue;
      }
      broken.push_back({dependency.text, table.rowLines[it->second], table.rowLines[row]});
      break;
    }
  }
  return broken;
}

}  // namespace

std::size_t distinctRowCount(const Table& table) {
  Codes codes(table);
  const std::vector<std::uint32_t> columns = allColumns(table);
  std::unordered_set<std::string> rows;
  for (std::size_t row = 0; row < table.rowCount; ++row) rows.insert(codes.rowKey(row, columns));
  return rows.size();
}

JoinOnRows joinOnRows(const Table& table, const std::vector<std::vector<std::uint32_t>>& schemas,
                      const std::vector<ColumnDependency>& given, std::uint64_t maxWork) {
  JoinOnRows result;
  for (const std::vector<std::uint32_t>& schema : schemas) {
    std::vector<std::string> names;
    for (std::uint32_t column : schema) names.push_back(table.columns[column].name);
    result.schemas.push_back(std::move(names));
  }
  Codes codes(table);
  std::uint64_t work = 0;
  result.broken = brokenDependencies(table, codes, given, work);
  const std::vector<std::uint32_t> columns = allColumns(table);
  std::unordered_set<std::string> rows;
  for (std::size_t row = 0; row < table.rowCount; ++row) rows.insert(codes.rowKey(row, columns));
  work += table.rowCount * columns.size();

  // The order: each next schema the one sharing the most columns with those before it.
  std::vector<JoinStep> steps;
  std::vector<bool> bound(table.columnCount(), false), used(schemas.size(), false);
  for (std::size_t k = 0; k < schemas.size(); ++k) {
    std::size_t best = schemas.size();
    std::size_t bestShared = 0;
    for (std::size_t s = 0; s < schemas.size(); ++s) {
      if (used[s]) continue;
      std::size_t shared = 0;
      for (std::uint32_t column : schemas[s]) shared += bound[column] ? 1u : 0u;
      if (best == schemas.size() || shared > bestShared) {
        best = s;
        bestShared = shared;
      }
    }
    used[best] = true;
    JoinStep step;
    step.schema = best;
    for (std::uint32_t column : schemas[best]) {
      std::vector<std::uint32_t>& side = bound[column] ? step.shared : step.added;
      if (std::find(side.begin(), side.end(), column) == side.end()) side.push_back(column);
    }
    for (std::uint32_t column : step.added) bound[column] = true;
    // The distinct projections, each grouped under its shared values.
    std::unordered_set<std::string> seen;
    for (std::uint32_t row = 0; row < table.rowCount; ++row) {
      if (!seen.insert(codes.rowKey(row, schemas[best])).second) continue;
      step.rowsBy[codes.rowKey(row, step.shared)].push_back(row);
    }
    work += table.rowCount * (schemas[best].size() + 1);
    steps.push_back(std::move(step));
  }

  // The join tuple by tuple: at each step, the projection rows that agree with the tuple so
  // far. chosen[k] is the index of the row taken at step k within its group.
  std::vector<std::uint32_t> tuple(table.columnCount(), 0);
  std::vector<const std::vector<std::uint32_t>*> groups(steps.size(), nullptr);
  std::vector<std::size_t> chosen(steps.size(), 0);
  std::string key;
  auto groupAt = [&](std::size_t k) -> const std::vector<std::uint32_t>* {
    key.clear();
    for (std::uint32_t column : steps[k].shared) codes.appendKey(key, tuple[column]);
    auto it = steps[k].rowsBy.find(key);
    return it == steps[k].rowsBy.end() ? nullptr : &it->second;
  };
  if (table.rowCount == 0 || steps.empty()) return result;
  std::size_t k = 0;
  groups[0] = groupAt(0);
  chosen[0] = 0;
  while (true) {
    if (++work > maxWork) {
      result.decided = false;
      break;
    }
    if (groups[k] == nullptr || chosen[k] >= groups[k]->size()) {
      if (k == 0) break;
      ++chosen[--k];
      continue;
    }
    const std::uint32_t row = (*groups[k])[chosen[k]];
    for (std::uint32_t column : steps[k].added) tuple[column] = codes.at(row, column);
    if (k + 1 < steps.size()) {
      ++k;
      groups[k] = groupAt(k);
      chosen[k] = 0;
      continue;
    }
    ++result.joinRows;
    key.clear();
    for (std::uint32_t code : tuple) codes.appendKey(key, code);
    if (rows.count(key) == 0) {
      ++result.spuriousRows;
      if (result.examples.size() < kJoinExamples) {
        SpuriousRow example;
        example.sourceLines.resize(schemas.size());
        for (std::size_t s = 0; s < steps.size(); ++s) {
          example.sourceLines[steps[s].schema] = table.rowLines[(*groups[s])[chosen[s]]];
        }
        // The values from the rows the tuple's columns came from.
        example.values.resize(table.columnCount());
        for (std::size_t s = 0; s < steps.size(); ++s) {
          const std::uint32_t from = (*groups[s])[chosen[s]];
          for (std::uint32_t column : steps[s].added) {
            if (!table.missing(from, column))
              example.values[column] = std::string(table.value(from, column));
          }
        }
        result.examples.push_back(std::move(example));
      }
    }
    ++chosen[k];
  }
  return result;
}

}  // namespace lossless
