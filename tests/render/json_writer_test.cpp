// Arrays of names as the JSON writer writes them: whole, and handed on in pieces.
#include "render/json_writer.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace lossless {
namespace {

// Names that need escaping, one outside ASCII, and the empty array.
TEST(JsonWriterTest, NamesAreWrittenAsStrings) {
  NameTable table;
  const std::vector<NameId> ids = {table.intern("A"), table.intern("say \"hi\""),
                                   table.intern("N\xC3\xA9v"), table.intern("back\\slash")};
  std::string text;
  JsonWriter json(text);
  json.beginArray();
  json.names(table, ids);
  json.names(table, {});
  json.names(table, std::vector<NameId>{ids[0], ids[0]});
  json.endArray();
  EXPECT_EQ(text,
            "[[\"A\",\"say \\\"hi\\\"\",\"N\xC3\xA9v\",\"back\\\\slash\"],[],[\"A\",\"A\"]]");
}

// One array far longer than a piece is cut between two of its names, and the pieces stay
// near their size.
TEST(JsonWriterTest, LongArrayOfNamesIsCutBetweenNames) {
  std::deque<std::string> texts;  // the table keeps views of its names
  NameTable table;
  std::vector<NameId> ids;
  for (int i = 0; i < 150000; ++i) {
    ids.push_back(table.intern(texts.emplace_back("N\xC3\xA9v" + std::to_string(i))));
  }
  std::string whole;
  {
    JsonWriter json(whole);
    json.names(table, ids);
  }
  std::vector<std::string> pieces;
  std::string buffer;
  JsonWriter json(buffer, [&](std::string_view piece) { pieces.emplace_back(piece); });
  json.names(table, ids);
  json.flush();
  ASSERT_GT(pieces.size(), 1u);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LT(pieces[i].size(), std::size_t{3} << 19) << "piece " << i;
    EXPECT_EQ(pieces[i].back(), i + 1 == pieces.size() ? ']' : '"') << "piece " << i;
    joined += pieces[i];
  }
  EXPECT_TRUE(joined == whole);  // megabytes: not printed when they differ
  EXPECT_EQ(whole.substr(0, 17), "[\"N\xC3\xA9v0\",\"N\xC3\xA9v1\",");
}

}  // namespace
}  // namespace lossless
