// One input explained in memory: the JSON object parsed and compared whole,
// names decoded the same from UTF-8 and from Windows-1250 in every format, and
// the verdicts of both readings.
#include "cli/explain_file.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "input/encoding.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

using nlohmann::json;

ExplainOptions optionsFor(ExplainFormat format, bool lenient = false, bool sortColumns = false) {
  ExplainOptions options;
  options.format = format;
  options.lenient = lenient;
  options.sortColumns = sortColumns;
  // The reading and the chase only: the design checks have tests of their own.
  options.checks = kCheckJoin;
  return options;
}

struct JsonCase {
  const char* name;
  std::string input;
  ExplainOptions options;
  const char* expected;  // the whole object; each warning's text is checked apart
};

void PrintTo(const JsonCase& test, std::ostream* os) { *os << test.name; }

const ExplainOptions kJson = optionsFor(ExplainFormat::kJson);

const JsonCase kJsonCases[] = {
    {"dependency_only_name_and_empty_lhs", "A,B\nA,C\n\nA->D\nD->B\n->C\n", kJson,
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["A","B"],["A","C"]],
         "dependencies":[{"lhs":["A"],"rhs":["D"]},{"lhs":["D"],"rhs":["B"]},{"lhs":[],"rhs":["C"]}],
         "dependencyOnlyNames":["D"],"warnings":[],"lenientVerdict":"lossless","lenient":false})"},
    {"no_schemas", "", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":[],"schemas":[],"dependencies":[],
         "dependencyOnlyNames":[],"warnings":[],"lenientVerdict":"lossy","lenient":false})"},
    {"spaces_read_strictly", "A, B\nB, C\n\nB -> C\n", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":["A"," B","B"," C"],
         "schemas":[["A"," B"],["B"," C"]],"dependencies":[{"lhs":["B "],"rhs":[" C"]}],
         "dependencyOnlyNames":["B "],
         "warnings":[{"line":1,"kind":"space"},{"line":2,"kind":"space"},{"line":4,"kind":"space"}],
         "lenientVerdict":"lossless","lenient":false})"},
    {"spaces_read_leniently", "A, B\nB, C\n\nB -> C\n", optionsFor(ExplainFormat::kJson, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["A","B"],["B","C"]],"dependencies":[{"lhs":["B"],"rhs":["C"]}],
         "dependencyOnlyNames":[],
         "warnings":[{"line":1,"kind":"space"},{"line":2,"kind":"space"},{"line":4,"kind":"space"}],
         "lenientVerdict":"lossless","lenient":true})"},
    {"windows_1250_name", "N\xE9v,B\nB,C\n\nB->C\n", kJson,
     R"({"file":"in.txt","verdict":"lossless","attributes":["Név","B","C"],
         "schemas":[["Név","B"],["B","C"]],"dependencies":[{"lhs":["B"],"rhs":["C"]}],
         "dependencyOnlyNames":[],"warnings":[],"lenientVerdict":"lossless","lenient":false})"},
    {"columns_by_name", "C,A\nB,A\n\nA->B\n", optionsFor(ExplainFormat::kJson, false, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["C","A"],["B","A"]],"dependencies":[{"lhs":["A"],"rhs":["B"]}],
         "dependencyOnlyNames":[],"warnings":[],"lenientVerdict":"lossless","lenient":false})"},
    // "->>" as lossless reads it, an arrow and a name ">B"; the lenient verdict is the
    // multivalued dependency's.
    {"multivalued_read_strictly", "A,B\nA,C\n\nA->>B\n", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":["A","B","C"],
         "schemas":[["A","B"],["A","C"]],"dependencies":[{"lhs":["A"],"rhs":[">B"]}],
         "dependencyOnlyNames":[">B"],"warnings":[{"line":4,"kind":"mvd"}],
         "lenientVerdict":"lossless","lenient":false})"},
    {"multivalued_read_leniently", "A,B\nA,C\n\nA->>B\n", optionsFor(ExplainFormat::kJson, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["A","B"],["A","C"]],"dependencies":[],
         "multivaluedDependencies":[{"lhs":["A"],"rhs":["B"]}],
         "dependencyOnlyNames":[],"warnings":[{"line":4,"kind":"mvd"}],
         "lenientVerdict":"lossless","lenient":true})"},
    // Rows that multiply past --max-work: not decided, null.
    {"multivalued_past_the_bound", "K,A\nK,B\nK,C\nX\n\nK->>A\nK->>B\nK->>C\n",
     [] {
       ExplainOptions options = optionsFor(ExplainFormat::kJson, true);
       options.maxWork = 2000;
       return options;
     }(),
     R"({"file":"in.txt","verdict":null,"attributes":["K","A","B","C","X"],
         "schemas":[["K","A"],["K","B"],["K","C"],["X"]],"dependencies":[],
         "multivaluedDependencies":[{"lhs":["K"],"rhs":["A"]},{"lhs":["K"],"rhs":["B"]},
                                    {"lhs":["K"],"rhs":["C"]}],
         "dependencyOnlyNames":[],
         "warnings":[{"line":6,"kind":"mvd"},{"line":7,"kind":"mvd"},{"line":8,"kind":"mvd"}],
         "lenientVerdict":null,"lenient":true})"},
};

class ExplainJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ExplainJsonTest, WritesTheObject) {
  const JsonCase& test = GetParam();
  FileExplanation result = explainInput(test.input, "in.txt", test.options);
  ASSERT_TRUE(result.output.ends_with("}\n"));
  EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << "one line";
  json object = json::parse(result.output);
  for (json& warning : object.at("warnings")) {
    EXPECT_FALSE(warning.at("text").get<std::string>().empty());
    warning.erase("text");
  }
  EXPECT_EQ(object, json::parse(test.expected));
  EXPECT_EQ(result.lossless, object.at("verdict") == "lossless");
  EXPECT_EQ(result.decided, !object.at("verdict").is_null());
  EXPECT_EQ(result.lenientLossless, object.at("lenientVerdict") == "lossless");
  EXPECT_EQ(result.lenientDecided, !object.at("lenientVerdict").is_null());
  EXPECT_EQ(result.warningCount, object.at("warnings").size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, ExplainJsonTest, ::testing::ValuesIn(kJsonCases), test::ByName());

// A name typed in UTF-8 (with or without byte-order mark) or in Windows-1250
// reads the same in every format.
TEST(ExplainEncodingTest, NameReadsTheSameFromEveryEncoding) {
  const std::string name = "N\xC3\xA9v";  // Név in UTF-8
  const std::string inputs[] = {
      "N\xC3\xA9v,B\nB,C\n\nB->C\n",
      "\xEF\xBB\xBFN\xC3\xA9v,B\nB,C\n\nB->C\n",
      "N\xE9v,B\r\nB,C\r\n\r\nB->C\r\n",
  };
  for (ExplainFormat format : {ExplainFormat::kText, ExplainFormat::kHtml, ExplainFormat::kJson}) {
    std::string first;
    for (const std::string& input : inputs) {
      SCOPED_TRACE(input);
      std::string output = explainInput(input, "in.txt", optionsFor(format)).output;
      EXPECT_TRUE(isValidUtf8(output));
      std::string schema =
          format == ExplainFormat::kJson ? "[\"" + name + "\",\"B\"]" : name + ",B";
      EXPECT_NE(output.find(schema), std::string::npos);
      if (first.empty()) first = output;
      EXPECT_EQ(output, first);
    }
  }
}

TEST(ExplainEncodingTest, VerdictWordIsUtf8) {
  std::string lossy = explainInput("A\nB\n\n", "in.txt", optionsFor(ExplainFormat::kText)).output;
  EXPECT_NE(lossy.find("\nVerdict: not lossless (nem vesztes\xC3\xA9gmentes)\n"),
            std::string::npos);
  std::string page = explainInput("A\n\n", "in.txt", optionsFor(ExplainFormat::kHtml)).output;
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("Verdict: lossless (vesztes\xC3\xA9gmentes)"), std::string::npos);
}

TEST(ExplainSummaryTest, OneLinePerFile) {
  ExplainOptions options;
  options.summary = true;
  FileExplanation result = explainInput("A, B\nB, C\n\nB -> C\n", "a\tb.txt", options);
  EXPECT_EQ(result.output, "a\\tb.txt\tlossy\tlossless\t3\tno\tBCNF\n");
  EXPECT_EQ(summaryHeader(), "file\tverdict\tlenient\twarnings\tpreserving\tnormal-form\n");
}

