// How a left side found by a search is shown: as the first dependency line with the same
// names has it.
#include "explain/name_order.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_reader.hpp"

namespace lossless {
namespace {

std::vector<std::string> namesOf(const InputModel& model, const std::vector<NameId>& ids) {
  std::vector<std::string> out;
  for (NameId id : ids) out.emplace_back(model.names.name(id));
  return out;
}

std::vector<NameId> idsOf(const InputModel& model, const std::vector<std::string>& names) {
  std::vector<NameId> out;
  for (const std::string& name : names) out.push_back(model.names.find(name));
  return out;
}

struct FoundCase {
  std::vector<std::string> found;     // the left side, in any order
  std::vector<std::string> fallback;  // the order without such a line
  std::vector<std::string> shown;
};

TEST(NameOrderTest, FoundLeftSideAsItsFirstLineHasIt) {
  // Lines with the same set of left-hand names in other orders and with repeats; the first
  // such line decides.
  InputModel model = readInput(
      "A,B,C,D\n\n"
      "D->A\n"
      "C,B->A\n"
      "B,C->D\n"
      "D,B,D,A->C\n"
      "A,B,D->C\n");
  const FoundCase cases[] = {
      {{"B", "C"}, {"B", "C"}, {"C", "B"}},                 // the second line, not the third
      {{"A", "B", "D"}, {"A", "B", "D"}, {"D", "B", "A"}},  // repeats on the line
      {{"D"}, {}, {"D"}},
      {{"A", "C"}, {"C", "A"}, {"C", "A"}},  // no line: the fallback's order
      {{"A"}, {"A"}, {"A"}},
  };
  NameOrder order(model);
  for (const FoundCase& test : cases) {
    std::vector<NameId> fallback = idsOf(model, test.fallback);
    EXPECT_EQ(namesOf(model, order.foundLhs(idsOf(model, test.found), fallback)), test.shown)
        << test.found.size() << " names from " << test.found.front();
  }
}

}  // namespace
}  // namespace lossless
