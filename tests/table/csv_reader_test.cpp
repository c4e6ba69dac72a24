// Tests of the CSV reader: a table of files and the table each gives (or the error, with its
// line), then the separator's detection and the missing values.
#include "table/csv_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lossless {
namespace {

// A table as text: the names "|"-joined, then each row, "|"-joined, a missing value as "?".
std::string shown(const Table& table) {
  std::string text;
  for (std::size_t column = 0; column < table.columnCount(); ++column) {
    if (column > 0) text += '|';
    text += table.columns[column].name;
  }
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    // The line end goes before each row, not after it, so a table with only a header shows as its
    // names alone.
    text += '\n';
    for (std::size_t column = 0; column < table.columnCount(); ++column) {
      if (column > 0) text += '|';
      // Both branches are made std::string to give the conditional one type. A present value "?"
      // would look the same as a missing one, so no case should use it.
      text += table.missing(row, column) ? std::string("?") : std::string(table.value(row, column));
    }
  }
  return text;
}

struct CsvCase {
  const char* name;
  std::string bytes;
  std::string expected;  // shown(table), or "line N: message"
  // The default lets most cases leave the member out; only those without a header line set it to
  // false.
  bool header = true;
};

// Turns both outcomes into one string, so that good and broken files share one list and one
// comparison. Only CsvError is caught; another exception fails the test.
std::string readShown(const CsvCase& c) {
  CsvOptions options;
  options.header = c.header;
  try {
    return shown(readCsv(c.bytes, options));
  } catch (const CsvError& error) {
    return "line " + std::to_string(error.line) + ": " + error.what();
  }
}

TEST(CsvReaderTest, ReadsFilesAsWrittenAndRefusesBrokenOnes) {
  const std::vector<CsvCase> cases = {
      {"plain", "A,B\n1,2\n3,4\n", "A|B\n1|2\n3|4"},
      {"no final line end", "A,B\n1,2", "A|B\n1|2"},
      {"crlf", "A,B\r\n1,2\r\n", "A|B\n1|2"},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "A,B\n1,2\n",
       "A|B\n1|2"},
      {"quotes doubled", "A,B\n\"say \"\"hi\"\"\",2\n", "A|B\nsay \"hi\"|2"},
      {"separator and line end quoted", "A,B\n\"x,y\",\"l1\r\nl2\"\n5,6\n",
       "A|B\nx,y|l1\r\nl2\n5|6"},
      {"names kept exactly", " A ,B b\n1,2\n", " A |B b\n1|2"},
      {"empty fields are missing", "A,B,C\n,2,\n", "A|B|C\n?|2|?"},
      {"quoted empty is missing too", "A,B\n\"\",2\n", "A|B\n?|2"},
      {"header only", "A,B\n", "A|B"},
      {"lone CR is a byte", "A,B\n1\r2,3\n", "A|B\n1\r2|3"},
      {"no header", "1,2\n3,4\n", "c1|c2\n1|2\n3|4", false},
      {"one column with an empty line", "A\n1\n\n2\n", "A\n1\n?\n2"},
      {"windows-1250", "N\n\xE9\n", "N\n\xC3\xA9"},
      {"empty", "", "line 1: the file is empty: no header and no row"},
      {"only a mark", "\xEF\xBB\xBF", "line 1: the file is empty: no header and no row"},
      {"too few fields", "A,B\n1,2\n3\n",
       "line 3: 1 field where the header has 2 (fields separated by \",\")"},
      {"too many fields after a quoted line end", "A,B\n\"1\n1\",2\n3,4,5\n",
       "line 4: 3 fields where the header has 2 (fields separated by \",\")"},
      {"empty line in the middle", "A,B\n1,2\n\n3,4\n",
       "line 3: 1 field where the header has 2 (fields separated by \",\")"},
      {"no header, first row counts", "1,2\n3\n",
       "line 2: 1 field where the first row has 2 (fields separated by \",\")", false},
      {"unclosed quote", "A,B\n1,2\n\"3,4\n5,6\n", "line 3: a quote opened here is never closed"},
      {"stray quote", "A,B\n1,x\"y\n",
       "line 2: a quote inside a field that does not start with one"},
      {"text after closing quote", "A,B\n\"1\"x,2\n",
       "line 2: text after a closing quote, before the next separator"},
      {"duplicate name", "A,B,A\n1,2,3\n",
       "line 1: the column name \"A\" stands twice: columns 1 and 3"},
  };
  for (const CsvCase& c : cases) EXPECT_EQ(readShown(c), c.expected) << c.name;
}

TEST(CsvReaderTest, DetectsTheSeparatorThatSplitsEveryRecordAlike) {
  struct Case {
    std::string bytes;
    char separator;
  };
  // In the second case the comma gives 1 field in the header and 2 in the next record, while the
  // semicolon gives 3 in both. A file where nothing splits falls back to the comma.
  const std::vector<Case> cases = {
      {"A,B\n1,2\n", ','},
      {"A;B;C\n1,5;2;3\n", ';'},
      {"A\tB\n1\t2\n", '\t'},
      {"A|B\n1|2\n", '|'},
      // The comma splits the header only; the semicolon splits every record.
      {"A,x;B\n1;2\n", ';'},
      // A separator inside quotes does not count.
      {"\"A;1\",B\n\"x;y;z\",2\n", ','},
      {"A\n1\n", ','},
  };
  for (const Case& c : cases) EXPECT_EQ(detectSeparator(c.bytes), c.separator) << c.bytes;
  // Comma and semicolon both split each of these records into 2 fields, so the result shows that
  // the option decides and not the detection.
  CsvOptions options;
  options.separator = ';';
  EXPECT_EQ(shown(readCsv("A,B;C\n1,2;3\n", options)), "A,B|C\n1,2|3");
}

TEST(CsvReaderTest, TheNullTextMarksMissingValuesAndValuesAreShared) {
  CsvOptions options;
  options.nullText = "NA";
  Table table = readCsv("A,B\nNA,\nx,NA\nx,y\n", options);
  // Setting a null text does not stop an empty field from being missing: the first row loses both
  // values, one by NA and one by being empty.
  EXPECT_EQ(shown(table), "A|B\n?|\nx|?\nx|y");
  EXPECT_EQ(table.nullText, "NA");
  // A column stores each distinct value once and the missing one not at all, so the two rows with
  // x have equal cells.
  EXPECT_EQ(table.columns[0].values, std::vector<std::string>{"x"});
  EXPECT_EQ(table.cell(1, 0), table.cell(2, 0));
  EXPECT_EQ(table.rowLines, (std::vector<std::size_t>{2, 3, 4}));
}

}  // namespace
}  // namespace lossless
