// Closures as bit operations against closures by scanning every dependency until nothing
// changes; and the checks over at most 64 names against the same checks over a universe too
// wide for masks, on sets shaped like a profiler's.
#include "design/mask_closure.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "design/keys.hpp"
#include "design/minimal_cover.hpp"
#include "random.hpp"

namespace lossless {
namespace {

struct Fd {
  std::uint64_t lhs;
  NameId rhs;
};

// The independent simple closure: scan every dependency until a round adds nothing.
std::uint64_t scanningClosure(const std::vector<Fd>& f, std::uint64_t x,
                              const std::vector<bool>* disabled = nullptr) {
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t d = 0; d < f.size(); ++d) {
      if (disabled && (*disabled)[d]) continue;
      if ((f[d].lhs & ~x) == 0 && !((x >> f[d].rhs) & 1u)) {
        x |= std::uint64_t{1} << f[d].rhs;
        grew = true;
      }
    }
  }
  return x;
}

// Left sides of lo..hi names among the first `names`, as a profiler finds them; a few empty.
std::vector<Fd> randomSet(test::Random& random, unsigned names, std::size_t count, unsigned lo,
                          unsigned hi) {
  std::vector<Fd> f;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t lhs = 0;
    const unsigned size = random.oneIn(200) ? 0 : std::min(random.between(lo, hi), names);
    while (static_cast<unsigned>(std::popcount(lhs)) < size)
      lhs |= std::uint64_t{1} << random.below(names);
    f.push_back({lhs, random.below(names)});
  }
  return f;
}

DependencySet asSet(const std::vector<Fd>& f) {
  DependencySet set;
  std::vector<NameId> lhs;
  for (const Fd& d : f) {
    lhs.clear();
    for (std::uint64_t bits = d.lhs; bits != 0; bits &= bits - 1)
      lhs.push_back(static_cast<NameId>(std::countr_zero(bits)));
    set.add(lhs, d.rhs);
  }
  return set;
}

TEST(MaskClosureTest, SameAsScanning) {
  test::Random random(7);
  for (int round = 0; round < 200; ++round) {
    const unsigned names = random.between(1, 64);
    std::vector<Fd> f = randomSet(random, names, random.between(0, 300), 1, 4);
    MaskClosure masks(asSet(f));
    std::vector<bool> disabled(f.size(), false);
    for (int trial = 0; trial < 50; ++trial) {
      if (!f.empty() && random.oneIn(3)) {
        const std::uint32_t d = random.below(static_cast<std::uint32_t>(f.size()));
        disabled[d] = !disabled[d];
        masks.setEnabled(d, !disabled[d]);
      }
      std::uint64_t x = 0;
      for (unsigned k = random.below(6); k > 0; --k) x |= std::uint64_t{1} << random.below(names);
      WorkMeter work;
      const std::uint64_t whole = scanningClosure(f, x, &disabled);
      ASSERT_EQ(masks.closure(x, work), whole) << "round " << round << ", trial " << trial;
      // With a target: all of it when the closure holds it, else the whole closure.
      const std::uint64_t target = std::uint64_t{1} << random.below(names);
      const std::uint64_t part = masks.closure(x, work, target);
      ASSERT_EQ(part & ~whole, 0u);
      ASSERT_EQ(part & target, whole & target);
      if ((whole & target) != target) {
        ASSERT_EQ(part, whole);
      }
    }
  }
}

// A profiler-shaped set (thousands of dependencies, left sides of 2 to 6 names, 20 or 27
// names): the cover and the keys over masks are the ones made over a universe too wide for
// them (the same problem with 40 more names that nothing uses), and the cover is minimal by
// closures by scanning.
TEST(MaskClosureTest, ProfileShapedChecksAsWithoutMasks) {
  test::Random random(11);
  for (unsigned names : {20u, 27u}) {
    SCOPED_TRACE(names);
    std::vector<Fd> f = randomSet(random, names, 4000, 2, 6);
    DesignProblem problem;
    problem.nameCount = problem.attributeCount = names;
    problem.relation = AttributeSet(names);
    for (NameId id = 0; id < names; ++id) problem.relation.insert(id);
    problem.schemas.push_back(problem.relation);
    problem.dependencies = asSet(f);
    DesignProblem wide = problem;
    wide.nameCount = names + 40;
    wide.relation = AttributeSet(wide.nameCount);
    for (NameId id = 0; id < names; ++id) wide.relation.insert(id);
    wide.schemas = {wide.relation};

    MinimalCover cover = minimalCover(problem, UINT64_MAX);
    MinimalCover wideCover = minimalCover(wide, UINT64_MAX);
    ASSERT_TRUE(cover.decided);
    ASSERT_EQ(cover.dependencies.size(), wideCover.dependencies.size());
    std::vector<Fd> g;
    for (std::size_t d = 0; d < cover.dependencies.size(); ++d) {
      auto lhs = cover.dependencies.lhs(d);
      auto wideLhs = wideCover.dependencies.lhs(d);
      ASSERT_TRUE(std::equal(lhs.begin(), lhs.end(), wideLhs.begin(), wideLhs.end()));
      ASSERT_EQ(cover.dependencies.rhs(d), wideCover.dependencies.rhs(d));
      std::uint64_t mask = 0;
      for (NameId id : lhs) mask |= std::uint64_t{1} << id;
      g.push_back({mask, cover.dependencies.rhs(d)});
    }
    ASSERT_EQ(cover.origins, wideCover.origins);
    // Equivalent to F, no extraneous name, no redundant dependency.
    for (const Fd& d : f) {
      ASSERT_TRUE((scanningClosure(g, d.lhs) >> d.rhs) & 1u);
    }
    std::vector<bool> left(g.size(), false);
    for (std::size_t d = 0; d < g.size(); ++d) {
      ASSERT_TRUE((scanningClosure(f, g[d].lhs) >> g[d].rhs) & 1u);
      for (std::uint64_t bits = g[d].lhs; bits != 0; bits &= bits - 1) {
        ASSERT_FALSE((scanningClosure(f, g[d].lhs & ~(bits & (~bits + 1))) >> g[d].rhs) & 1u);
      }
      left[d] = true;
      ASSERT_FALSE((scanningClosure(g, g[d].lhs, &left) >> g[d].rhs) & 1u);
      left[d] = false;
    }

    ClosureOracle oracle(problem.nameCount, cover.dependencies);
    ClosureOracle wideOracle(wide.nameCount, wideCover.dependencies);
    KeysResult keys = candidateKeys(problem, oracle, UINT64_MAX);
    KeysResult wideKeys = candidateKeys(wide, wideOracle, UINT64_MAX);
    ASSERT_TRUE(keys.complete);
    EXPECT_EQ(keys.count, wideKeys.count);
    ASSERT_EQ(keys.keys.size(), wideKeys.keys.size());
    const std::uint64_t all = (std::uint64_t{1} << names) - 1;
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
      EXPECT_EQ(keys.keys[i].ids(), wideKeys.keys[i].ids());
      const std::uint64_t key = maskOfSet(keys.keys[i]);
      ASSERT_EQ(scanningClosure(f, key), all);
      for (std::uint64_t bits = key; bits != 0; bits &= bits - 1) {
        ASSERT_NE(scanningClosure(f, key & ~(bits & (~bits + 1))), all);
      }
    }
  }
}

}  // namespace
}  // namespace lossless
