// The design checks by brute force on problems of a few names: closures of every subset,
// projected dependencies from every subset, keys by enumeration, a tableau chase.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "chase/chase.hpp"
#include "design/design_report.hpp"

namespace lossless::brute {

// Problems up to this many names are compared.
inline constexpr std::size_t kMaxNames = 10;

using Mask = std::uint32_t;  // bit i: name id i

struct Fd {
  Mask lhs;
  unsigned rhs;
};

struct Problem {
  unsigned names = 0;
  Mask relation = 0;
  std::vector<Mask> schemas;
  std::vector<Fd> f;  // in input order, one right-hand name each
};

inline Mask maskOf(NameList ids) {
  Mask m = 0;
  for (NameId id : ids) m |= Mask{1} << id;
  return m;
}

inline Mask maskOf(const AttributeSet& set) {
  Mask m = 0;
  set.forEach([&](NameId id) { m |= Mask{1} << id; });
  return m;
}

inline Problem fromModel(const InputModel& model) {
  Problem p;
  p.names = static_cast<unsigned>(model.names.size());
  p.relation = (Mask{1} << model.columnCount) - 1;
  for (const Schema& s : model.schemas) p.schemas.push_back(maskOf(s.names));
  for (const FunctionalDependency& d : model.dependencies) {
    for (NameId a : d.rhs) p.f.push_back({maskOf(d.lhs), a});
  }
  return p;
}

inline bool has(Mask m, unsigned i) { return (m >> i) & 1u; }

// X+ under fds by repeating every dependency until nothing changes.
inline Mask closure(const std::vector<Fd>& fds, Mask x) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const Fd& d : fds) {
      if ((d.lhs & ~x) == 0 && !has(x, d.rhs)) {
        x |= Mask{1} << d.rhs;
        changed = true;
      }
    }
  }
  return x;
}

inline std::vector<Mask> allClosures(const std::vector<Fd>& fds, unsigned names) {
  std::vector<Mask> c(std::size_t{1} << names);
  for (Mask x = 0; x < c.size(); ++x) c[x] = closure(fds, x);
  return c;
}

inline bool subset(Mask a, Mask b) { return (a & ~b) == 0; }

// The minimal X within s whose closure holds s, by enumeration.
inline std::vector<Mask> keysOf(const std::vector<Mask>& c, Mask s) {
  std::vector<Mask> keys;
  for (Mask x = 0; x < c.size(); ++x) {
    if (!subset(x, s) || !subset(s, c[x])) continue;
    bool minimal = true;
    for (unsigned b = 0; b < 32 && minimal; ++b) {
      if (has(x, b)) minimal = !subset(s, c[x & ~(Mask{1} << b)]);
    }
    if (minimal) keys.push_back(x);
  }
  return keys;
}

// Every X -> A that holds on s (X within s, A in s - X).
inline std::vector<Fd> projected(const std::vector<Mask>& c, Mask s) {
  std::vector<Fd> out;
  for (Mask x = 0; x < c.size(); ++x) {
    if (!subset(x, s)) continue;
    for (unsigned a = 0; a < 32; ++a) {
      if (has(s & ~x, a) && has(c[x], a)) out.push_back({x, a});
    }
  }
  return out;
}

// The highest form of s by the definitions: 4 BCNF, 3 3NF, 2 2NF, 1 1NF.
inline int normalForm(const std::vector<Mask>& c, Mask s) {
  std::vector<Mask> keys = keysOf(c, s);
  Mask prime = 0;
  for (Mask k : keys) prime |= k;
  bool bcnf = true, third = true, second = true;
  for (const Fd& d : projected(c, s)) {
    bool superkey = subset(s, c[d.lhs]);
    bool nonPrime = !has(prime, d.rhs);
    bcnf = bcnf && superkey;
    third = third && (superkey || !nonPrime);
    for (Mask k : keys) {
      if (nonPrime && subset(d.lhs, k) && d.lhs != k) second = false;
    }
  }
  return !second ? 1 : !third ? 2 : !bcnf ? 3 : 4;
}

// Z for X -> A: the closure of X under every dependency that holds on some schema.
inline Mask preservedClosure(const std::vector<Mask>& c, const Problem& p, Mask x) {
  std::vector<Fd> union_;
  for (Mask s : p.schemas) {
    for (const Fd& d : projected(c, s)) union_.push_back(d);
  }
  return closure(union_, x);
}

inline std::string fdText(Mask lhs, unsigned rhs) {
  std::string t;
  for (unsigned i = 0; i < 32; ++i)
    if (has(lhs, i)) t += std::to_string(i) + ",";
  return "{" + t + "}->" + std::to_string(rhs);
}

// The textbook chase on a tableau of symbols, 0 the distinguished one.
inline bool lossless(const Problem& p) {
  const std::size_t rows = p.schemas.size();
  if (rows == 0) return false;
  std::vector<std::vector<unsigned>> t(rows, std::vector<unsigned>(p.names));
  for (std::size_t r = 0; r < rows; ++r) {
    for (unsigned col = 0; col < p.names; ++col) {
      t[r][col] = has(p.schemas[r], col) ? 0 : static_cast<unsigned>(r + 1);
    }
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const Fd& d : p.f) {
      for (std::size_t r1 = 0; r1 < rows; ++r1) {
        for (std::size_t r2 = r1 + 1; r2 < rows; ++r2) {
          bool agree = true;
          for (unsigned col = 0; col < p.names; ++col) {
            if (has(d.lhs, col) && t[r1][col] != t[r2][col]) agree = false;
          }
          unsigned x = t[r1][d.rhs], y = t[r2][d.rhs];
          if (!agree || x == y) continue;
          unsigned keep = std::min(x, y), drop = std::max(x, y);
          for (auto& row : t)
            if (row[d.rhs] == drop) row[d.rhs] = keep;
          changed = true;
        }
      }
    }
  }
  for (const auto& row : t) {
    bool all = true;
    for (unsigned col = 0; col < p.names; ++col)
      all = all && (!has(p.relation, col) || row[col] == 0);
    if (all) return true;
  }
  return false;
}

inline bool preserving(const std::vector<Mask>& c, const Problem& p) {
  for (const Fd& d : p.f) {
    if (!has(preservedClosure(c, p, d.lhs), d.rhs)) return false;
  }
  return true;
}

}  // namespace lossless::brute
