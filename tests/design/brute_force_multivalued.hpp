// Functional and multivalued dependencies by brute force on problems of a few names: a
// textbook chase on sets of rows, implication by the chase of two rows, 4NF by its definition
// over every subset, and the checks of a 4NF decomposition. Shared by the tests and the fuzz
// target.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "brute_force.hpp"
#include "design/fourth_normal_form_decomposition.hpp"

namespace lossless::brute {

struct Mvd {
  Mask lhs;
  Mask rhs;
};

struct MixedProblem {
  unsigned names = 0;
  Mask relation = 0;
  std::vector<Mask> schemas;
  std::vector<Fd> f;
  std::vector<Mvd> m;
};

inline MixedProblem mixedFromModel(const InputModel& model) {
  Problem p = fromModel(model);
  MixedProblem q{p.names, p.relation, p.schemas, p.f, {}};
  for (const MultivaluedDependency& d : model.multivalued) {
    q.m.push_back({maskOf(d.lhs), maskOf(d.rhs)});
  }
  return q;
}

using Row = std::vector<unsigned>;  // one symbol per name; 0 is the distinguished one

// The chase on a set of rows: an FD gives two rows that agree on its left side the smaller of
// their symbols on the right, in every row; an MVD X ->> Y adds, for rows t1 and t2 that agree
// on X, the row of t1 on X and Y and of t2 elsewhere. Until nothing changes, or, when target is
// not empty, until some row holds the distinguished symbol on all of target: a 0 is never
// replaced and rows are never taken away, so such a row stays.
inline std::set<Row> chaseRows(const MixedProblem& p, std::set<Row> rows, Mask target = 0) {
  auto reachedBy = [&](const Row& row) {
    if (target == 0) return false;
    for (unsigned c = 0; c < p.names; ++c) {
      if (has(target, c) && row[c] != 0) return false;
    }
    return true;
  };
  auto agree = [&](const Row& a, const Row& b, Mask columns) {
    for (unsigned c = 0; c < p.names; ++c) {
      if (has(columns, c) && a[c] != b[c]) return false;
    }
    return true;
  };
  for (const Row& row : rows) {
    if (reachedBy(row)) return rows;
  }
  for (bool changed = true; changed;) {
    changed = false;
    // The symbols two rows that agree on d's left side hold on its right, when they differ.
    auto clash = [&](const Fd& d, unsigned& keep, unsigned& drop) {
      for (auto a = rows.begin(); a != rows.end(); ++a) {
        for (auto b = std::next(a); b != rows.end(); ++b) {
          if (!agree(*a, *b, d.lhs) || (*a)[d.rhs] == (*b)[d.rhs]) continue;
          keep = std::min((*a)[d.rhs], (*b)[d.rhs]);
          drop = std::max((*a)[d.rhs], (*b)[d.rhs]);
          return true;
        }
      }
      return false;
    };
    for (const Fd& d : p.f) {
      for (unsigned keep = 0, drop = 0; clash(d, keep, drop);) {
        std::set<Row> next;
        bool reached = false;
        for (Row row : rows) {
          if (row[d.rhs] == drop) row[d.rhs] = keep;
          reached = reached || reachedBy(row);
          next.insert(row);
        }
        rows = std::move(next);
        if (reached) return rows;
        changed = true;
      }
    }
    for (const Mvd& d : p.m) {
      std::vector<Row> added;
      for (const Row& a : rows) {
        for (const Row& b : rows) {
          if (!agree(a, b, d.lhs)) continue;
          Row w = b;
          for (unsigned c = 0; c < p.names; ++c) {
            if (has(d.lhs | d.rhs, c)) w[c] = a[c];
          }
          if (rows.contains(w)) continue;
          if (reachedBy(w)) {
            rows.insert(w);
            return rows;
          }
          added.push_back(w);
        }
      }
      for (const Row& w : added) changed = rows.insert(w).second || changed;
    }
  }
  return rows;
}

inline bool losslessMixed(const MixedProblem& p, const std::vector<Mask>& schemas) {
  if (schemas.empty()) return false;
  std::set<Row> rows;
  for (std::size_t r = 0; r < schemas.size(); ++r) {
    Row row(p.names);
    for (unsigned c = 0; c < p.names; ++c) row[c] = has(schemas[r], c) ? 0 : unsigned(r + 1);
    rows.insert(row);
  }
  for (const Row& row : chaseRows(p, std::move(rows), p.relation)) {
    bool all = true;
    for (unsigned c = 0; c < p.names; ++c) all = all && (!has(p.relation, c) || row[c] == 0);
    if (all) return true;
  }
  return false;
}

// What D implies with left side X, from the chase of two rows that agree exactly on X.
struct TwoRowChase {
  Mask closure = 0;    // X+: the columns where the chase left one symbol
  std::set<Row> rows;  // the final rows
  // X ->> Y: the row of the first on X and Y, of the second elsewhere, is there.
  bool impliesMvd(unsigned names, Mask x, Mask y) const {
    Row w(names);
    for (unsigned c = 0; c < names; ++c) w[c] = has(x | y | closure, c) ? 0 : 1;
    return rows.contains(w);
  }
};

inline TwoRowChase twoRowChase(const MixedProblem& p, Mask x) {
  Row first(p.names, 0), second(p.names, 0);
  for (unsigned c = 0; c < p.names; ++c) second[c] = has(x, c) ? 0 : 1;
  TwoRowChase result;
  result.rows = chaseRows(p, {first, second});
  result.closure = 0;
  for (unsigned c = 0; c < p.names; ++c) {
    bool one = true;
    for (const Row& row : result.rows) one = one && row[c] == 0;
    if (one) result.closure |= Mask{1} << c;
  }
  return result;
}

// X ->> part holds on schema s: some implied X ->> Y has (Y & s) - X = part.
inline bool holdsOn(const MixedProblem& p, const TwoRowChase& chase, Mask x, Mask part, Mask s) {
  const Mask all = (Mask{1} << p.names) - 1;
  for (Mask y = 0; y <= all; ++y) {
    if (((y & s) & ~x) == part && chase.impliesMvd(p.names, x, y)) return true;
  }
  return false;
}

// 4NF of schema s by the definition: no X within s that is not a superkey of s has an implied
// X ->> Y with (Y & s) - X neither empty nor all of s - X.
inline bool fourthNormalForm(const MixedProblem& p, Mask s) {
  const Mask all = (Mask{1} << p.names) - 1;
  for (Mask x = 0; x <= all; ++x) {
    if (!subset(x, s)) continue;
    TwoRowChase chase = twoRowChase(p, x);
    if (subset(s, chase.closure)) continue;
    for (Mask y = 0; y <= all; ++y) {
      Mask part = (y & s) & ~x;
      if (part == 0 || part == (s & ~x)) continue;
      if (chase.impliesMvd(p.names, x, y)) return false;
    }
  }
  return true;
}

// A 4NF decomposition checked by its definition: decided, every schema within R and in 4NF,
// together R, none held by another, lossless by the chase; each step's witness holds.
inline std::string compareFourthDecomposition(const MixedProblem& p,
                                              const FourthNormalFormDecomposition& result) {
  if (!result.decided) return "the 4NF decomposition was not decided on a small problem";
  std::vector<Mask> schemas;
  Mask covered = 0;
  for (const AttributeSet& schema : result.schemas) schemas.push_back(maskOf(schema));
  for (Mask s : schemas) {
    if (!subset(s, p.relation)) return "a 4NF schema outside R";
    if (!fourthNormalForm(p, s)) return "a schema of the 4NF decomposition is not in 4NF";
    covered |= s;
  }
  if (covered != p.relation) return "the 4NF decomposition does not cover R";
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    for (std::size_t j = 0; j < schemas.size(); ++j) {
      if (i != j && subset(schemas[i], schemas[j])) return "a 4NF schema is held by another";
    }
  }
  if (p.relation != 0 && !losslessMixed(p, schemas)) return "the 4NF decomposition is lossy";
  for (const FourthNormalFormStep& step : result.steps) {
    Mask s = maskOf(step.schema), x = maskOf(step.lhs), y = maskOf(step.rhs);
    TwoRowChase chase = twoRowChase(p, x);
    if (subset(s, chase.closure) || !holdsOn(p, chase, x, y, s) || y == 0 || y == (s & ~x) ||
        maskOf(step.first) != (x | y) || maskOf(step.second) != (s & ~y)) {
      return "a 4NF split with an invalid witness";
    }
  }
  return "";
}

}  // namespace lossless::brute
