// Functional dependencies with one right-hand name each, and the linear-time closure X+.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "design/attribute_set.hpp"
#include "input/input_reader.hpp"

namespace lossless {

// Dependencies X -> A stored flat: a million of them cost a few bytes each.
class DependencySet {
 public:
  // Appends lhs -> rhs; lhs is kept sorted and without repeats.
  void add(std::span<const NameId> lhs, NameId rhs);
  void reserve(std::size_t dependencies, std::size_t lhsNames);

  std::size_t size() const { return rhs_.size(); }
  std::span<const NameId> lhs(std::size_t d) const {
    return std::span<const NameId>(lhsIds_).subspan(start_[d], start_[d + 1] - start_[d]);
  }
  NameId rhs(std::size_t d) const { return rhs_[d]; }
  AttributeSet lhsSet(std::size_t d, std::size_t nameCount) const;

 private:
  std::vector<NameId> lhsIds_;
  std::vector<std::uint32_t> start_{0};
  std::vector<NameId> rhs_;
};

// A multivalued dependency lhs ->> rhs as sets.
struct MultivaluedSets {
  AttributeSet lhs;
  AttributeSet rhs;
};

// The dependency set of a problem seen as sets: U = every name, R = the attributes.
struct DesignProblem {
  std::size_t nameCount = 0;       // |U|: attributes first, then dependency-only names
  std::size_t attributeCount = 0;  // |R|
  AttributeSet relation;           // R
  std::vector<AttributeSet> schemas;
  DependencySet dependencies;  // F, one right-hand name each, in input order
  // Per dependency line as read, how many dependencies of F it gave; the dependencies of F
  // after those are implied by multivalued ones with F (see implied_dependencies.hpp).
  std::vector<std::uint32_t> lineSizes;
  // The multivalued dependencies, in input order.
  std::vector<MultivaluedSets> multivalued;
};

// F as read: a dependency line gives one dependency per right-hand name, none when its right
// side is empty; "-> B" is the empty set determining B. The multivalued dependencies as read.
DesignProblem designProblem(const InputModel& model);

// Work counted by the checks; a check stops past its bound. A unit is one elementary step (a
// dependency or a name visited, a word of a set copied or compared) or one byte a step keeps,
// so that memory counts against the bound as time does.
struct WorkMeter {
  std::uint64_t used = 0;
  std::uint64_t limit = UINT64_MAX;
  bool exhausted() const { return used > limit; }
  // What is left before the bound, 0 once past it.
  std::uint64_t left() const { return used > limit ? 0 : limit - used; }
  void keep(std::uint64_t bytes) { used += bytes; }
};

// The work of copying or scanning a set of nameCount names: a word per 64 names. A set made
// for one step and dropped after it costs this; a set kept costs its bytes.
inline std::uint64_t setWords(std::size_t nameCount) { return 1 + nameCount / 64; }
// The bytes a set of nameCount names keeps: its words and the vector holding them.
inline std::uint64_t setBytes(std::size_t nameCount) { return 8 * ((nameCount + 63) / 64) + 32; }

// X+ under one dependency set, by counting for each dependency the left-hand names not yet
// reached: each name's list of dependencies is walked once, so a closure costs at most the
// size of the set. Built once and reused; not for use by two threads at once.
class ClosureEngine {
 public:
  ClosureEngine(std::size_t nameCount, const DependencySet& dependencies);

  // X+. With target, stops as soon as the closure holds all of target (the rest may then be
  // missing); with disabled, those dependencies are left out.
  AttributeSet closure(const AttributeSet& x, WorkMeter& work, const AttributeSet* target = nullptr,
                       const std::vector<bool>* disabled = nullptr) const;
  // True when a is in X+ (leaving out disabled dependencies).
  bool implies(const AttributeSet& x, NameId a, WorkMeter& work,
               const std::vector<bool>* disabled = nullptr) const;

  std::size_t nameCount() const { return nameCount_; }
  const DependencySet& dependencies() const { return dependencies_; }

 private:
  std::size_t nameCount_;
  const DependencySet& dependencies_;
  std::vector<std::uint32_t> userStart_;  // per name, where its dependencies start in users_
  std::vector<std::uint32_t> users_;      // dependencies by left-hand name
  std::vector<std::uint32_t> noLhs_;      // dependencies with an empty left side
  // Per dependency, together so that a visit touches one cache line.
  struct State {
    std::uint32_t stamp;    // the call that last set missing
    std::uint32_t missing;  // left-hand names not yet reached in that call
    std::uint32_t lhsCount;
    NameId rhs;
  };
  mutable std::vector<State> state_;
  mutable std::uint32_t call_ = 0;
  mutable std::vector<NameId> queue_;
};

}  // namespace lossless
