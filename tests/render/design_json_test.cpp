// The design checks' JSON members: whole objects for small problems, nulls for what did not
// run or was not decided.
#include "render/design_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chase/chase.hpp"
#include "explain/column_order.hpp"
#include "explain/design_sections.hpp"
#include "i18n/translate.hpp"
#include "render/document_writer.hpp"

namespace lossless {
namespace {

// The members as one object.
std::string membersOf(const InputModel& model, const DesignReport& report,
                      std::size_t maxSteps = 200) {
  std::string text;
  JsonWriter json(text);
  json.beginObject();
  writeDesignMembers(json, model, report, maxSteps);
  json.endObject();
  return text;
}

std::string jsonOf(const char* input, DesignOptions options = {}, DesignRequests requests = {}) {
  InputModel model = readInput(input);
  return membersOf(model, analyzeDesign(model, chase(model), options, requests));
}

TEST(DesignJsonTest, LostDependencyAndItsRepair) {
  EXPECT_EQ(
      jsonOf("A,B\nA,C\n\nA->B\nB->C\n"),
      R"({"closure":null,"coverSteps":null,"coverStepsCount":null,"keyHints":{"inEvery":["A"],"inNone":["C"]},)"
      R"("keys":[["A"]],"keysComplete":true,"keysCount":1,)"
      R"("minimalCover":[{"lhs":["A"],"rhs":["B"]},{"lhs":["B"],"rhs":["C"]}],)"
      R"("normalization":null,)"
      R"("notPreserved":[{"closure":["B"],"lhs":["B"],"rhs":["C"]}],)"
      R"("notPreservedComplete":true,"outOfMemory":[],"preserving":false,)"
      R"("repair":{"addForLossless":null,"addForPreservation":[["B","C"]],)"
      R"("keyDecided":true,"lossless":true,"preserving":true},)"
      R"("schemaChecks":[{"cover":[{"lhs":["A"],"rhs":["B"]}],"keys":[["A"]],"keysComplete":true,"names":["A","B"],)"
      R"("normalForm":"BCNF","prime":["A"],"violation":null,"violations":[],"violationsCount":0},)"
      R"({"cover":[{"lhs":["A"],"rhs":["C"]}],"keys":[["A"]],"keysComplete":true,"names":["A","C"],)"
      R"("normalForm":"BCNF","prime":["A"],"violation":null,"violations":[],"violationsCount":0}]})");
}

TEST(DesignJsonTest, WitnessAndLossyRepair) {
  EXPECT_EQ(
      jsonOf("A,B,C\nD\n\nA->B\nB->C\n", {kCheckForms | kCheckRepair, 0}),
      R"({"closure":null,"coverSteps":null,"coverStepsCount":null,"keyHints":null,"keys":null,"keysComplete":null,"keysCount":null,"minimalCover":null,)"
      R"("normalization":null,"notPreserved":null,"notPreservedComplete":null,"outOfMemory":[],"preserving":null,)"
      R"("repair":{"addForLossless":["A","D"],"addForPreservation":[],)"
      R"("keyDecided":true,"lossless":true,"preserving":true},)"
      R"("schemaChecks":[{"cover":[{"lhs":["A"],"rhs":["B"]},{"lhs":["B"],"rhs":["C"]}],)"
      R"("keys":[["A"]],"keysComplete":true,"names":["A","B","C"],"normalForm":"2NF","prime":["A"],)"
      R"("violation":{"lhs":["B"],"reason":"not-prime","rhs":["C"]},)"
      R"("violations":[{"lhs":["B"],"reason":"not-prime","rhs":["C"]}],"violationsCount":1},)"
      R"({"cover":[],"keys":[["D"]],"keysComplete":true,"names":["D"],"normalForm":"BCNF","prime":["D"],)"
      R"("violation":null,"violations":[],"violationsCount":0}]})");
}

TEST(DesignJsonTest, NothingRunIsAllNull) {
  EXPECT_EQ(
      jsonOf("A\n\n->A\n", {kCheckJoin, 0}),
      R"({"closure":null,"coverSteps":null,"coverStepsCount":null,"keyHints":null,"keys":null,"keysComplete":null,"keysCount":null,"minimalCover":null,)"
      R"("normalization":null,"notPreserved":null,"notPreservedComplete":null,"outOfMemory":[],"preserving":null,"repair":null,)"
      R"("schemaChecks":null})");
}

// A schema that needs the search (A -> B -> C: not plainly in BCNF) with too little work.
TEST(DesignJsonTest, UndecidedFormIsNull) {
  std::string schema;
  for (char c = 'A'; c <= 'T'; ++c) schema += std::string(schema.empty() ? "" : ",") + c;
  std::string json = jsonOf((schema + "\n\nA->B\nB->C\n").c_str(), {kCheckForms, 100});
  EXPECT_NE(json.find(R"("cover":null,"keys":null,"keysComplete":null,"names":["A")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("normalForm":null,"prime":null,"violation":null)"), std::string::npos)
      << json;
}

// Names in the order they were typed: a dependency's left side as its line has it, a schema's
// names and keys as its line, R's keys by first appearance; the same with --sort-columns,
// which renumbers the names.
TEST(DesignJsonTest, NamesAsTyped) {
  for (bool sorted : {false, true}) {
    InputModel model = readInput("J,T\nS,T\n\nS,J->T\nT->J\n");
    if (sorted) model = withColumnsByName(std::move(model));
    std::string json = membersOf(model, analyzeDesign(model, chase(model), {}));
    EXPECT_NE(json.find(R"("minimalCover":[{"lhs":["S","J"],"rhs":["T"]})"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("names":["S","T"])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("keys":[["J","S"],["T","S"]])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("notPreserved":[{"closure":["J","S"],"lhs":["S","J"],"rhs":["T"]}])"),
              std::string::npos)
        << json;
  }
}

// Lost dependencies that share their final Z each show it whole, as typed (it is written once
// and copied after), also after --sort-columns renumbers the names.
TEST(DesignJsonTest, SharedFinalZ) {
  for (bool sorted : {false, true}) {
    InputModel model = readInput("B,A\nC\nD\n\nB,A->C\nA,B->D\nB->A\nD->B\n");
    if (sorted) model = withColumnsByName(std::move(model));
    std::string json = membersOf(model, analyzeDesign(model, chase(model), {}));
    EXPECT_NE(json.find(R"("notPreserved":[{"closure":["B","A"],"lhs":["B","A"],"rhs":["C"]},)"
                        R"({"closure":["B","A"],"lhs":["A","B"],"rhs":["D"]},)"
                        R"({"closure":["D"],"lhs":["D"],"rhs":["B"]}])"),
              std::string::npos)
        << json;
  }
}

// The designed decomposition whole, for the street, city and zip schema, both targets.
TEST(DesignJsonTest, Normalization) {
  const char* const input = "S,Z\nC,Z\n\nC,S->Z\nZ->C\n";
  EXPECT_EQ(
      jsonOf(input, {0, 0}, {NormalizationTarget::Third, std::nullopt}),
      R"({"closure":null,"coverSteps":null,"coverStepsCount":null,"keyHints":null,"keys":null,"keysComplete":null,"keysCount":null,"minimalCover":null,)"
      R"("normalization":{"target":"3NF","schemas":[["C","S","Z"]],"lossless":true,)"
      R"("preserving":true,"forms":["3NF"],"lost":[],"steps":[)"
      R"({"step":"cover","dependencies":[{"lhs":["C","S"],"rhs":["Z"]},{"lhs":["Z"],"rhs":["C"]}],)"
      R"("eliminated":[]},)"
      R"({"step":"group","dependencies":[{"lhs":["C","S"],"rhs":["Z"]}],"schema":["C","S","Z"]},)"
      R"({"step":"group","dependencies":[{"lhs":["Z"],"rhs":["C"]}],"schema":["Z","C"]},)"
      R"({"step":"key","added":false,"schema":["C","S","Z"]},)"
      R"({"step":"drop","heldBy":["C","S","Z"],"schema":["Z","C"]}],"stepsCount":5},)"
      R"("notPreserved":null,"notPreservedComplete":null,"outOfMemory":[],"preserving":null,"repair":null,"schemaChecks":null})");
  EXPECT_EQ(
      jsonOf(input, {0, 0}, {NormalizationTarget::BoyceCodd, std::nullopt}),
      R"({"closure":null,"coverSteps":null,"coverStepsCount":null,"keyHints":null,"keys":null,"keysComplete":null,"keysCount":null,"minimalCover":null,)"
      R"("normalization":{"target":"BCNF","schemas":[["Z","C"],["S","Z"]],"lossless":true,)"
      R"("preserving":false,"forms":["BCNF","BCNF"],"lost":[{"lhs":["C","S"],"rhs":["Z"]}],)"
      R"("steps":[)"
      R"({"step":"cover","dependencies":[{"lhs":["C","S"],"rhs":["Z"]},{"lhs":["Z"],"rhs":["C"]}],)"
      R"("eliminated":[]},)"
      R"({"step":"split","closure":["Z","C"],"into":[["Z","C"],["S","Z"]],"lhs":["Z"],)"
      R"("missing":["S"],"rhs":["C"],"schema":["S","Z","C"]}],"stepsCount":2},)"
      R"("notPreserved":null,"notPreservedComplete":null,"outOfMemory":[],"preserving":null,"repair":null,"schemaChecks":null})");
}

// A long chain's design lists the first --max-steps steps, and counts them all: each split
// repeats its schema, so a chain of thousands would otherwise write gigabytes.
TEST(DesignJsonTest, StepsListedUpToTheBound) {
  std::string schema = "N0";
  std::string dependencies;
  for (int i = 0; i < 30; ++i) {
    schema += ",N" + std::to_string(i + 1);
    dependencies += "N" + std::to_string(i) + "->N" + std::to_string(i + 1) + "\n";
  }
  std::string input = schema + "\n\n" + dependencies;
  InputModel model = readInput(input);
  for (auto target : {NormalizationTarget::Third, NormalizationTarget::BoyceCodd}) {
    DesignReport report = analyzeDesign(model, chase(model), {0, 0}, {target, std::nullopt});
    nlohmann::json all = nlohmann::json::parse(membersOf(model, report))["normalization"];
    nlohmann::json cut = nlohmann::json::parse(membersOf(model, report, 3))["normalization"];
    ASSERT_GT(all["stepsCount"].get<std::size_t>(), 3u);
    EXPECT_EQ(all["steps"].size(), all["stepsCount"].get<std::size_t>());
    EXPECT_EQ(cut["stepsCount"], all["stepsCount"]);
    ASSERT_EQ(cut["steps"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cut["steps"][i], all["steps"][i]);
    EXPECT_EQ(cut["schemas"], all["schemas"]);
  }
}

// Not decided within the bound: every answer null, the steps made so far kept.
TEST(DesignJsonTest, UndecidedNormalizationIsNull) {
  std::string json = jsonOf("A,B,C,D,E,F\n\nA->B\nB->C\nC->D\nD->E\nE->F\n", {0, 30},
                            {NormalizationTarget::BoyceCodd, std::nullopt});
  EXPECT_NE(json.find(R"("schemas":null,"lossless":null,"preserving":null,"forms":null,)"
                      R"("lost":null,"steps":[)"),
            std::string::npos)
      << json;
}

TEST(DesignJsonTest, ClosureStepByStep) {
  EXPECT_EQ(
      jsonOf("A,B\n\nB->C,A\nC,A->D\nQ->A\n", {0, 0},
             {NormalizationTarget::None, std::string("B,X,B")}),
      R"({"closure":{"closure":["B","C","A","D"],"key":true,"of":["B","X","B"],"steps":[)"
      R"({"added":["C","A"],"dependency":1,"lhs":["B"],"rhs":["C","A"],"round":1},)"
      R"({"added":["D"],"dependency":2,"lhs":["C","A"],"rhs":["D"],"round":2}],)"
      R"("superkey":true,"unknown":["X"]},)"
      R"("coverSteps":null,"coverStepsCount":null,"keyHints":null,"keys":null,"keysComplete":null,"keysCount":null,"minimalCover":null,"normalization":null,)"
      R"("notPreserved":null,"notPreservedComplete":null,"outOfMemory":[],"preserving":null,"repair":null,"schemaChecks":null})");
}

// The closure says whether the names are a superkey of R, and a key: all of R with no part
// that is; a closure cut short by the bound decides neither.
TEST(DesignJsonTest, ClosureTellsSuperkeyAndKey) {
  struct Case {
    const char* of;
    std::uint64_t budget;
    const char* superkey;
    const char* key;
  };
  const Case cases[] = {
      {"B", 0, "true", "true"},        {"B,C", 0, "true", "false"},
      {"A,C,D", 0, "false", "false"},  {"A,B,C,D", 0, "true", "false"},
      {"B", 1, "null", "null"},        {"X", 0, "false", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.of);
    nlohmann::json closure = nlohmann::json::parse(
        jsonOf("A,B\nB,C,D\n\nB->C\nC,B->D\nD->A\n", {0, c.budget},
               {NormalizationTarget::None, std::string(c.of)}))["closure"];
    EXPECT_EQ(closure["superkey"].dump(), c.superkey);
    EXPECT_EQ(closure["key"].dump(), c.key);
  }
  // Past kKeyTrialNames names, their parts are not tried: a superkey, a key not decided.
  std::string names;
  for (std::size_t i = 0; i <= kKeyTrialNames; ++i) names += (i ? ",N" : "N") + std::to_string(i);
  std::string input = names + "\n";
  InputModel model = readInput(input);
  nlohmann::json wide = nlohmann::json::parse(membersOf(
      model, analyzeDesign(model, chase(model), {0, 0},
                           {NormalizationTarget::None, names})))["closure"];
  EXPECT_EQ(wide["superkey"], true);
  EXPECT_TRUE(wide["key"].is_null());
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

// A repair whose search for a schema holding a key is cut short by the bound says so, and
// answers neither for a key nor for the repaired decomposition; its schemas for preservation
// stand. Some budget cuts it there.
TEST(DesignJsonTest, RepairCutShortInItsKeySearchIsMarked) {
  std::string input = "A,B\nB,C\nC,D\nD,E\nE,F\n\nA->B\nC->D\nD->C\n";
  nlohmann::json full = nlohmann::json::parse(jsonOf(input.c_str()))["repair"];
  ASSERT_EQ(full["keyDecided"], true);
  bool cut = false;
  for (std::uint64_t budget = 1; budget <= 100000; budget += 1 + budget / 50) {
    SCOPED_TRACE(budget);
    nlohmann::json repair =
        nlohmann::json::parse(jsonOf(input.c_str(), {kAllChecks, budget}))["repair"];
    if (repair.is_null() || repair["keyDecided"] == true) continue;
    cut = true;
    EXPECT_TRUE(repair["addForLossless"].is_null());
    EXPECT_TRUE(repair["lossless"].is_null());
    EXPECT_TRUE(repair["preserving"].is_null());
    if (!repair["addForPreservation"].is_null()) {
      EXPECT_EQ(repair["addForPreservation"], full["addForPreservation"]);
    }
  }
  EXPECT_TRUE(cut);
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

// One relation's answer line, keys and form, in the language of the output; none without the
// normal forms.
TEST(DesignSectionsTest, RelationAnswerInEachLanguage) {
  InputModel model = readInput("A,B,C,D\n\nA->B\nB->C\nC,D->A\n");
  DesignReport report = analyzeDesign(model, chase(model), {kCheckForms, 0});
  EXPECT_EQ(relationAnswer(model, report), "Keys: {A,D}, {B,D}, {C,D} \u00B7 normal form: 3NF");
  {
    LanguageScope hungarian(Language::kHungarian);
    EXPECT_EQ(relationAnswer(model, report), "Kulcsok: {A,D}, {B,D}, {C,D} \u00B7 normálforma: 3NF");
  }
  EXPECT_EQ(relationAnswer(model, analyzeDesign(model, chase(model), {kCheckKeys, 0})), "");
}

// A witness that no given dependency states says it is derived, and from which.
TEST(DesignSectionsTest, DerivedWitnessNamesItsSources) {
  InputModel model = readInput("A,B,C\nC,D\n\nC->D\nD->A\n");
  DesignReport report = analyzeDesign(model, chase(model), {kCheckForms, 0});
  std::string text;
  for (const DocSection& section : designSections(model, report)) appendSectionText(text, section);
  EXPECT_NE(
      text.find("    Schema  Names  Keys   Prime  Form  Witness\n"
                "    R1      A,B,C  {B,C}  B,C    1NF   C -> A, derived from C -> D and D -> A: "
                "A is not prime and C\n"
                "                                       is a proper part of the key B,C "
                "(not 2NF)\n"
                "    R2      C,D    {C}    C      BCNF\n"),
      std::string::npos)
      << text;
}

// Each kind of the cover's step, left sides as their lines have them, a closure as typed;
// one step listed of three.
TEST(DesignJsonTest, CoverSteps) {
  const char* input = "A,B,C,D\n\nB,A->C,D\nD,C->A\nC->D\n";
  auto steps = [&](std::size_t most) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(
        jsonOf(input, {kCheckCover, 0}, {NormalizationTarget::None, std::nullopt, most}));
    return json["coverSteps"].dump() + " " + json["coverStepsCount"].dump();
  };
  EXPECT_EQ(steps(10),
            R"([{"step":"split","dependency":{"lhs":["B","A"],"rhs":["C","D"]}},)"
            R"({"step":"reduce","closure":["A","C","D"],"dependency":{"lhs":["D","C"],"rhs":["A"]},)"
            R"("dropped":"D"},)"
            R"({"step":"drop","closure":["A","B","C","D"],"dependency":{"lhs":["B","A"],"rhs":["D"]}}])"
            " 3");
  EXPECT_EQ(steps(1), R"([{"step":"split","dependency":{"lhs":["B","A"],"rhs":["C","D"]}}] 3)");
}

// With multivalued dependencies the steps go on from the functional ones as read: A ->> B with
// C -> B gives A -> B, an implied step, and the cover holds both.
TEST(DesignJsonTest, CoverStepsWithMultivaluedDependencies) {
  InputModel model = readInput("A,B,C,D\n\nA->>B\nC->B\n", ArrowReading::kMultivalued);
  DesignReport report = analyzeDesign(model, chase(model), {kCheckCover, 0},
                                      {NormalizationTarget::None, std::nullopt, 10});
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(membersOf(model, report));
  EXPECT_EQ(json["coverSteps"].dump() + " " + json["coverStepsCount"].dump(),
            R"([{"step":"implied","dependency":{"lhs":["A"],"rhs":["B"]}}] 1)");
  EXPECT_EQ(json["minimalCover"].dump(), R"([{"lhs":["C"],"rhs":["B"]},{"lhs":["A"],"rhs":["B"]}])");
}

}  // namespace
}  // namespace lossless
