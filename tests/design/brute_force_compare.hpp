// A DesignReport compared with brute force, check by check; shared by the tests and the fuzz
// target.
#pragma once

#include <algorithm>
#include <string>

#include "brute_force.hpp"

namespace lossless::brute {

// c[X] holds X+ under F for every subset X of the names. Equality with the cover's own table
// proves equivalence; the loop then looks for anything that could be left out. The result is the
// first difference in words, or "" when there is none.
inline std::string compareCover(const Problem& p, const std::vector<Mask>& c,
                                const MinimalCover& cover) {
  std::vector<Fd> g;
  const DependencySet& set = cover.dependencies;
  for (std::size_t d = 0; d < set.size(); ++d) g.push_back({maskOf(set.lhs(d)), set.rhs(d)});
  // Has to come first: once the tables agree, c also gives the closures under g, and the left-hand
  // check below relies on that.
  if (allClosures(g, p.names) != c) return "the cover is not equivalent to F";
  if (!cover.decided) return "the cover was not decided on a small problem";
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (has(g[i].lhs, g[i].rhs)) return "the cover holds a trivial dependency";
    for (unsigned b = 0; b < p.names; ++b) {
      // Name b is extraneous when the rest of the left side already determines the right side.
      // With A, B, C as bits 0 to 2 and C->B in F, A,C->B has lhs 0b101; without A it is 0b100,
      // whose closure 0b110 holds B, so A is extraneous.
      if (has(g[i].lhs, b) && has(c[g[i].lhs & ~(Mask{1} << b)], g[i].rhs)) {
        return "extraneous left-hand name in " + fdText(g[i].lhs, g[i].rhs);
      }
    }
    // c cannot answer this, as rest may be weaker than F, so the closure is computed anew. A
    // dependency listed twice is caught too, since its twin remains in rest.
    std::vector<Fd> rest = g;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if (has(closure(rest, g[i].lhs), g[i].rhs)) return "redundant " + fdText(g[i].lhs, g[i].rhs);
  }
  return "";
}

inline std::string compareKeys(const Problem& p, const std::vector<Mask>& c,
                               const KeysResult& keys) {
  // keysOf walks the masks upward, so expected is in ascending order; listed is sorted to match,
  // which leaves the report free to list keys in its own order.
  std::vector<Mask> expected = keysOf(c, p.relation);
  if (!keys.complete) return "keys not decided on a small problem";
  if (keys.count != expected.size()) return "wrong number of keys";
  std::vector<Mask> listed;
  for (const AttributeSet& k : keys.keys) listed.push_back(maskOf(k));
  std::sort(listed.begin(), listed.end());
  if (listed != expected) return "wrong keys";
  // Larger than a 32-bit mask can count. R determines itself, so expected holds at least one key
  // and the value is replaced; with an empty R the one key is the empty set and fewest is 0.
  std::size_t fewest = 99;
  for (Mask k : expected)
    fewest = std::min<std::size_t>(fewest, static_cast<std::size_t>(std::popcount(k)));
  // Several keys may share the least size, so the size is compared and not the set.
  if (static_cast<std::size_t>(std::popcount(maskOf(keys.smallest))) != fewest) {
    return "the smallest key is not smallest";
  }
  return "";
}

// Every left-reduced X -> A on s that breaks the form after `form` (1: 2NF, 2: 3NF, 3: BCNF),
// in any order.
inline std::vector<Fd> violationsOf(const std::vector<Mask>& c, Mask s,
                                    const std::vector<Mask>& keys, Mask prime, int form) {
  std::vector<Fd> out;
  for (const Fd& d : projected(c, s)) {
    bool reduced = true;
    for (unsigned b = 0; b < 32 && reduced; ++b) {
      if (has(d.lhs, b)) reduced = !has(c[d.lhs & ~(Mask{1} << b)], d.rhs);
    }
    const bool superkey = subset(s, c[d.lhs]), nonPrime = !has(prime, d.rhs);
    bool partial = false;
    for (Mask k : keys) partial = partial || (subset(d.lhs, k) && d.lhs != k);
    const bool breaks = form == 1   ? nonPrime && partial
                        : form == 2 ? !superkey && nonPrime
                                    : !superkey;
    if (reduced && breaks) out.push_back(d);
  }
  return out;
}

