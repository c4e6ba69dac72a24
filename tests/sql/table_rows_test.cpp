// A table of data as SQL rows: a missing value is its text when missing values are equal, NULL
// when they are not; and what the rows tell of each column.
#include "sql/table_rows.hpp"

#include <gtest/gtest.h>

#include "table/csv_reader.hpp"

namespace lossless {
namespace {

using Row = std::vector<std::optional<std::string>>;

TEST(TableRowsTest, MissingValuesAreTextOrNull) {
  const std::string csv = "id,name\n1,\n22,\"O'Hara\"\n";
  CsvOptions equal;
  Table table = readCsv(csv, equal);
  SqlRows rows = tableRows(table, "people");
  EXPECT_EQ(rows.name, "people");
  EXPECT_EQ(rows.columns, (std::vector<std::string>{"id", "name"}));
  EXPECT_EQ(rows.rows, (std::vector<Row>{{"1", ""}, {"22", "O'Hara"}}));
  ColumnFacts facts = columnFacts(table);
  EXPECT_EQ(facts.width("id"), 3u);
  EXPECT_EQ(facts.width("name"), 6u);
  EXPECT_FALSE(facts.holdsNull("name"));

  CsvOptions distinct;
  distinct.nullText = "-";
  distinct.nullEqual = false;
  table = readCsv("id,name\n1,-\n-,x\n", distinct);
  EXPECT_EQ(tableRows(table, "t").rows,
            (std::vector<Row>{{"1", std::nullopt}, {std::nullopt, "x"}}));
  facts = columnFacts(table);
  EXPECT_TRUE(facts.holdsNull("id"));
  EXPECT_TRUE(facts.holdsNull("name"));
  EXPECT_EQ(facts.width("name"), 2u);
  EXPECT_EQ(facts.width("other"), 0u);
}

}  // namespace
}  // namespace lossless
