// Tests of the join on the rows: a lossy and a lossless decomposition of the same rows, the
// spurious rows with the lines they came from, a given dependency the rows break, missing
// values under both choices, and the bound.
#include "table/row_join.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/csv_reader.hpp"

namespace lossless {
namespace {

Table tableOf(const std::string& csv, bool nullEqual = true) {
  CsvOptions options;
  options.nullEqual = nullEqual;
  return readCsv(csv, options);
}

// A missing value prints as "?", and the source lines follow the values, so one string comparison
// checks both.
std::string shown(const SpuriousRow& row) {
  std::string text;
  for (const auto& value : row.values) text += (value ? *value : "?") + ",";
  text += " from";
  for (std::size_t line : row.sourceLines) text += " " + std::to_string(line);
  return text;
}

TEST(RowJoinTest, CountsTheJoinAndShowsSpuriousRowsWithTheirSources) {
  Table table = tableOf("A,B,C\n1,x,p\n2,x,q\n1,x,p\n");
  EXPECT_EQ(distinctRowCount(table), 2u);
  const std::vector<ColumnDependency> given = {{{1}, {2}, "B->C"}, {{0}, {1}, "A->B"}};
  JoinOnRows lossy = joinOnRows(table, {{0, 1}, {1, 2}}, given, UINT64_MAX);
  EXPECT_TRUE(lossy.decided);
  EXPECT_EQ(lossy.joinRows, 4u);
  EXPECT_EQ(lossy.spuriousRows, 2u);
  ASSERT_EQ(lossy.examples.size(), 2u);
  EXPECT_EQ(shown(lossy.examples[0]), "1,x,q, from 2 3");
  EXPECT_EQ(shown(lossy.examples[1]), "2,x,p, from 3 2");
  // A->B holds, since both rows with A = 1 have B = x, so it is not listed.
  ASSERT_EQ(lossy.broken.size(), 1u);
  EXPECT_EQ(lossy.broken[0].dependency, "B->C");
  EXPECT_EQ(lossy.broken[0].firstLine, 2u);
  EXPECT_EQ(lossy.broken[0].secondLine, 3u);
  EXPECT_EQ(lossy.schemas, (std::vector<std::vector<std::string>>{{"A", "B"}, {"B", "C"}}));

  // The shared column A differs between the two distinct rows, so each joins only with itself.
  JoinOnRows lossless = joinOnRows(table, {{0, 1}, {0, 2}}, given, UINT64_MAX);
  EXPECT_EQ(lossless.joinRows, 2u);
  EXPECT_EQ(lossless.spuriousRows, 0u);
  EXPECT_TRUE(lossless.examples.empty());

  JoinOnRows stopped = joinOnRows(table, {{0, 1}, {1, 2}}, given, 10);
  EXPECT_FALSE(stopped.decided);
}

TEST(RowJoinTest, MissingValuesJoinOnlyWhenTheyAreEqual) {
  const std::string csv = "A,B,C\n1,,p\n2,,q\n";
  JoinOnRows equal = joinOnRows(tableOf(csv, true), {{0, 1}, {1, 2}}, {}, UINT64_MAX);
  EXPECT_EQ(equal.joinRows, 4u);
  EXPECT_EQ(equal.spuriousRows, 2u);
  EXPECT_EQ(shown(equal.examples[0]), "1,?,q, from 2 3");
  // Here a missing B matches only the one from its own row, leaving the two original rows.
  JoinOnRows apart = joinOnRows(tableOf(csv, false), {{0, 1}, {1, 2}}, {}, UINT64_MAX);
  EXPECT_EQ(apart.joinRows, 2u);
  EXPECT_EQ(apart.spuriousRows, 0u);
  // Each blank line is a row whose single value is missing.
  EXPECT_EQ(distinctRowCount(tableOf("A\n\n\n", false)), 2u);
  EXPECT_EQ(distinctRowCount(tableOf("A\n\n\n", true)), 1u);
}

}  // namespace
}  // namespace lossless