// The listed violations are real, distinct and of one reason, the witness first, and all
// of them are counted.
inline std::string compareViolations(const std::vector<Mask>& c, Mask s,
                                     const std::vector<Mask>& keys, Mask prime, int expected,
                                     const SchemaForm& form) {
  if (form.violation->reason == ViolationReason::MultivaluedNotSuperkey) return "";
  std::vector<Fd> all = violationsOf(c, s, keys, prime, expected);
  if (form.violationCount != all.size()) {
    return "counted " + std::to_string(form.violationCount) + " violations of " +
           std::to_string(all.size());
  }
  if (form.violations.size() != std::min(all.size(), kListedViolations)) {
    return "wrong number of violations listed";
  }
  const Violation& first = form.violations.front();
  if (first.lhs != form.violation->lhs || first.rhs != form.violation->rhs) {
    return "the witness is not the first violation";
  }
  for (std::size_t i = 0; i < form.violations.size(); ++i) {
    const Violation& v = form.violations[i];
    Mask x = maskOf(v.lhs);
    if (v.reason != form.violation->reason) return "violations of two reasons";
    if (std::none_of(all.begin(), all.end(),
                     [&](const Fd& d) { return d.lhs == x && d.rhs == v.rhs; })) {
      return "invalid violation " + fdText(x, v.rhs);
    }
    if (v.reason == ViolationReason::PartialKey &&
        (std::find(keys.begin(), keys.end(), maskOf(v.key)) == keys.end() ||
         !subset(x, maskOf(v.key)) || x == maskOf(v.key))) {
      return "a partial dependency without its key";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (form.violations[j].lhs == v.lhs && form.violations[j].rhs == v.rhs) {
        return "a violation listed twice";
      }
    }
  }
  return "";
}

inline std::string compareForm(const std::vector<Mask>& c, Mask s, const SchemaForm& form) {
  if (!form.decided) return "a schema was not decided on a small problem";
  std::vector<Mask> keys = keysOf(c, s), got;
  for (const AttributeSet& k : form.keys) got.push_back(maskOf(k));
  std::sort(got.begin(), got.end());
  if (got != keys) return "wrong keys of a schema";
  Mask prime = 0;
  for (Mask k : keys) prime |= k;
  if (maskOf(form.prime) != prime) return "wrong prime names";
  int expected = normalForm(c, s);
  if (static_cast<int>(form.form) != expected) {
    return "schema in form " + std::to_string(expected) + ", reported " +
           std::to_string(static_cast<int>(form.form));
  }
  if (expected == 4) return form.violation ? "a violation for a BCNF schema" : "";
  if (!form.violation) return "no witness";
  const Violation& v = *form.violation;
  Mask x = maskOf(v.lhs);
  bool holds = subset(x, s) && has(s & ~x, v.rhs) && has(c[x], v.rhs);
  bool superkey = subset(s, c[x]);
  bool nonPrime = !has(prime, v.rhs);
  Mask key = maskOf(v.key);
  bool valid = expected == 1 ? v.reason == ViolationReason::PartialKey && nonPrime &&
                                   std::find(keys.begin(), keys.end(), key) != keys.end() &&
                                   subset(x, key) && x != key
               : expected == 2 ? v.reason == ViolationReason::NotPrime && !superkey && nonPrime
                               : v.reason == ViolationReason::NotSuperkey && !superkey;
  if (!holds || !valid) return "invalid witness " + fdText(x, v.rhs);
  return compareViolations(c, s, keys, prime, expected, form);
}

// The lost dependencies of F, each distinct one once in input order, with its final Z.
inline std::vector<std::pair<Fd, Mask>> lostDependencies(const Problem& p,
                                                         const std::vector<Mask>& c) {
  std::vector<std::pair<Fd, Mask>> lost;
  for (std::size_t i = 0; i < p.f.size(); ++i) {
    const Fd& d = p.f[i];
    bool repeat = false;
    for (std::size_t j = 0; j < i; ++j)
      repeat = repeat || (p.f[j].lhs == d.lhs && p.f[j].rhs == d.rhs);
    Mask z = preservedClosure(c, p, d.lhs);
    if (!repeat && !has(z, d.rhs)) lost.push_back({d, z});
  }
  return lost;
}

// result.lost against the first entries of lost, as many as result lists.
inline std::string compareLostList(const PreservationResult& result,
                                   const std::vector<std::pair<Fd, Mask>>& lost) {
  // Keeps lost[i] in range. A shorter list passes here; a caller that needs the full list compares
  // the sizes itself.
  if (result.lost.size() > lost.size()) return "wrong number of lost dependencies";
  for (std::size_t i = 0; i < result.lost.size(); ++i) {
    const LostDependency& got = result.lost[i];
    if (maskOf(got.lhs) != lost[i].first.lhs || got.rhs != lost[i].first.rhs) {
      return "wrong lost dependency";
    }
    if (maskOf(*got.closure) != lost[i].second) return "wrong final Z";
  }
  return "";
}

