// Dependencies stored flat: the names of all of them in one array, and where each one's
// sides end, instead of two lists apiece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

#include "input/name_table.hpp"
#include "platform/system.hpp"

namespace lossless {

// A list of dependencies lhs -> rhs (Dependency is built from two spans of ids) that owns
// their ids. Reading gives each dependency as a value whose spans point into the list: they
// stay valid while the list lives and nothing is added to it. Each dependency costs its ids
// and 8 bytes (16 once the ids pass 2^32).
template <typename Dependency>
class DependencyList {
 public:
  using value_type = Dependency;

  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Dependency;
    using reference = Dependency;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const DependencyList* list, std::size_t index) : list_(list), index_(index) {}
    Dependency operator*() const { return (*list_)[index_]; }
    Dependency operator[](difference_type n) const {
      return (*list_)[index_ + static_cast<std::size_t>(n)];
    }
    Iterator& operator++() { return ++index_, *this; }
    Iterator operator++(int) { return {list_, index_++}; }
    Iterator& operator--() { return --index_, *this; }
    Iterator operator--(int) { return {list_, index_--}; }
    Iterator& operator+=(difference_type n) {
      index_ += static_cast<std::size_t>(n);
      return *this;
    }
    Iterator& operator-=(difference_type n) {
      index_ -= static_cast<std::size_t>(n);
      return *this;
    }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(Iterator a, Iterator b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(Iterator a, Iterator b) { return a.index_ == b.index_; }
    friend auto operator<=>(Iterator a, Iterator b) { return a.index_ <=> b.index_; }

   private:
    const DependencyList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  std::size_t size() const { return (wide_.empty() ? narrow_.size() : wide_.size()) / 2; }
  bool empty() const { return size() == 0; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // The i-th dependency; i must be below size().
  Dependency operator[](std::size_t i) const {
    std::size_t begin = i == 0 ? 0 : bound(2 * i - 1);
    std::size_t middle = bound(2 * i);
    std::size_t end = bound(2 * i + 1);
    const NameId* ids = ids_.data();
    return Dependency{std::span<const NameId>(ids + begin, middle - begin),
                      std::span<const NameId>(ids + middle, end - middle)};
  }

  // Room for count dependencies holding idCount ids in all, so that adding them never moves
  // what is stored.
  void reserve(std::size_t count, std::size_t idCount = 0) {
    ids_.reserve(idCount);
    preferLargePages(ids_.data(), ids_.capacity() * sizeof(NameId));
    if (wide_.empty()) {
      narrow_.reserve(2 * count);
      preferLargePages(narrow_.data(), narrow_.capacity() * sizeof(std::uint32_t));
    }
  }

  // Appends a copy of dependency.
  void push_back(const Dependency& dependency) {
    std::size_t lhsSize = dependency.lhs.size();
    ids_.insert(ids_.end(), dependency.lhs.begin(), dependency.lhs.end());
    ids_.insert(ids_.end(), dependency.rhs.begin(), dependency.rhs.end());
    close(lhsSize);
  }

  // Building a dependency in place: add its lhs ids, then its rhs ids, then close it with
  // the number of lhs ids.
  void addName(NameId id) { ids_.push_back(id); }
  void close(std::size_t lhsSize) {
    addBound(closedIds_ + lhsSize);
    closedIds_ = ids_.size();
    addBound(closedIds_);
  }

 private:
  std::size_t bound(std::size_t i) const {
    return wide_.empty() ? narrow_[i] : static_cast<std::size_t>(wide_[i]);
  }
  void addBound(std::size_t value) {
    if (wide_.empty() && value <= std::numeric_limits<std::uint32_t>::max()) {
      narrow_.push_back(static_cast<std::uint32_t>(value));
      return;
    }
    addWideBound(value);
  }
  void addWideBound(std::size_t value) {
    if (wide_.empty()) {
      wide_.assign(narrow_.begin(), narrow_.end());
      narrow_ = {};
    }
    wide_.push_back(static_cast<std::uint64_t>(value));
  }

  std::vector<NameId> ids_;
  std::size_t closedIds_ = 0;  // the ids of the dependencies closed so far
  // Per dependency where its lhs ends and where its rhs ends, as offsets into ids_: 32 bits
  // while they fit (narrow_), else all of them in 64 bits (wide_, then narrow_ is empty).
  std::vector<std::uint32_t> narrow_;
  std::vector<std::uint64_t> wide_;
};

}  // namespace lossless
