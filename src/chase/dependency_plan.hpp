// The dependencies and schemas of a problem as column numbers, arranged for
// the chase engines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "input/input_reader.hpp"

namespace lossless {

// Lists indexed by a number, stored back to back.
class Lists {
 public:
  std::span<const std::uint32_t> operator[](std::size_t i) const {
    return std::span<const std::uint32_t>(items_).subspan(start_[i], start_[i + 1] - start_[i]);
  }
  std::size_t size() const { return start_.size() - 1; }

  // Builds count lists from (list, item) pairs given twice by forEach: once to
  // count, once to fill; items keep the order they are given in.
  template <typename ForEach>
  void build(std::size_t count, ForEach forEach) {
    start_.assign(count + 1, 0);
    forEach([&](std::size_t list, std::uint32_t) { ++start_[list + 1]; });
    for (std::size_t i = 0; i < count; ++i) start_[i + 1] += start_[i];
    items_.resize(start_[count]);
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    forEach([&](std::size_t list, std::uint32_t item) { items_[next[list]++] = item; });
  }

 private:
  std::vector<std::size_t> start_{0};
  std::vector<std::uint32_t> items_;
};

class DependencyPlan {
 public:
  explicit DependencyPlan(const InputModel& model);

  std::size_t size() const { return lhs_.size(); }
  // Dependency f's left-hand columns, ascending and each once.
  std::span<const std::uint32_t> lhs(std::size_t f) const { return lhs_[f]; }
  // Its right-hand columns, each once, without those of its left-hand side.
  std::span<const std::uint32_t> rhs(std::size_t f) const { return rhs_[f]; }
  // The rows whose schema holds column c, ascending.
  std::span<const std::uint32_t> holders(std::size_t c) const { return holders_[c]; }
  // The right-hand columns of all dependencies whose left-hand side is {c}.
  std::span<const std::uint32_t> unaryRhs(std::size_t c) const { return unaryRhs_[c]; }
  // The dependencies with two or more left-hand columns, c among them.
  std::span<const std::uint32_t> multiDependencies(std::size_t c) const { return multi_[c]; }

 private:
  Lists lhs_;
  Lists rhs_;
  Lists holders_;
  Lists unaryRhs_;
  Lists multi_;
};

}  // namespace lossless