inline std::string comparePreservation(const Problem& p, const std::vector<Mask>& c,
                                       const PreservationResult& result) {
  // An unset preserving means undecided, and is ruled out before the value is read below.
  if (!result.preserving || !result.listComplete) return "preservation not decided";
  std::vector<std::pair<Fd, Mask>> lost = lostDependencies(p, c);
  if (*result.preserving != lost.empty()) return "wrong preservation answer";
  if (result.lost.size() != lost.size()) return "wrong number of lost dependencies";
  return compareLostList(result, lost);
}

// X -> A with X and A in R and A in X+, none lost by the schemas of p.
inline bool preservesOnRelation(const std::vector<Mask>& c, const Problem& p) {
  // Tries every X within R in place of the dependencies of F, which may mention names outside R
  // and still imply some that hold on R.
  for (Mask x = 0; x < c.size(); ++x) {
    if (!subset(x, p.relation)) continue;
    // What X determines in R beyond itself; one closure then settles all these right-hand names
    // together.
    Mask wanted = c[x] & p.relation & ~x;
    if ((preservedClosure(c, p, x) & wanted) != wanted) return false;
  }
  return true;
}

// A schema holds a key of R exactly when its closure covers R, so no keys need listing.
inline bool holdsKey(const std::vector<Mask>& c, const Problem& p) {
  for (Mask s : p.schemas)
    if (subset(p.relation, c[s])) return true;
  return false;
}

// None of the schemas from first on lies within another schema, or repeats one.
inline std::string noneHeld(const std::vector<Mask>& schemas, std::size_t first) {
  // j runs over the whole list, so an added schema is also tested against given ones, while given
  // schemas before first may contain one another. Equal schemas are subsets of each other, so a
  // repeat is reported.
  for (std::size_t i = first; i < schemas.size(); ++i) {
    for (std::size_t j = 0; j < schemas.size(); ++j) {
      if (i != j && subset(schemas[i], schemas[j])) return "a schema that another holds";
    }
  }
  return "";
}

// The repair is minimal: first the schemas X + A + ... of lost dependencies, none that another
// holds; then a key only when that is still lossy and no schema holds a key; each re-check
// right.
inline std::string compareRepair(const Problem& p, const std::vector<Mask>& c, bool wasLossless,
                                 const RepairResult& repair) {
  if (!repair.decided || !repair.keyDecided) return "the repair was not decided on a small problem";
  Problem repaired = p;
  for (const AttributeSet& s : repair.addForPreservation) {
    Mask m = maskOf(s);
    if (!subset(m, p.relation)) return "an added schema outside R";
    // Some X within it with every other name A of it lost from X -> A.
    bool repairsLost = false;
    for (Mask x = m;; x = (x - 1) & m) {
      const Mask rest = m & ~x;
      const Mask preserved = preservedClosure(c, p, x);
      repairsLost = rest != 0 && subset(rest, c[x]) && (rest & preserved) == 0;
      if (repairsLost || x == 0) break;
    }
    if (!repairsLost) return "an added schema that repairs no lost dependencies of one left side";
    repaired.schemas.push_back(m);
  }
  std::string held = noneHeld(repaired.schemas, p.schemas.size());
  if (!held.empty()) return held;
  const bool allWithin = p.names == static_cast<unsigned>(std::popcount(p.relation));
  if (allWithin && !preserving(c, repaired)) return "lost dependencies left unrepaired";
  const bool afterLost = repair.addForPreservation.empty() ? wasLossless : lossless(repaired);
  if (!repair.addForPreservation.empty() && repair.withPreservationLossless != afterLost) {
    return "the verdict after the lost dependencies' schemas is wrong";
  }
  const bool wantKey = !afterLost && p.relation != 0 && !holdsKey(c, repaired);
  if (wantKey != repair.addForLossless.has_value()) {
    return wantKey ? "no key suggested" : "a key suggested where none is needed";
  }
  if (repair.addForLossless) {
    Mask key = maskOf(*repair.addForLossless);
    std::vector<Mask> keys = keysOf(c, p.relation);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return "the added schema is no key";
    for (Mask k : keys)
      if (std::popcount(k) < std::popcount(key)) return "a smaller key exists";
    repaired.schemas.push_back(key);
  }
  if (repair.repairedLossless != lossless(repaired)) return "the repaired verdict is wrong";
  if (repair.repairedPreserving != preserving(c, repaired)) {
    return "the repaired preservation is wrong";
  }
  if (allWithin && p.relation != 0 && !(*repair.repairedLossless && *repair.repairedPreserving)) {
    return "the repair does not repair";
  }
  return "";
}

