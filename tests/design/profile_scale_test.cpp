// The design answers on profiler-shaped dependency sets (hundreds to thousands of minimal
// dependencies, left sides of 2 to 6 names, one relation of up to 70 names) against a simple
// implementation of its own: closures by scanning every dependency until nothing changes, keys
// by Lucchesi and Osborn's method on those closures, forms by their definitions, the chase on a
// tableau of symbols. The sets are generated here, as bench/generate makes the larger ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "chase/chase.hpp"
#include "design/design_report.hpp"
#include "random.hpp"
#include "table/dependency_discovery.hpp"

namespace lossless {
namespace {

// A set of up to 128 names.
struct Names {
  std::array<std::uint64_t, 2> w{};
  bool has(unsigned i) const { return (w[i / 64] >> (i % 64)) & 1u; }
  void add(unsigned i) { w[i / 64] |= std::uint64_t{1} << (i % 64); }
  void remove(unsigned i) { w[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }
  bool within(const Names& o) const { return (w[0] & ~o.w[0]) == 0 && (w[1] & ~o.w[1]) == 0; }
  Names operator|(const Names& o) const { return {{w[0] | o.w[0], w[1] | o.w[1]}}; }
  Names operator&(const Names& o) const { return {{w[0] & o.w[0], w[1] & o.w[1]}}; }
  unsigned count() const {
    return static_cast<unsigned>(std::popcount(w[0]) + std::popcount(w[1]));
  }
  auto operator<=>(const Names&) const = default;
};

struct Fd {
  Names lhs;
  unsigned rhs = 0;
};

Names namesOf(const AttributeSet& set) {
  Names x;
  set.forEach([&](NameId id) { x.add(id); });
  return x;
}

Names namesOf(std::span<const NameId> ids) {
  Names x;
  for (NameId id : ids) x.add(id);
  return x;
}

Names allNames(unsigned n) {
  Names x;
  for (unsigned i = 0; i < n; ++i) x.add(i);
  return x;
}

// X+ under fds, every dependency scanned each round.
Names closure(const std::vector<Fd>& fds, Names x) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const Fd& d : fds) {
      if (!x.has(d.rhs) && d.lhs.within(x)) {
        x.add(d.rhs);
        changed = true;
      }
    }
  }
  return x;
}

std::vector<Fd> fdsOf(const DependencySet& set) {
  std::vector<Fd> out;
  for (std::size_t d = 0; d < set.size(); ++d) out.push_back({namesOf(set.lhs(d)), set.rhs(d)});
  return out;
}

// A key inside s (a superkey), names dropped in id order.
Names cutKey(const std::vector<Fd>& fds, Names s, const Names& all) {
  for (unsigned i = 0; i < 128; ++i) {
    if (!s.has(i)) continue;
    Names t = s;
    t.remove(i);
    if (all.within(closure(fds, t))) s = t;
  }
  return s;
}

