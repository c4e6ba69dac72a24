// The table of distinct dependencies against a std::set of the same keys.
#include "design/dependency_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace lossless {
namespace {

using Key = std::pair<std::vector<NameId>, NameId>;

// The repeats markRepeatedPlaces finds, handed over in blocks of three: each block once it is
// marked, the rest at the end, every place marked by then.
std::vector<bool> repeatedPlaces(const DependencySet& set) {
  constexpr std::uint8_t kUnmarked = 2;
  std::vector<std::uint8_t> marks(set.size(), kUnmarked);
  std::vector<bool> repeated;
  markRepeatedPlaces(set, marks, 3, [&](std::size_t count) {
    EXPECT_EQ(count, std::min(repeated.size() + 3, set.size()));
    for (std::size_t d = repeated.size(); d < count; ++d) {
      EXPECT_NE(marks[d], kUnmarked) << "place " << d << " reached but not marked";
      repeated.push_back(marks[d] == 1);
    }
    return true;
  });
  EXPECT_EQ(repeated.size(), set.size());
  return repeated;
}

// Many random dependencies over few names, so that repeats are common; the table starts with
// no room, so it grows many times on the way.
TEST(DependencyTableTest, FindsEveryRepeatAndOnlyRepeats) {
  std::mt19937 random(7);
  DependencySet set;
  DependencyTable table(set);
  std::set<Key> seen;
  std::vector<bool> repeats;
  for (int i = 0; i < 20000; ++i) {
    std::vector<NameId> lhs;
    for (int k = static_cast<int>(random() % 3); k >= 0; --k)
      lhs.push_back(static_cast<NameId>(random() % 6));
    std::sort(lhs.begin(), lhs.end());
    lhs.erase(std::unique(lhs.begin(), lhs.end()), lhs.end());
    NameId rhs = static_cast<NameId>(random() % 6);
    const bool fresh = seen.insert({lhs, rhs}).second;
    repeats.push_back(!fresh);
    ASSERT_EQ(table.absent(lhs, rhs), fresh) << "dependency " << i;
    set.add(lhs, rhs);
    ASSERT_EQ(table.insert(set.size() - 1), fresh) << "dependency " << i;
    EXPECT_FALSE(table.absent(lhs, rhs));
  }
  EXPECT_LT(seen.size(), 20000u);
  // The same repeats marked in one pass over the finished set.
  EXPECT_EQ(repeatedPlaces(set), repeats);
}

// The first of each kind is the one kept, wherever the repeats fall; nothing repeats in an
// empty set.
TEST(DependencyTableTest, RepeatedPlacesMarksAllButTheFirst) {
  EXPECT_TRUE(repeatedPlaces(DependencySet{}).empty());
  DependencySet set;
  set.add(std::vector<NameId>{1, 2}, 3);
  set.add(std::vector<NameId>{1, 3}, 3);
  set.add(std::vector<NameId>{}, 3);
  set.add(std::vector<NameId>{1, 2}, 3);
  set.add(std::vector<NameId>{}, 3);
  set.add(std::vector<NameId>{1, 2}, 4);
  EXPECT_EQ(repeatedPlaces(set), (std::vector<bool>{false, false, false, true, true, false}));
}

// Left sides of more than three names, and names past 2^15, are found by hash and compared
// name by name; they never pass for a short dependency with the same first names.
TEST(DependencyTableTest, RepeatedPlacesOfLongAndLargeDependencies) {
  const std::vector<std::pair<std::vector<NameId>, NameId>> dependencies = {
      {{1, 2, 3, 4}, 5}, {{1, 2, 3}, 5},  {{40000}, 1},     {{1}, 40000},
      {{1, 2, 3, 4}, 5}, {{40000}, 1},    {{1, 2, 3, 4}, 6}, {{1}, 40000},
      {{1, 2, 3}, 5},    {{1, 2, 3, 5}, 5}, {{1, 32767}, 2}, {{1, 32767}, 2},
  };
  DependencySet set;
  for (const auto& [lhs, rhs] : dependencies) set.add(lhs, rhs);
  EXPECT_EQ(repeatedPlaces(set), (std::vector<bool>{false, false, false, false, true, true,
                                                    false, true, true, false, false, true}));
  // Told to stop after the first block, the marking leaves the rest alone.
  std::vector<std::uint8_t> marks(set.size(), 2);
  markRepeatedPlaces(set, marks, 4, [](std::size_t) { return false; });
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2}));
  DependencyTable table(set);
  for (std::size_t d = 0; d < 4; ++d) table.insert(d);
  EXPECT_FALSE(table.absent(std::vector<NameId>{1, 2, 3, 4}, 5));
  EXPECT_FALSE(table.absent(std::vector<NameId>{40000}, 1));
  EXPECT_TRUE(table.absent(std::vector<NameId>{1, 2, 3, 4}, 6));
  EXPECT_TRUE(table.absent(std::vector<NameId>{1, 2, 3, 5}, 5));
  EXPECT_TRUE(table.absent(std::vector<NameId>{40001}, 1));
}

// The same names in another order or with another right side are other dependencies; the
// empty left side is one too.
TEST(DependencyTableTest, OrderAndRightSideCount) {
  DependencySet set;
  set.add(std::vector<NameId>{1, 2}, 3);
  set.add(std::vector<NameId>{}, 3);
  DependencyTable table(set, set.size());
  EXPECT_TRUE(table.insert(0));
  EXPECT_TRUE(table.insert(1));
  EXPECT_FALSE(table.insert(0));
  EXPECT_TRUE(table.absent(std::vector<NameId>{2, 1}, 3));
  EXPECT_TRUE(table.absent(std::vector<NameId>{1, 2}, 4));
  EXPECT_TRUE(table.absent(std::vector<NameId>{1}, 3));
  EXPECT_FALSE(table.absent(std::vector<NameId>{}, 3));
}

}  // namespace
}  // namespace lossless
