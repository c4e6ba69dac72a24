// The meant reading's column order: the whole relation's order when line 1 gave it, the
// alphabet when every attribute is one letter, else first appearance; the problem unchanged.
#include "explain/column_order.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chase/chase.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

std::string columns(const InputModel& model) {
  std::string text;
  for (NameId id = 0; id < model.names.size(); ++id) {
    text.append(id == 0 ? "" : ",").append(model.names.name(id));
  }
  return text;
}

struct OrderCase {
  const char* name;
  const char* input;
  std::vector<std::string> leading;  // the whole relation, as line 1 gave it
  const char* columns;               // the attributes, then the names only dependencies use
};

void PrintTo(const OrderCase& test, std::ostream* os) { *os << test.name; }

const OrderCase kOrderCases[] = {
    {"letters_alphabetical", "C,T,H\nH,R,S,G\n\nC->T\nH->X\n", {}, "C,G,H,R,S,T,X"},
    {"words_first_appearance", "Name,City\nCity,Zip\n\nZip->City\n", {}, "Name,City,Zip"},
    {"whole_relation_order", "D,C\nC,B,A\n\nC->D\n", {"D", "C", "B", "A"}, "D,C,B,A"},
    {"whole_relation_then_the_rest", "Zip,City\nName,City\n\n", {"Name", "City"},
     "Name,City,Zip"},
};

class MeantColumnsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(MeantColumnsTest, OrdersTheColumns) {
  const OrderCase& test = GetParam();
  InputModel model = readInput(test.input);
  const bool verdict = chase(model);
  const std::size_t schemas = model.schemas.size();
  InputModel ordered = withMeantColumns(std::move(model), test.leading);
  EXPECT_EQ(columns(ordered), test.columns);
  EXPECT_EQ(ordered.schemas.size(), schemas);
  EXPECT_EQ(chase(ordered), verdict);
}

INSTANTIATE_TEST_SUITE_P(Orders, MeantColumnsTest, testing::ValuesIn(kOrderCases),
                         test::ByName());

}  // namespace
}  // namespace lossless