// Every key of R, by Lucchesi and Osborn's method.
std::vector<Names> keysOf(const std::vector<Fd>& fds, const Names& all) {
  std::vector<Names> keys{cutKey(fds, all, all)};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    for (const Fd& d : fds) {
      if (!keys[k].has(d.rhs)) continue;
      Names s = keys[k];
      s.remove(d.rhs);
      s = s | d.lhs;
      bool holdsOne = false;
      for (const Names& key : keys) holdsOne = holdsOne || key.within(s);
      if (!holdsOne) keys.push_back(cutKey(fds, s, all));
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The form of schema s by the definitions (every X within s and A in s - X with A in X+):
// 4 BCNF, 3 3NF, 2 2NF, 1 1NF. For schemas of a few names.
int formOf(const std::vector<Fd>& fds, const Names& s) {
  std::vector<unsigned> ids;
  for (unsigned i = 0; i < 128; ++i)
    if (s.has(i)) ids.push_back(i);
  const std::size_t subsets = std::size_t{1} << ids.size();
  std::vector<Names> sets(subsets), closures(subsets);
  for (std::size_t m = 0; m < subsets; ++m) {
    for (std::size_t b = 0; b < ids.size(); ++b)
      if ((m >> b) & 1u) sets[m].add(ids[b]);
    closures[m] = closure(fds, sets[m]) & s;
  }
  auto superkey = [&](std::size_t m) { return closures[m] == s; };
  std::vector<std::size_t> keys;
  Names prime;
  for (std::size_t m = 0; m < subsets; ++m) {
    bool key = superkey(m);
    for (std::size_t b = 0; b < ids.size() && key; ++b)
      if ((m >> b) & 1u) key = !superkey(m & ~(std::size_t{1} << b));
    if (key) {
      keys.push_back(m);
      prime = prime | sets[m];
    }
  }
  bool bcnf = true, third = true, second = true;
  for (std::size_t m = 0; m < subsets; ++m) {
    for (std::size_t b = 0; b < ids.size(); ++b) {
      const unsigned a = ids[b];
      if (((m >> b) & 1u) || !closures[m].has(a)) continue;
      bcnf = bcnf && superkey(m);
      third = third && (superkey(m) || prime.has(a));
      for (std::size_t k : keys)
        if (!prime.has(a) && (m & ~k) == 0 && m != k) second = false;
    }
  }
  return !second ? 1 : !third ? 2 : !bcnf ? 3 : 4;
}

// The chase of the schemas over the names of all: lossless when some row ends all
// distinguished (symbol 0).
bool chaseLossless(const std::vector<Fd>& fds, const std::vector<Names>& schemas, unsigned n) {
  std::vector<std::vector<unsigned>> rows;
  unsigned next = 1;
  for (const Names& s : schemas) {
    std::vector<unsigned> row(n);
    for (unsigned i = 0; i < n; ++i) row[i] = s.has(i) ? 0 : next++;
    rows.push_back(std::move(row));
  }
  auto done = [&] {
    for (const auto& row : rows)
      if (std::all_of(row.begin(), row.end(), [](unsigned v) { return v == 0; })) return true;
    return false;
  };
  for (bool changed = true; changed && !done();) {
    changed = false;
    for (const Fd& d : fds) {
      std::map<std::vector<unsigned>, std::vector<std::size_t>> groups;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<unsigned> key;
        for (unsigned i = 0; i < n; ++i)
          if (d.lhs.has(i)) key.push_back(rows[r][i]);
        groups[key].push_back(r);
      }
      for (const auto& [key, members] : groups) {
        unsigned least = rows[members[0]][d.rhs];
        for (std::size_t r : members) least = std::min(least, rows[r][d.rhs]);
        for (std::size_t r : members) {
          const unsigned old = rows[r][d.rhs];
          if (old == least) continue;
          for (auto& row : rows)  // a symbol is renamed everywhere it stands
            if (row[d.rhs] == old) row[d.rhs] = least;
          changed = true;
        }
      }
    }
  }
  return done();
}

// Preserved when A is in Z, Z grown from X by closure(Z & S) & S over the schemas (at once
// when one schema holds X and A).
bool preserving(const std::vector<Fd>& fds, const std::vector<Names>& schemas) {
  for (const Fd& d : fds) {
    Names whole = d.lhs;
    whole.add(d.rhs);
    if (std::any_of(schemas.begin(), schemas.end(),
                    [&](const Names& s) { return whole.within(s); }))
      continue;
    Names z = d.lhs;
    for (bool grew = true; grew && !z.has(d.rhs);) {
      grew = false;
      for (const Names& s : schemas) {
        Names more = z | (closure(fds, z & s) & s);
        grew = grew || more != z;
        z = more;
      }
    }
    if (!z.has(d.rhs)) return false;
  }
  return true;
}

std::string nameList(const Names& x) {
  std::string text;
  for (unsigned i = 0; i < 128; ++i) {
    if (!x.has(i)) continue;
    if (!text.empty()) text += ',';
    text += 'A' + std::to_string(i);
  }
  return text;
}

// One relation of n names and the dependencies, as input text.
std::string problemText(unsigned n, const std::vector<Fd>& fds) {
  std::string text = nameList(allNames(n)) + "\n\n";
  for (const Fd& d : fds) text += nameList(d.lhs) + "->A" + std::to_string(d.rhs) + "\n";
  return text;
}

// Left sides of 2 to 6 names among the first `sources` (the columns that identify, in a
// profiled table), drawn for each right-hand name in turn, none inside or around an earlier
// one of the same name: bench/generate minimal with fewer keys.
std::vector<Fd> drawnMinimalSet(unsigned n, unsigned sources, unsigned count, std::uint64_t seed) {
  test::Random random(seed);
  std::vector<Fd> fds;
  for (unsigned tries = 0; fds.size() < count && tries < 50 * count; ++tries) {
    const unsigned a = static_cast<unsigned>(fds.size() % n);
    const unsigned size = random.between(2, 6);
    Names x;
    while (x.count() < size) {
      unsigned b = random.between(0, sources - 1);
      if (b != a) x.add(b);
    }
    bool free = true;
    for (const Fd& d : fds)
      if (d.rhs == a && (x.within(d.lhs) || d.lhs.within(x))) free = false;
    if (free) fds.push_back({x, a});
  }
  return fds;
}

// Every minimal dependency of a random table whose columns are drawn from small domains, as
// the discovery finds them: a profiler's set.
std::vector<Fd> minedSet(unsigned columns, unsigned rows, std::uint64_t seed) {
  test::Random random(seed);
  Table table;
  for (unsigned c = 0; c < columns; ++c) {
    TableColumn column{"A" + std::to_string(c), {}};
    const unsigned domain = random.between(2, 12);
    for (unsigned v = 0; v < domain; ++v) column.values.push_back(std::to_string(v));
    table.columns.push_back(std::move(column));
  }
  table.rowCount = rows;
  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      table.cells.push_back(random.between(
          0, static_cast<unsigned>(table.columns[c].values.size()) - 1));
    }
  }
  table.rowLines.resize(rows, 0);
  DiscoveredDependencies found = discoverDependencies(table, 100'000'000);
  EXPECT_TRUE(found.complete);
  std::vector<Fd> fds;
  for (const FoundDependency& d : found.dependencies) {
    Fd fd{{}, d.rhs};
    for (std::uint32_t c : d.lhs) fd.lhs.add(c);
    fds.push_back(fd);
  }
  return fds;
}

