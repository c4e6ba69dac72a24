// The design checks' JSON members: whole objects for small problems, nulls for what did not
// run or was not decided.
#include "render/design_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chase/chase.hpp"
#include "explain/design_sections.hpp"
#include "render/document_writer.hpp"

namespace lossless {
namespace {

// The members as one object.
std::string membersOf(const InputModel& model, const DesignReport& report) {
  std::string text;
  JsonWriter json(text);
  json.beginObject();
  writeDesignMembers(json, model, report);
  json.endObject();
  return text;
}

std::string jsonOf(const char* input, DesignOptions options = {}) {
  InputModel model = readInput(input);
  return membersOf(model, analyzeDesign(model, chase(model), options));
}

TEST(DesignJsonTest, LostDependencyAndItsRepair) {
  EXPECT_EQ(
      jsonOf("A,B\nA,C\n\nA->B\nB->C\n"),
      R"({"keys":[["A"]],"keysComplete":true,)"
      R"("minimalCover":[{"lhs":["A"],"rhs":["B"]},{"lhs":["B"],"rhs":["C"]}],)"
      R"("notPreserved":[{"closure":["B"],"lhs":["B"],"rhs":["C"]}],)"
      R"("notPreservedComplete":true,"outOfMemory":[],"preserving":false,)"
      R"("repair":{"addForLossless":null,"addForPreservation":[["B","C"]]},)"
      R"("schemaChecks":[{"keys":[["A"]],"names":["A","B"],"normalForm":"BCNF","violation":null},)"
      R"({"keys":[["A"]],"names":["A","C"],"normalForm":"BCNF","violation":null}]})");
}

TEST(DesignJsonTest, WitnessAndLossyRepair) {
  EXPECT_EQ(jsonOf("A,B,C\nD\n\nA->B\nB->C\n", {kCheckForms | kCheckRepair, 0}),
            R"({"keys":null,"keysComplete":null,"minimalCover":null,"notPreserved":null,)"
            R"("notPreservedComplete":null,"outOfMemory":[],"preserving":null,)"
            R"("repair":{"addForLossless":["A","D"],"addForPreservation":[]},)"
            R"("schemaChecks":[{"keys":[["A"]],"names":["A","B","C"],"normalForm":"2NF",)"
            R"("violation":{"lhs":["B"],"reason":"not-prime","rhs":["C"]}},)"
            R"({"keys":[["D"]],"names":["D"],"normalForm":"BCNF","violation":null}]})");
}

TEST(DesignJsonTest, NothingRunIsAllNull) {
  EXPECT_EQ(jsonOf("A\n\n->A\n", {kCheckJoin, 0}),
            R"({"keys":null,"keysComplete":null,"minimalCover":null,"notPreserved":null,)"
            R"("notPreservedComplete":null,"outOfMemory":[],"preserving":null,"repair":null,)"
            R"("schemaChecks":null})");
}

// A schema that needs the search (A -> B -> C: not plainly in BCNF) with too little work.
TEST(DesignJsonTest, UndecidedFormIsNull) {
  std::string schema;
  for (char c = 'A'; c <= 'T'; ++c) schema += std::string(schema.empty() ? "" : ",") + c;
  std::string json = jsonOf((schema + "\n\nA->B\nB->C\n").c_str(), {kCheckForms, 100});
  EXPECT_NE(json.find(R"("keys":null,"names":["A")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("normalForm":null,"violation":null)"), std::string::npos) << json;
}

// Under every budget, a cut-short answer is marked: a lost list stopped at the bound says so
// beside it, and the repair lists nothing for preservation, not an empty list, when
// preservation was not decided. Both happen for some budget.
TEST(DesignJsonTest, CutShortAnswersAreMarked) {
  bool listCut = false, repairUndecided = false;
  for (std::uint64_t budget = 1; budget <= 100000; budget += 1 + budget / 100) {
    nlohmann::json object = nlohmann::json::parse(jsonOf("A\nB\n\nA->B\n", {kAllChecks, budget}));
    SCOPED_TRACE(budget);
    const nlohmann::json& lost = object.at("notPreserved");
    if (object.at("preserving").is_null()) {
      EXPECT_TRUE(lost.is_null());
      EXPECT_TRUE(object.at("notPreservedComplete").is_null());
      EXPECT_TRUE(object.at("repair").at("addForPreservation").is_null());
      repairUndecided = true;
    } else {
      EXPECT_EQ(object.at("preserving"), false);
      EXPECT_EQ(object.at("repair").at("addForPreservation"),
                nlohmann::json::parse(R"([["A","B"]])"));
      if (object.at("notPreservedComplete") == false) {
        EXPECT_EQ(lost, nlohmann::json::parse("[]"));
        listCut = true;
      } else {
        EXPECT_EQ(lost, nlohmann::json::parse(R"([{"closure":["A"],"lhs":["A"],"rhs":["B"]}])"));
      }
    }
  }
  EXPECT_TRUE(listCut);
  EXPECT_TRUE(repairUndecided);
}

// Names are text: a name with markup characters and a name with a space (shown quoted) come
// through as they are in JSON and escaped in HTML.
TEST(DesignSectionsTest, NamesAreText) {
  InputModel model = readInput("<b>,a b\n\n<b>->a b\n");
  DesignReport report = analyzeDesign(model, chase(model), {});
  std::string html;
  for (const DocSection& section : designSections(model, report)) appendSectionHtml(html, section);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt; -&gt; &quot;a b&quot;"), std::string::npos);
  EXPECT_NE(membersOf(model, report).find(R"(["<b>"])"), std::string::npos);
}

// A witness that no given dependency states says it is derived, and from which.
TEST(DesignSectionsTest, DerivedWitnessNamesItsSources) {
  InputModel model = readInput("A,B,C\nC,D\n\nC->D\nD->A\n");
  DesignReport report = analyzeDesign(model, chase(model), {kCheckForms, 0});
  std::string text;
  for (const DocSection& section : designSections(model, report)) appendSectionText(text, section);
  EXPECT_NE(text.find("    Schema  Names  Keys  Form  Witness\n"
                      "    R1      A,B,C  B,C   1NF   C -> A, derived from C -> D and D -> A: A "
                      "is not prime and C is a\n"
                      "                               proper part of the key B,C (not 2NF)\n"
                      "    R2      C,D    C     BCNF\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace lossless
