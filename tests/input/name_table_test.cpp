// Tests of name interning: ids in order of first occurrence, byte-exact names.
#include "input/name_table.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace lossless {
namespace {

TEST(NameTableTest, KeepsIdsStableAcrossManyNames) {
  // Enough names to make the table grow several times.
  std::deque<std::string> texts;
  NameTable table;
  for (int i = 0; i < 5000; ++i) {
    texts.push_back("name" + std::to_string(i));
    ASSERT_EQ(table.intern(texts.back()), static_cast<NameId>(i));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string copy = texts[i];  // same bytes, other storage
    ASSERT_EQ(table.find(copy), static_cast<NameId>(i)) << copy;
    ASSERT_EQ(table.intern(copy), static_cast<NameId>(i)) << copy;
    ASSERT_EQ(table.name(static_cast<NameId>(i)), copy);
  }
  EXPECT_EQ(table.size(), 5000u);
  EXPECT_EQ(table.find("name5000"), kNotFound);
}

TEST(NameTableTest, NamesDifferingInAnyByteAreDistinct) {
  using namespace std::string_view_literals;
  // Pairs that differ only in length, case, a NUL byte or past the 8th byte.
  const std::string_view names[] = {
      "A"sv,         "a"sv,         "A\0"sv,      "A "sv,         ""sv,
      "abcdefgh1"sv, "abcdefgh2"sv, "abcdefgh"sv, "abcdefgh\0"sv, "\xE9"sv,
  };
  NameTable table;
  for (std::string_view name : names) table.intern(name);
  ASSERT_EQ(table.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(table.find(names[i]), static_cast<NameId>(i)) << i;
  }
}

// Every length up to 16, and for each a name differing from the plain one in each single
// byte (to a NUL or a byte with the top bit set): all distinct, each found as itself.
TEST(NameTableTest, EachByteOfEachLengthCounts) {
  std::deque<std::string> texts;
  for (std::size_t length = 0; length <= 16; ++length) {
    texts.emplace_back(length, 'x');
    for (std::size_t at = 0; at < length; ++at) {
      for (char other : {'\0', 'y', '\xE9'}) {
        texts.emplace_back(length, 'x');
        texts.back()[at] = other;
      }
    }
  }
  NameTable table;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(table.intern(texts[i]), static_cast<NameId>(i)) << i;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string copy = texts[i];
    EXPECT_EQ(table.find(copy), static_cast<NameId>(i)) << i;
  }
}

}  // namespace
}  // namespace lossless