struct Shape {
  const char* name;
  unsigned names;
  std::vector<Fd> fds;
};

// Checks every answer of one report against the simple implementation.
void checkShape(const Shape& shape) {
  SCOPED_TRACE(shape.name);
  const unsigned n = shape.names;
  const Names all = allNames(n);
  const std::vector<Fd>& f = shape.fds;
  ASSERT_GE(f.size(), 100u) << "too small to be a profiler's set";
  const InputModel model = readInput(problemText(n, f));
  ASSERT_EQ(model.names.size(), n);
  const bool verdict = chase(model);
  DesignReport report =
      analyzeDesign(model, verdict, {}, {NormalizationTarget::Third, std::nullopt});

  // The cover: equivalent to F, no extraneous left-hand name, no redundant dependency.
  ASSERT_TRUE(report.cover && report.cover->decided);
  const std::vector<Fd> cover = fdsOf(report.cover->dependencies);
  for (const Fd& d : f) ASSERT_TRUE(closure(cover, d.lhs).has(d.rhs)) << "F not implied";
  for (std::size_t i = 0; i < cover.size(); ++i) {
    const Fd& d = cover[i];
    ASSERT_FALSE(d.lhs.has(d.rhs));
    ASSERT_TRUE(closure(f, d.lhs).has(d.rhs)) << "not implied by F: " << nameList(d.lhs);
    for (unsigned b = 0; b < n; ++b) {
      if (!d.lhs.has(b)) continue;
      Names x = d.lhs;
      x.remove(b);
      ASSERT_FALSE(closure(f, x).has(d.rhs)) << "extraneous A" << b << " in " << nameList(d.lhs);
    }
    std::vector<Fd> rest = cover;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    ASSERT_FALSE(closure(rest, d.lhs).has(d.rhs)) << "redundant: " << nameList(d.lhs);
  }

  // The keys, all of them when complete; each listed one a key.
  ASSERT_TRUE(report.keys);
  const KeysResult& keys = *report.keys;
  const std::vector<Names> expectedKeys = keysOf(cover, all);
  std::vector<Names> listed;
  for (const AttributeSet& key : keys.keys) listed.push_back(namesOf(key));
  for (const Names& key : listed)
    ASSERT_TRUE(std::binary_search(expectedKeys.begin(), expectedKeys.end(), key))
        << "not a key: " << nameList(key);
  ASSERT_TRUE(keys.complete);
  EXPECT_EQ(keys.count, expectedKeys.size());
  EXPECT_EQ(listed.size(), std::min(expectedKeys.size(), kListedKeys));

  // R's form, from the keys and the cover (every dependency of a cover tests the form).
  Names prime;
  for (const Names& key : expectedKeys) prime = prime | key;
  bool bcnf = true, third = true, second = true;
  for (const Fd& d : cover) {
    const bool superkey = all.within(closure(cover, d.lhs));
    bcnf = bcnf && superkey;
    third = third && (superkey || prime.has(d.rhs));
  }
  for (const Names& key : expectedKeys) {
    for (unsigned b = 0; b < n; ++b) {
      if (!key.has(b)) continue;
      Names part = key;
      part.remove(b);
      Names given = closure(cover, part);
      for (unsigned a = 0; a < n; ++a)
        if (given.has(a) && !part.has(a) && !prime.has(a)) second = false;
    }
  }
  const int expectedForm = !second ? 1 : !third ? 2 : !bcnf ? 3 : 4;
  ASSERT_TRUE(report.forms && report.forms->size() == 1);
  const SchemaForm& form = report.forms->front();
  ASSERT_TRUE(form.decided);
  EXPECT_EQ(static_cast<int>(form.form), expectedForm);
  EXPECT_EQ(namesOf(form.prime), prime);
  // R's own cover is the minimal cover, however its form was decided: one cover of F a page.
  ASSERT_TRUE(form.cover);
  const std::vector<Fd> shown = fdsOf(*form.cover);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), cover.begin(), cover.end(),
                         [](const Fd& a, const Fd& b) { return a.lhs == b.lhs && a.rhs == b.rhs; }));

  // The designs: lossless, preserving, each schema's form as reported. F and the cover were
  // found equivalent, so the reference closes over the cover from here on.
  ASSERT_TRUE(report.normalization && report.normalization->decided);
  const NormalizationResult& design = *report.normalization;
  std::vector<Names> schemas;
  for (const AttributeSet& s : design.schemas) schemas.push_back(namesOf(s));
  EXPECT_EQ(design.verdicts.lossless, std::optional<bool>(chaseLossless(cover, schemas, n)));
  EXPECT_EQ(design.verdicts.lossless, std::optional<bool>(true));
  EXPECT_EQ(design.verdicts.preserving, std::optional<bool>(preserving(cover, schemas)));
  EXPECT_EQ(design.verdicts.preserving, std::optional<bool>(true));
  ASSERT_EQ(design.verdicts.forms.size(), schemas.size());
  for (std::size_t i = 0, checked = 0; i < schemas.size() && checked < 60; ++i) {
    const SchemaForm& got = design.verdicts.forms[i];
    if (!got.decided || schemas[i].count() > 8) continue;
    ++checked;
    EXPECT_EQ(static_cast<int>(got.form), formOf(cover, schemas[i])) << nameList(schemas[i]);
    EXPECT_GE(static_cast<int>(got.form), 3) << nameList(schemas[i]);
  }

  // The BCNF design: lossless, every schema in BCNF, preserving as the test finds.
  DesignReport split = analyzeDesign(model, verdict, {0, 0},
                                     {NormalizationTarget::BoyceCodd, std::nullopt});
  ASSERT_TRUE(split.normalization && split.normalization->decided);
  std::vector<Names> parts;
  for (const AttributeSet& s : split.normalization->schemas) parts.push_back(namesOf(s));
  EXPECT_TRUE(chaseLossless(cover, parts, n));
  EXPECT_EQ(split.normalization->verdicts.lossless, std::optional<bool>(true));
  EXPECT_EQ(split.normalization->verdicts.preserving,
            std::optional<bool>(preserving(cover, parts)));
  for (const Names& s : parts) {
    if (s.count() <= 10) {
      EXPECT_EQ(formOf(cover, s), 4) << nameList(s);
    }
  }
}

TEST(ProfileScaleTest, DesignAnswersAgreeWithScanningClosures) {
  const Shape shapes[] = {
      {"a mined table of 14 columns", 14, minedSet(14, 60, 3)},
      {"1,500 drawn over 24 names", 24, drawnMinimalSet(24, 12, 1500, 5)},
      {"1,200 drawn over 64 names (one word)", 64, drawnMinimalSet(64, 14, 1200, 7)},
      {"800 drawn over 70 names (beyond one word)", 70, drawnMinimalSet(70, 12, 800, 11)},
  };
  for (const Shape& shape : shapes) checkShape(shape);
}

}  // namespace
}  // namespace lossless