// The cover a design is made from is a minimal cover of the dependencies that hold on R.
inline std::string compareCoverOnRelation(const Problem& p, const std::vector<Mask>& c,
                                          const MinimalCover& cover) {
  std::vector<Fd> g;
  const DependencySet& set = cover.dependencies;
  for (std::size_t d = 0; d < set.size(); ++d) g.push_back({maskOf(set.lhs(d)), set.rhs(d)});
  for (const Fd& d : g) {
    if (!subset(d.lhs | (Mask{1} << d.rhs), p.relation)) return "a cover dependency outside R";
  }
  for (Mask x = 0; x < c.size(); ++x) {
    // F may pass through names outside R, so both closures are cut to R. If R is A,B and F is A->D
    // and D->B, the closure of A is A,B,D, cut to A,B, and the cover needs A->B to match.
    if (subset(x, p.relation) && (closure(g, x) & p.relation) != (c[x] & p.relation)) {
      return "the cover is not equivalent on R";
    }
  }
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (has(g[i].lhs, g[i].rhs)) return "a trivial cover dependency";
    for (unsigned b = 0; b < p.names; ++b) {
      // c may stand for the cover's closures here, since the dependency lies in R and the two were
      // just shown to agree there.
      if (has(g[i].lhs, b) && has(c[g[i].lhs & ~(Mask{1} << b)], g[i].rhs)) {
        return "extraneous name in " + fdText(g[i].lhs, g[i].rhs);
      }
    }
    std::vector<Fd> rest = g;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if (has(closure(rest, g[i].lhs), g[i].rhs)) return "redundant " + fdText(g[i].lhs, g[i].rhs);
  }
  return "";
}

// A designed decomposition: over R, none held by another, lossless; 3NF: preserving and every
// schema in 3NF; BCNF: every schema in BCNF and its lost list exactly the cover's dependencies
// that the design does not preserve. Every re-check right.
inline std::string compareNormalization(const Problem& p, const std::vector<Mask>& c,
                                        const NormalizationResult& result) {
  if (!result.decided) return "the design was not decided on a small problem";
  std::string error = compareCoverOnRelation(p, c, result.cover);
  if (!error.empty()) return error;
  // Keeps the names, R and F of p with the designed schemas in place, so that the brute-force
  // helpers judge the design.
  Problem design = p;
  design.schemas.clear();
  Mask all = 0;
  for (const AttributeSet& s : result.schemas) {
    design.schemas.push_back(maskOf(s));
    all |= maskOf(s);
  }
  if (all != p.relation) return "the design does not cover R exactly";
  error = noneHeld(design.schemas, 0);
  if (!error.empty()) return error;
  const bool joined = lossless(design);
  // An empty R is exempt: with no schemas the tableau has no rows and lossless answers false.
  if (p.relation != 0 && !joined) return "the design is lossy";
  if (result.verdicts.lossless != joined) return "the design's lossless re-check is wrong";
  // Measured over what holds on R and not over F, which may use names that the design has no place
  // for.
  const bool preserved = preservesOnRelation(c, design);
  if (result.verdicts.preserving != preserved) return "the design's preservation is wrong";
  if (result.verdicts.forms.size() != design.schemas.size()) return "a form per schema missing";
  // normalForm's numbers, used as a minimum: a 3NF design may contain schemas that reach BCNF.
  const int wanted = result.target == NormalizationTarget::BoyceCodd ? 4 : 3;
  for (std::size_t i = 0; i < design.schemas.size(); ++i) {
    const SchemaForm& form = result.verdicts.forms[i];
    int expected = normalForm(c, design.schemas[i]);
    if (!form.decided || static_cast<int>(form.form) != expected) return "a designed form is wrong";
    if (expected < wanted) return "a designed schema in " + std::to_string(expected);
  }
  if (wanted == 3 && !preserved) return "the 3NF design is not preserving";
  const DependencySet& g = result.cover.dependencies;
  // Positions in the cover, in ascending order; the report's list must give the same positions in
  // the same order.
  std::vector<std::size_t> lost;
  for (std::size_t d = 0; d < g.size(); ++d) {
    if (!has(preservedClosure(c, design, maskOf(g.lhs(d))), g.rhs(d))) lost.push_back(d);
  }
  std::vector<std::size_t> got;
  for (const LostDependency& l : result.verdicts.lost) got.push_back(l.index);
  if (got != lost) return "the lost list differs";
  return "";
}

