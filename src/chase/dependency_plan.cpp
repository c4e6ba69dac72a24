// The dependencies and schemas of a problem as column numbers.
#include "chase/dependency_plan.hpp"

#include <algorithm>

namespace lossless {

DependencyPlan::DependencyPlan(const InputModel& model) {
  const auto& dependencies = model.dependencies;
  std::size_t columns = model.names.size();

  // Sorted, duplicate-free left-hand sides; right-hand sides without repeats
  // and without the left-hand columns, which a dependency never changes.
  std::vector<std::uint32_t> side;
  auto sortedLhs = [&](std::size_t f) {
    side.assign(dependencies[f].lhs.begin(), dependencies[f].lhs.end());
    std::sort(side.begin(), side.end());
    side.erase(std::unique(side.begin(), side.end()), side.end());
    return side;
  };
  lhs_.build(dependencies.size(), [&](auto add) {
    for (std::size_t f = 0; f < dependencies.size(); ++f) {
      for (std::uint32_t c : sortedLhs(f)) add(f, c);
    }
  });
  std::vector<std::uint32_t> seenIn(columns, kNoSlot);  // the last dependency naming a column
  rhs_.build(dependencies.size(), [&](auto add) {
    std::fill(seenIn.begin(), seenIn.end(), kNoSlot);
    for (std::size_t f = 0; f < dependencies.size(); ++f) {
      auto mark = static_cast<std::uint32_t>(f);
      for (std::uint32_t c : lhs_[f]) seenIn[c] = mark;
      for (std::uint32_t c : dependencies[f].rhs) {
        if (seenIn[c] != mark) add(f, c), seenIn[c] = mark;
      }
    }
  });

  holders_.build(columns, [&](auto add) {
    std::fill(seenIn.begin(), seenIn.end(), kNoSlot);
    for (std::uint32_t r = 0; r < model.rowCount; ++r) {
      for (std::uint32_t c : model.schemas[r].names) {
        if (seenIn[c] != r) add(c, r), seenIn[c] = r;
      }
    }
  });

  unaryRhs_.build(columns, [&](auto add) {
    for (std::size_t f = 0; f < size(); ++f) {
      if (lhs_[f].size() != 1) continue;
      for (std::uint32_t c : rhs_[f]) add(lhs_[f].front(), c);
    }
  });
  multi_.build(columns, [&](auto add) {
    for (std::size_t f = 0; f < size(); ++f) {
      if (lhs_[f].size() < 2 || rhs_[f].empty()) continue;
      for (std::uint32_t c : lhs_[f]) add(c, static_cast<std::uint32_t>(f));
    }
  });
  multiSlot_.assign(columns, kNoSlot);
  for (std::uint32_t c = 0; c < columns; ++c) {
    if (multi_[c].empty()) continue;
    multiSlot_[c] = static_cast<std::uint32_t>(multiColumns_.size());
    multiColumns_.push_back(c);
  }
}

}  // namespace lossless