// A verdict not decided within the bound is "undecided" in the summary.
TEST(ExplainSummaryTest, UndecidedVerdict) {
  ExplainOptions options;
  options.summary = true;
  options.maxWork = 2000;
  const std::string_view input = "K,A\nK,B\nK,C\nX\n\nK->>A\nK->>B\nK->>C\n";
  FileExplanation result = explainInput(input, "in.txt", options);
  EXPECT_EQ(result.output, "in.txt\tlossy\tundecided\t3\tno\tBCNF\n");
  EXPECT_TRUE(result.decided);
  EXPECT_FALSE(result.lenientDecided);
  options.lenient = true;
  EXPECT_EQ(explainInput(input, "in.txt", options).output,
            "in.txt\tundecided\tundecided\t3\tyes\t4NF\n");
}

// With multivalued dependencies: a schema in BCNF is "4NF", or keeps "BCNF" with the 4NF
// witness X ->> Y' in violation; past the bound of finding the functional dependencies they
// imply, every design member is null and no schema is decided.
TEST(ExplainDesignTest, MultivaluedFormsAndTheirBound) {
  ExplainOptions options;
  options.format = ExplainFormat::kJson;
  options.lenient = true;
  json object = json::parse(
      explainInput("Course,Teacher,Book\nCourse,Room\n\nCourse->>Teacher\n", "in.txt", options)
          .output);
  EXPECT_EQ(object.at("schemaChecks"), json::parse(R"([
      {"keys":[["Course","Teacher","Book"]],"names":["Course","Teacher","Book"],
       "normalForm":"BCNF",
       "violation":{"lhs":["Course"],"reason":"multivalued-not-superkey","rhs":["Teacher"]}},
      {"keys":[["Course","Room"]],"names":["Course","Room"],"normalForm":"4NF","violation":null}])"));
  EXPECT_EQ(object.at("verdict"), "lossy");

  std::string wide = "A0";
  for (int i = 1; i < 30; ++i) wide += ",A" + std::to_string(i);
  wide += "\n\nA0->A1\nA2->>A1\n";
  options.maxWork = 10000;
  object = json::parse(explainInput(wide, "in.txt", options).output);
  for (const char* key :
       {"keys", "keysComplete", "minimalCover", "notPreserved", "preserving", "repair"}) {
    EXPECT_EQ(object.at(key), nullptr) << key;
  }
  EXPECT_EQ(object.at("schemaChecks").at(0).at("normalForm"), nullptr);
  options.format = ExplainFormat::kText;
  EXPECT_NE(explainInput(wide, "in.txt", options)
                .output.find("\nMinimal cover\n  Not decided within the work bound (--max-work "
                             "raises it): the functional dependencies that the\n"),
            std::string::npos);
}

// The design checks reach every format: JSON members, text and HTML sections,
// and --checks leaves out what it does not name.
TEST(ExplainDesignTest, ChecksReachEveryFormat) {
  const std::string_view input = "A,B\nA,C\nC,D\n\nA->D\nC->D\n";
  ExplainOptions options;
  options.format = ExplainFormat::kJson;
  json object = json::parse(explainInput(input, "in.txt", options).output);
  EXPECT_EQ(object.at("preserving"), false);
  EXPECT_EQ(object.at("notPreserved"),
            json::parse(R"([{"lhs":["A"],"rhs":["D"],"closure":["A"]}])"));
  EXPECT_EQ(object.at("keys"), json::parse(R"([["A","B","C"]])"));
  EXPECT_EQ(object.at("repair").at("addForLossless"), json::parse(R"(["A","B","C"])"));
  EXPECT_EQ(object.at("schemaChecks").size(), 3u);

  options.checks = kCheckJoin | kCheckKeys;
  object = json::parse(explainInput(input, "in.txt", options).output);
  EXPECT_EQ(object.at("preserving"), nullptr);
  EXPECT_EQ(object.at("keys"), json::parse(R"([["A","B","C"]])"));

  options.checks = kAllChecks;
  for (ExplainFormat format : {ExplainFormat::kText, ExplainFormat::kHtml}) {
    options.format = format;
    std::string output = explainInput(input, "in.txt", options).output;
    EXPECT_NE(output.find("Dependency preservation"), std::string::npos);
    EXPECT_NE(output.find("Minimal cover"), std::string::npos);
  }
  options.format = ExplainFormat::kText;
  options.checks = kCheckJoin;
  EXPECT_EQ(explainInput(input, "in.txt", options).output.find("Minimal cover"), std::string::npos);
}

}  // namespace
}  // namespace lossless
