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
  // The last dependency (or row) that named a column, so each is taken once.
  constexpr std::uint32_t kNobody = 0xFFFFFFFFu;
  std::vector<std::uint32_t> seenIn(columns, kNobody);
  rhs_.build(dependencies.size(), [&](auto add) {
    std::fill(seenIn.begin(), seenIn.end(), kNobody);
    for (std::size_t f = 0; f < dependencies.size(); ++f) {
      auto mark = static_cast<std::uint32_t>(f);
      for (std::uint32_t c : lhs_[f]) seenIn[c] = mark;
      for (std::uint32_t c : dependencies[f].rhs) {
        if (seenIn[c] != mark) add(f, c), seenIn[c] = mark;
      }
    }
  });

  holders_.build(columns, [&](auto add) {
    std::fill(seenIn.begin(), seenIn.end(), kNobody);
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
}

}  // namespace lossless