// The first way report differs from brute force, or "" when it agrees throughout (or the
// problem has too many names to compare).
inline std::string compare(const InputModel& model, const DesignReport& report) {
  // The closure table has 2^names entries, 1024 at the limit of ten, and several checks walk it
  // repeatedly.
  if (model.names.size() > kMaxNames) return "";
  Problem p = fromModel(model);
  std::vector<Mask> c = allClosures(p.f, p.names);
  std::string error;
  if (report.cover) error = compareCover(p, c, *report.cover);
  if (error.empty() && report.keys) error = compareKeys(p, c, *report.keys);
  if (error.empty() && report.forms) {
    for (std::size_t i = 0; i < p.schemas.size() && error.empty(); ++i) {
      error = compareForm(c, p.schemas[i], (*report.forms)[i]);
    }
  }
  if (error.empty() && report.preservation) error = comparePreservation(p, c, *report.preservation);
  if (error.empty() && report.repair) error = compareRepair(p, c, report.lossless, *report.repair);
  if (error.empty() && report.normalization) {
    error = compareNormalization(p, c, *report.normalization);
  }
  return error;
}

// Under a bound that may cut the checks short: every answer either agrees with brute force or
// is marked as not decided or incomplete. "" when so.
inline std::string compareMarked(const InputModel& model, const DesignReport& report) {
  if (model.names.size() > kMaxNames) return "";
  if (report.outOfMemory != 0) return "a check ran out of memory";
  Problem p = fromModel(model);
  std::vector<Mask> c = allClosures(p.f, p.names);
  if (report.cover) {
    if (report.cover->decided) {
      std::string error = compareCover(p, c, *report.cover);
      if (!error.empty()) return error;
    }
    std::vector<Fd> g;
    const DependencySet& set = report.cover->dependencies;
    for (std::size_t d = 0; d < set.size(); ++d) g.push_back({maskOf(set.lhs(d)), set.rhs(d)});
    if (allClosures(g, p.names) != c) return "an undecided cover is not equivalent to F";
  }
  std::vector<Mask> keys = keysOf(c, p.relation);
  auto isKey = [&](Mask k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
  if (report.keys) {
    const KeysResult& found = *report.keys;
    if (found.complete) {
      std::string error = compareKeys(p, c, found);
      if (!error.empty()) return error;
    }
    if (found.count > keys.size()) return "more keys counted than there are";
    if (found.keys.size() != std::min(found.count, kListedKeys)) return "keys listed wrongly";
    for (const AttributeSet& k : found.keys) {
      if (!isKey(maskOf(k))) return "an incomplete search lists a set that is no key";
    }
    Mask smallest = maskOf(found.smallest);
    if (found.count == 0 ? smallest != p.relation : !isKey(smallest)) {
      return "the smallest key found is wrong";
    }
    if (found.count == 0 && found.complete) return "no key, yet complete";
  }
  if (report.forms) {
    for (std::size_t i = 0; i < p.schemas.size(); ++i) {
      const SchemaForm& form = (*report.forms)[i];
      if (maskOf(form.names) != p.schemas[i]) return "a schema's names are wrong";
      if (!form.decided) continue;
      std::string error = compareForm(c, p.schemas[i], form);
      if (!error.empty()) return error;
    }
  }
  if (report.preservation && report.preservation->preserving) {
    const PreservationResult& result = *report.preservation;
    if (result.listComplete) {
      std::string error = comparePreservation(p, c, result);
      if (!error.empty()) return error;
    }
    if (*result.preserving != preserving(c, p)) return "wrong preservation answer";
    // A list cut short is a true beginning of the whole list.
    std::string error = compareLostList(result, lostDependencies(p, c));
    if (!error.empty()) return error;
  } else if (report.preservation && !report.preservation->lost.empty()) {
    return "lost dependencies listed when nothing was decided";
  }
  // A repair not decided is shown as such and claims nothing; one whose key search was cut
  // short claims only its schemas for preservation.
  if (report.repair && report.repair->decided) {
    const RepairResult& repair = *report.repair;
    Problem repaired = p;
    for (const AttributeSet& s : repair.addForPreservation) {
      if (!repair.preservationDecided) return "schemas added for an undecided preservation";
      repaired.schemas.push_back(maskOf(s));
    }
    if (!repair.keyDecided) {
      if (repair.addForLossless || repair.keyHolder || repair.repairedLossless ||
          repair.repairedPreserving) {
        return "a repair whose key search was cut short answers for the key";
      }
      return "";
    }
    // A lossy decomposition gets a key unless a schema holds one.
    const std::optional<bool> afterLost = repair.addForPreservation.empty()
                                              ? std::optional<bool>(report.lossless)
                                              : repair.withPreservationLossless;
    if (afterLost && !*afterLost && p.relation != 0 &&
        holdsKey(c, repaired) == repair.addForLossless.has_value()) {
      return repair.addForLossless ? "a key suggested where a schema holds one"
                                   : "no key suggested, yet no schema holds one";
    }
    if (repair.addForLossless) {
      Mask added = maskOf(*repair.addForLossless);
      if (!isKey(added) && added != p.relation) return "the schema added for the join is no key";
      repaired.schemas.push_back(added);
    }
    if (repair.repairedLossless != lossless(repaired)) return "the repaired verdict is wrong";
    if (repair.repairedPreserving &&
        *repair.repairedPreserving != preserving(allClosures(p.f, p.names), repaired)) {
      return "the repaired preservation is wrong";
    }
  }
  return "";
}

// The first way two reports of the same problem differ in what checks both ran, or "".
inline std::string sameAnswers(const DesignReport& a, const DesignReport& b) {
  auto sameSets = [](const DependencySet& x, const DependencySet& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t d = 0; d < x.size(); ++d) {
      auto l = x.lhs(d), r = y.lhs(d);
      if (!std::equal(l.begin(), l.end(), r.begin(), r.end()) || x.rhs(d) != y.rhs(d)) {
        return false;
      }
    }
    return true;
  };
  auto sameLost = [](const std::vector<LostDependency>& x, const std::vector<LostDependency>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (x[i].lhs != y[i].lhs || x[i].rhs != y[i].rhs || *x[i].closure != *y[i].closure) {
        return false;
      }
    }
    return true;
  };
  // A check that one report lacks is skipped, so a partial report can be compared with a full one.
  if (a.cover && b.cover &&
      (a.cover->decided != b.cover->decided ||
       !sameSets(a.cover->dependencies, b.cover->dependencies))) {
    return "the cover differs";
  }
  if (a.keys && b.keys &&
      (a.keys->complete != b.keys->complete || a.keys->count != b.keys->count ||
       a.keys->keys != b.keys->keys || a.keys->smallest != b.keys->smallest)) {
    return "the keys differ";
  }
  if (a.forms && b.forms) {
    // b.forms is indexed by a's length, so both reports must be about the same schemas.
    for (std::size_t i = 0; i < a.forms->size(); ++i) {
      const SchemaForm &x = (*a.forms)[i], &y = (*b.forms)[i];
      if (x.decided != y.decided) return "a schema is decided in one run only";
      if (!x.decided) continue;
      if (x.form != y.form || x.keys != y.keys || x.prime != y.prime) return "a form differs";
      // Settles presence first, so that testing x.violation alone makes both dereferences valid.
      if (x.violation.has_value() != y.violation.has_value()) return "a witness differs";
      if (x.violation &&
          (x.violation->lhs != y.violation->lhs || x.violation->rhs != y.violation->rhs ||
           x.violation->reason != y.violation->reason)) {
        return "a witness differs";
      }
    }
  }
  // preserving is compared together with its unset state: undecided in both reports counts as
  // equal.
  if (a.preservation && b.preservation &&
      (a.preservation->preserving != b.preservation->preserving ||
       a.preservation->listComplete != b.preservation->listComplete ||
       !sameLost(a.preservation->lost, b.preservation->lost))) {
    return "preservation differs";
  }
  if (a.repair && b.repair &&
      (a.repair->addForLossless != b.repair->addForLossless ||
       a.repair->addForPreservation != b.repair->addForPreservation ||
       a.repair->repairedLossless != b.repair->repairedLossless ||
       a.repair->repairedPreserving != b.repair->repairedPreserving ||
       a.repair->preservationDecided != b.repair->preservationDecided)) {
    return "the repair differs";
  }
  return "";
}

}  // namespace lossless::brute
