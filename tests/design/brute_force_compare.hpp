// A DesignReport compared with brute force, check by check; shared by the tests and the fuzz
// target.
#pragma once

#include <algorithm>
#include <string>

#include "brute_force.hpp"

namespace lossless::brute {

inline std::string compareCover(const Problem& p, const std::vector<Mask>& c,
                                const MinimalCover& cover) {
  std::vector<Fd> g;
  const DependencySet& set = cover.dependencies;
  for (std::size_t d = 0; d < set.size(); ++d) g.push_back({maskOf(set.lhs(d)), set.rhs(d)});
  if (allClosures(g, p.names) != c) return "the cover is not equivalent to F";
  if (!cover.decided) return "the cover was not decided on a small problem";
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (has(g[i].lhs, g[i].rhs)) return "the cover holds a trivial dependency";
    for (unsigned b = 0; b < p.names; ++b) {
      if (has(g[i].lhs, b) && has(c[g[i].lhs & ~(Mask{1} << b)], g[i].rhs)) {
        return "extraneous left-hand name in " + fdText(g[i].lhs, g[i].rhs);
      }
    }
    std::vector<Fd> rest = g;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if (has(closure(rest, g[i].lhs), g[i].rhs)) return "redundant " + fdText(g[i].lhs, g[i].rhs);
  }
  return "";
}

inline std::string compareKeys(const Problem& p, const std::vector<Mask>& c,
                               const KeysResult& keys) {
  std::vector<Mask> expected = keysOf(c, p.relation);
  if (!keys.complete) return "keys not decided on a small problem";
  if (keys.count != expected.size()) return "wrong number of keys";
  std::vector<Mask> listed;
  for (const AttributeSet& k : keys.keys) listed.push_back(maskOf(k));
  std::sort(listed.begin(), listed.end());
  if (listed != expected) return "wrong keys";
  std::size_t fewest = 99;
  for (Mask k : expected)
    fewest = std::min<std::size_t>(fewest, static_cast<std::size_t>(std::popcount(k)));
  if (static_cast<std::size_t>(std::popcount(maskOf(keys.smallest))) != fewest) {
    return "the smallest key is not smallest";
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
  return holds && valid ? "" : "invalid witness " + fdText(x, v.rhs);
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
  if (result.lost.size() > lost.size()) return "wrong number of lost dependencies";
  for (std::size_t i = 0; i < result.lost.size(); ++i) {
    const LostDependency& got = result.lost[i];
    if (maskOf(got.lhs) != lost[i].first.lhs || got.rhs != lost[i].first.rhs) {
      return "wrong lost dependency";
    }
    if (maskOf(got.closure) != lost[i].second) return "wrong final Z";
  }
  return "";
}

inline std::string comparePreservation(const Problem& p, const std::vector<Mask>& c,
                                       const PreservationResult& result) {
  if (!result.preserving || !result.listComplete) return "preservation not decided";
  std::vector<std::pair<Fd, Mask>> lost = lostDependencies(p, c);
  if (*result.preserving != lost.empty()) return "wrong preservation answer";
  if (result.lost.size() != lost.size()) return "wrong number of lost dependencies";
  return compareLostList(result, lost);
}

inline std::string compareRepair(const Problem& p, const std::vector<Mask>& c, bool wasLossless,
                                 const RepairResult& repair) {
  Problem repaired = p;
  if (!wasLossless && p.relation != 0) {
    if (!repair.addForLossless) return "no key suggested for a lossy decomposition";
    Mask key = maskOf(*repair.addForLossless);
    std::vector<Mask> keys = keysOf(c, p.relation);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return "the added schema is no key";
    for (Mask k : keys)
      if (std::popcount(k) < std::popcount(key)) return "a smaller key exists";
    repaired.schemas.push_back(key);
  } else if (repair.addForLossless) {
    return "a key suggested for a lossless decomposition";
  }
  bool allWithin = true;
  for (const Fd& d : p.f) allWithin = allWithin && subset(d.lhs | (Mask{1} << d.rhs), p.relation);
  for (const AttributeSet& s : repair.addForPreservation) {
    if (!subset(maskOf(s), p.relation)) return "an added schema outside R";
    repaired.schemas.push_back(maskOf(s));
  }
  if (repair.repairedLossless != lossless(repaired)) return "the repaired verdict is wrong";
  if (repair.repairedPreserving != preserving(allClosures(p.f, p.names), repaired)) {
    return "the repaired preservation is wrong";
  }
  if (allWithin && p.relation != 0 && !(repair.repairedLossless && *repair.repairedPreserving)) {
    return "the repair does not repair";
  }
  return "";
}

// The first way report differs from brute force, or "" when it agrees throughout (or the
// problem has too many names to compare).
inline std::string compare(const InputModel& model, const DesignReport& report) {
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
  if (report.repair) {
    const RepairResult& repair = *report.repair;
    Problem repaired = p;
    if (repair.addForLossless) {
      Mask added = maskOf(*repair.addForLossless);
      if (!isKey(added) && added != p.relation) return "the schema added for the join is no key";
      repaired.schemas.push_back(added);
    }
    for (const AttributeSet& s : repair.addForPreservation) {
      if (!repair.preservationDecided) return "schemas added for an undecided preservation";
      repaired.schemas.push_back(maskOf(s));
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
      if (x[i].lhs != y[i].lhs || x[i].rhs != y[i].rhs || x[i].closure != y[i].closure) {
        return false;
      }
    }
    return true;
  };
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
    for (std::size_t i = 0; i < a.forms->size(); ++i) {
      const SchemaForm &x = (*a.forms)[i], &y = (*b.forms)[i];
      if (x.decided != y.decided) return "a schema is decided in one run only";
      if (!x.decided) continue;
      if (x.form != y.form || x.keys != y.keys || x.prime != y.prime) return "a form differs";
      if (x.violation.has_value() != y.violation.has_value()) return "a witness differs";
      if (x.violation &&
          (x.violation->lhs != y.violation->lhs || x.violation->rhs != y.violation->rhs ||
           x.violation->reason != y.violation->reason)) {
        return "a witness differs";
      }
    }
  }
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
