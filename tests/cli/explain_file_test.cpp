// One input explained in memory: the JSON object parsed and compared whole,
// names decoded the same from UTF-8 and from Windows-1250 in every format, and
// the verdicts of both readings.
#include "cli/explain_file.hpp"
#include "cli/grade_file.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "design/random_problem.hpp"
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
         "dependencyOnlyNames":["D"],"warnings":[],"lenientVerdict":"lossless","lenient":false,
         "strictVerdict":"lossless","reading":"strict"})"},
    {"no_schemas", "", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":[],"schemas":[],"dependencies":[],
         "dependencyOnlyNames":[],"warnings":[{"line":1,"kind":"empty"}],
         "lenientVerdict":"lossy","lenient":false,
         "strictVerdict":"lossy","reading":"strict"})"},
    {"spaces_read_strictly", "A, B\nB, C\n\nB -> C\n", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":["A"," B","B"," C"],
         "schemas":[["A"," B"],["B"," C"]],"dependencies":[{"lhs":["B "],"rhs":[" C"]}],
         "dependencyOnlyNames":["B "],
         "warnings":[{"line":1,"kind":"space"},{"line":2,"kind":"space"},{"line":4,"kind":"space"}],
         "lenientVerdict":"lossless","lenient":false,
         "strictVerdict":"lossy","reading":"strict"})"},
    {"spaces_read_leniently", "A, B\nB, C\n\nB -> C\n", optionsFor(ExplainFormat::kJson, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["A","B"],["B","C"]],"dependencies":[{"lhs":["B"],"rhs":["C"]}],
         "dependencyOnlyNames":[],
         "warnings":[{"line":1,"kind":"space"},{"line":2,"kind":"space"},{"line":4,"kind":"space"}],
         "lenientVerdict":"lossless","lenient":true,
         "strictVerdict":"lossy","reading":"meant"})"},
    {"windows_1250_name", "N\xE9v,B\nB,C\n\nB->C\n", kJson,
     R"({"file":"in.txt","verdict":"lossless","attributes":["Név","B","C"],
         "schemas":[["Név","B"],["B","C"]],"dependencies":[{"lhs":["B"],"rhs":["C"]}],
         "dependencyOnlyNames":[],"warnings":[],"lenientVerdict":"lossless","lenient":false,
         "strictVerdict":"lossless","reading":"strict"})"},
    {"columns_by_name", "C,A\nB,A\n\nA->B\n", optionsFor(ExplainFormat::kJson, false, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["C","A"],["B","A"]],"dependencies":[{"lhs":["A"],"rhs":["B"]}],
         "dependencyOnlyNames":[],"warnings":[],"lenientVerdict":"lossless","lenient":false,
         "strictVerdict":"lossless","reading":"strict"})"},
    // "->>" as lossless reads it, an arrow and a name ">B"; the lenient verdict is the
    // multivalued dependency's.
    {"multivalued_read_strictly", "A,B\nA,C\n\nA->>B\n", kJson,
     R"({"file":"in.txt","verdict":"lossy","attributes":["A","B","C"],
         "schemas":[["A","B"],["A","C"]],"dependencies":[{"lhs":["A"],"rhs":[">B"]}],
         "dependencyOnlyNames":[">B"],"warnings":[{"line":4,"kind":"mvd"}],
         "lenientVerdict":"lossless","lenient":false,
         "strictVerdict":"lossy","reading":"strict"})"},
    {"multivalued_read_leniently", "A,B\nA,C\n\nA->>B\n", optionsFor(ExplainFormat::kJson, true),
     R"({"file":"in.txt","verdict":"lossless","attributes":["A","B","C"],
         "schemas":[["A","B"],["A","C"]],"dependencies":[],
         "multivaluedDependencies":[{"lhs":["A"],"rhs":["B"]}],
         "dependencyOnlyNames":[],"warnings":[{"line":4,"kind":"mvd"}],
         "lenientVerdict":"lossless","lenient":true,
         "strictVerdict":"lossy","reading":"meant"})"},
    // Rows that multiply past --max-work: not decided, null.
    {"multivalued_past_the_bound", "K,A\nK,B\nK,C\nX\n\nK->>A\nK->>B\nK->>C\n",
     [] {
       ExplainOptions options = optionsFor(ExplainFormat::kJson, true);
       options.maxWork = 2000;
       return options;
     }(),
     R"({"file":"in.txt","verdict":null,"attributes":["A","B","C","K","X"],
         "schemas":[["K","A"],["K","B"],["K","C"],["X"]],"dependencies":[],
         "multivaluedDependencies":[{"lhs":["K"],"rhs":["A"]},{"lhs":["K"],"rhs":["B"]},
                                    {"lhs":["K"],"rhs":["C"]}],
         "dependencyOnlyNames":[],
         "warnings":[{"line":6,"kind":"mvd"},{"line":7,"kind":"mvd"},{"line":8,"kind":"mvd"}],
         "lenientVerdict":null,"lenient":true,
         "strictVerdict":"lossy","reading":"meant"})"},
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

// JSON handed on as it is made: the same bytes as the whole, in more than one piece, each
// ending between two values, never inside a name's UTF-8 bytes.
TEST(ExplainJsonTest, StreamedInPiecesOfWholeCharacters) {
  std::string input = "N\xC3\xA9o0,N\xC3\xA9o1\n\n";
  for (int i = 0; i < 40000; ++i) {
    input += "N\xC3\xA9o" + std::to_string(i % 97) + ",M" + std::to_string(i % 89) +
             "->N\xC3\xA9o" + std::to_string(i % 83) + "\n";
  }
  ExplainOptions options = optionsFor(ExplainFormat::kJson);
  options.checks = kCheckJoin | kCheckPreservation;
  std::vector<std::string> pieces;
  TextSink sink = [&](std::string_view piece) { pieces.emplace_back(piece); };
  FileExplanation streamed = explainOwnedInput(input, "in.txt", options, nullptr, &sink);
  EXPECT_TRUE(streamed.streamed);
  EXPECT_TRUE(streamed.output.empty());
  ASSERT_GT(pieces.size(), 1u);
  std::string whole;
  for (const std::string& piece : pieces) {
    ASSERT_FALSE(piece.empty());
    EXPECT_LT(static_cast<unsigned char>(piece.back()), 0x80) << "a piece ends inside a name";
    whole += piece;
  }
  EXPECT_EQ(whole, explainInput(input, "in.txt", options).output);
}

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
  options.lenient = false;
  FileExplanation result = explainInput("A, B\nB, C\n\nB -> C\n", "a\tb.txt", options);
  EXPECT_EQ(result.output, "a\\tb.txt\tlossy\tlossless\t3\tno\tBCNF\n");
  EXPECT_EQ(summaryHeader(false),
            "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-strict\tnormal-form-strict\n");
  // The meant reading, the default: the same verdicts in the same columns, its own checks.
  options.lenient = true;
  result = explainInput("A, B\nB, C\n\nB -> C\n", "a\tb.txt", options);
  EXPECT_EQ(result.output, "a\\tb.txt\tlossy\tlossless\t3\tyes\tBCNF\n");
  EXPECT_EQ(summaryHeader(),
            "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-meant\tnormal-form-meant\n");
}

// --fds: the profiled dependencies follow the input's in every format, their source and
// format named, and a profiled name no schema holds gets a warning at its line.
TEST(ExplainFdsTest, AddsTheProfiledDependencies) {
  ProfiledDependencies profiled = readProfile(
      "Functional Dependencies:\n{Hour, Room} -> {Course}\n"
      "{Room} -> {Bulding}\n");
  ExplainOptions options = kJson;
  options.lenient = false;
  options.fds = "fds.txt";
  const std::string input = "Course,Room\nHour,Room\n\nCourse->Room\n";
  FileExplanation result = explainInput(input, "in.txt", options, &profiled);
  EXPECT_EQ(json::parse(result.output), json::parse(R"({"file":"in.txt","verdict":"lossy",
      "attributes":["Course","Room","Hour"],"schemas":[["Course","Room"],["Hour","Room"]],
      "dependencies":[{"lhs":["Course"],"rhs":["Room"]},{"lhs":["Hour","Room"],"rhs":["Course"]},
                      {"lhs":["Room"],"rhs":["Bulding"]}],
      "dependencyOnlyNames":["Bulding"],
      "warnings":[{"line":3,"kind":"profiled-name","file":"fds.txt","text":
        "Bulding stands in no schema: read as a name only dependencies use; often a typo or a column left out of the schemas"}],
      "fds":{"file":"fds.txt","format":"fdtool","dependencies":2,"first":1},
      "lenientVerdict":"lossy","lenient":false,"strictVerdict":"lossy","reading":"strict"})"));
  options.format = ExplainFormat::kText;
  std::string text = explainInput(input, "in.txt", options, &profiled).output;
  EXPECT_NE(text.find("    D3: Room -> Bulding\n  Dependencies D2 to D3, 2 in all, come from "
                      "fds.txt, read as an FDTool FD_Info file.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  - fds.txt, line 3 (profiled-name): Bulding stands in no schema:"),
            std::string::npos);
  options.format = ExplainFormat::kHtml;
  std::string page = explainInput(input, "in.txt", options, &profiled).output;
  EXPECT_NE(page.find("<p>Dependencies D2 to D3, 2 in all, come from fds.txt, read as an FDTool "
                      "FD_Info file.</p>"),
            std::string::npos);
}

// File names come from outside: one with a control byte is shown escaped in text, on the
// page and in the summary, never raw; JSON keeps it as it is, escaped by JSON itself.
TEST(ExplainFdsTest, FileNamesWithControlBytesAreShownEscaped) {
  ProfiledDependencies profiled = readProfile("Room->Bulding\n");
  ExplainOptions options;
  options.fds = "f\x1B[31m.txt";
  const std::string input = "Course,Room\nHour,Room\n\nCourse->Room\n";
  const std::string name = "in\x01.txt";
  struct Shown {
    ExplainFormat format;
    const char* quote;
  };
  for (Shown shown : {Shown{ExplainFormat::kText, "\""}, Shown{ExplainFormat::kHtml, "&quot;"}}) {
    options.format = shown.format;
    std::string out = explainInput(input, name, options, &profiled).output;
    SCOPED_TRACE(out);
    const std::string q = shown.quote;
    EXPECT_EQ(out.find_first_of("\x01\x1B"), std::string::npos);
    EXPECT_NE(out.find("comes from " + q + "f\\x1B[31m.txt" + q + ", read as"), std::string::npos);
    EXPECT_NE(out.find(q + "in\\x01.txt" + q), std::string::npos);
    if (shown.format == ExplainFormat::kText) {
      EXPECT_NE(out.find("  - \"f\\x1B[31m.txt\", line 1 (profiled-name): Bulding stands in"),
                std::string::npos);
    }
  }
  options.summary = true;
  EXPECT_EQ(explainInput(input, name, options, &profiled).output.substr(0, 11), "in\\x01.txt\t");
  options.summary = false;
  options.format = ExplainFormat::kJson;
  json object = json::parse(explainInput(input, name, options, &profiled).output);
  EXPECT_EQ(object.at("file"), name);
  EXPECT_EQ(object.at("fds").at("file"), options.fds);
}

// A grade names both files the same way.
TEST(ExplainFdsTest, GradedFileNamesWithControlBytesAreShownEscaped) {
  GradingProblem problem = readGradingProblem("A,B\nB,C\n\nB->C\n", true);
  ExplainOptions options;
  AnswerGrade grade = gradeInput(problem, "lossless: yes\n", "an\x01swer.txt", "pro\x1B.txt",
                                 options);
  EXPECT_EQ(grade.output.substr(0, grade.output.find('\n')),
            "\"an\\x01swer.txt\", graded against \"pro\\x1B.txt\"");
}

// A profiled multivalued dependency is one to the lenient reading, as a typed one is; the strict
// reading, lossless's, takes its first "->" as the arrow.
TEST(ExplainProfiledTest, MultivaluedLinesReadLeniently) {
  ProfiledDependencies profiled = readProfile("Course->>Teacher\n");
  ExplainOptions options;
  options.format = ExplainFormat::kJson;
  options.checks = kCheckJoin;
  options.fds = "fds.txt";
  options.lenient = false;
  const std::string_view schemas = "Course,Teacher\nCourse,Book\n";
  json strict = json::parse(explainInput(schemas, "in.txt", options, &profiled).output);
  EXPECT_EQ(strict.at("verdict"), "lossy");
  EXPECT_EQ(strict.at("lenientVerdict"), "lossless");
  options.lenient = true;
  json lenient = json::parse(explainInput(schemas, "in.txt", options, &profiled).output);
  EXPECT_EQ(lenient.at("multivaluedDependencies"),
            json::parse(R"([{"lhs":["Course"],"rhs":["Teacher"]}])"));
  EXPECT_EQ(lenient.at("verdict"), "lossless");
}

// A verdict not decided within the bound is "undecided" in the summary.
TEST(ExplainSummaryTest, UndecidedVerdict) {
  ExplainOptions options;
  options.summary = true;
  options.lenient = false;
  options.maxWork = 10000;  // the chase stops; the design checks' shares suffice
  const std::string_view input = "K,A\nK,B\nK,C\nX\n\nK->>A\nK->>B\nK->>C\n";
  FileExplanation result = explainInput(input, "in.txt", options);
  EXPECT_EQ(result.output, "in.txt\tlossy\tundecided\t3\tno\tBCNF\n");
  EXPECT_TRUE(result.decided);
  EXPECT_FALSE(result.lenientDecided);
  // The verdict column stays the strict reading's, which lossless gives; the design columns
  // are the lenient reading's.
  options.lenient = true;
  result = explainInput(input, "in.txt", options);
  EXPECT_EQ(result.output, "in.txt\tlossy\tundecided\t3\tyes\t4NF\n");
  EXPECT_FALSE(result.decided);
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
      {"cover":[],"keys":[["Course","Teacher","Book"]],"keysComplete":true,
       "names":["Course","Teacher","Book"],
       "normalForm":"BCNF","prime":["Course","Teacher","Book"],
       "violation":{"lhs":["Course"],"reason":"multivalued-not-superkey","rhs":["Teacher"]},
       "violations":[{"lhs":["Course"],"reason":"multivalued-not-superkey","rhs":["Teacher"]}],
       "violationsCount":1},
      {"cover":[],"keys":[["Course","Room"]],"keysComplete":true,"names":["Course","Room"],
       "normalForm":"4NF",
       "prime":["Course","Room"],"violation":null,"violations":[],"violationsCount":0}])"));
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

// Without join the chase is not narrated: no tableau, no step, no counterexample, no
// textbook test; the problem, the verdict and the other checks stay.
TEST(ExplainDesignTest, LeavingOutJoinLeavesOutTheChase) {
  const std::string_view input = "A,B\nA,C\n\nB->C\n";
  ExplainOptions options;
  options.checks = kCheckKeys;
  for (ExplainFormat format : {ExplainFormat::kText, ExplainFormat::kHtml}) {
    options.format = format;
    std::string output = explainInput(input, "in.txt", options).output;
    for (std::string_view gone : {"Starting tableau", "Pass 1", "Final tableau", "b12",
                                  "The instance", "R1 \xE2\x88\xA9 R2"}) {
      EXPECT_EQ(output.find(gone), std::string::npos) << gone;
    }
    for (std::string_view kept :
         {"R2: A,C", "not lossless (nem vesztes\xC3\xA9gmentes)", "Keys of the relation"}) {
      EXPECT_NE(output.find(kept), std::string::npos) << kept;
    }
  }
  options.format = ExplainFormat::kJson;
  std::string without = explainInput(input, "in.txt", options).output;
  options.checks = kCheckKeys | kCheckJoin;
  EXPECT_EQ(without, explainInput(input, "in.txt", options).output);
  // A lossless decomposition keeps its verdict too, though no chase is told.
  options.checks = kCheckKeys;
  for (ExplainFormat format : {ExplainFormat::kText, ExplainFormat::kHtml}) {
    options.format = format;
    std::string output = explainInput("A,B\nB,C\n\nB->C\n", "in.txt", options).output;
    EXPECT_NE(output.find("lossless (vesztes\xC3\xA9gmentes)"), std::string::npos) << output;
    EXPECT_EQ(output.find("not lossless"), std::string::npos) << output;
  }
}

// The summary's two design fields: preserving and normal-form.
std::pair<std::string, std::string> summaryDesign(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start, line.size() - 1 - start));  // without the LF
  return {fields.at(4), fields.at(5)};
}

// The summary's normal-form field for the JSON's schemaChecks.
std::string lowestForm(const json& checks) {
  if (checks.empty()) return "-";
  std::string lowest = "BCNF";
  for (const json& check : checks) {
    if (check.at("normalForm").is_null()) return "undecided";
    lowest = std::min(lowest, check.at("normalForm").get<std::string>());  // "1NF" < ... < "BCNF"
  }
  return lowest;
}

// Under budgets of 1 to 20 units, what a check decides does not depend on which others ran:
// the summary, the JSON of every check and the JSON of preservation alone agree; and every value
// the JSON shows is the one the default budget gives, or is marked as cut short.
TEST(ExplainDesignTest, SmallBudgetsAnswerTheSameWhicheverChecksRun) {
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const std::string text = test::randomProblem(seed);
    SCOPED_TRACE(text);
    ExplainOptions options;
    options.format = ExplainFormat::kJson;
    const json full = json::parse(explainInput(text, "in.txt", options).output);
    ASSERT_TRUE(full.at("keysComplete").get<bool>());
    for (std::uint64_t budget = 1; budget <= 20; ++budget) {
      SCOPED_TRACE(budget);
      options.maxWork = budget;
      options.checks = kAllChecks;
      options.summary = false;
      const json all = json::parse(explainInput(text, "in.txt", options).output);
      options.checks = kCheckJoin | kCheckPreservation;
      const json alone = json::parse(explainInput(text, "in.txt", options).output);
      options.checks = kAllChecks;
      options.summary = true;
      auto [preserving, form] = summaryDesign(explainInput(text, "in.txt", options).output);

      for (const char* key : {"preserving", "notPreserved", "notPreservedComplete"}) {
        EXPECT_EQ(all.at(key), alone.at(key)) << key;
      }
      EXPECT_EQ(preserving, all.at("preserving").is_null() ? "undecided"
                            : all.at("preserving") == true ? "yes"
                                                           : "no");
      EXPECT_EQ(form, lowestForm(all.at("schemaChecks")));

      if (!all.at("preserving").is_null()) {
        EXPECT_EQ(all.at("preserving"), full.at("preserving"));
        const json& lost = all.at("notPreserved");
        const json& whole = full.at("notPreserved");
        if (all.at("notPreservedComplete") == true) {
          EXPECT_EQ(lost, whole);
        } else {
          ASSERT_LE(lost.size(), whole.size());
          for (std::size_t i = 0; i < lost.size(); ++i) EXPECT_EQ(lost[i], whole[i]);
        }
      }
      if (all.at("keysComplete") == true) {
        EXPECT_EQ(all.at("keys"), full.at("keys"));
      }
      for (const json& key : all.at("keys")) {
        EXPECT_NE(std::find(full.at("keys").begin(), full.at("keys").end(), key),
                  full.at("keys").end());
      }
      if (!all.at("minimalCover").is_null()) {
        EXPECT_EQ(all.at("minimalCover"), full.at("minimalCover"));
      }
      for (std::size_t i = 0; i < all.at("schemaChecks").size(); ++i) {
        const json& check = all.at("schemaChecks")[i];
        if (!check.at("normalForm").is_null()) {
          EXPECT_EQ(check, full.at("schemaChecks")[i]);
        }
      }
      const json& added = all.at("repair").at("addForPreservation");
      EXPECT_EQ(added.is_null(), all.at("preserving").is_null());
      if (!added.is_null()) {
        EXPECT_EQ(added, full.at("repair").at("addForPreservation"));
      }
    }
  }
}

// A file the lenient reading leaves as it is is read once, with LF or CR LF line ends; the same
// file ended by a Ctrl-Z, which text-mode decoding and the lenient reading both drop, is read
// both ways. Every format, both readings, with and without profiled dependencies (a multivalued
// one among them), and whether the bytes are owned or not, must give the same output. The last
// files pass the quick scan of the bytes but not the rules over the whole file, so they are read
// both ways from the strict reading's text.
class ReadOnceTest : public testing::TestWithParam<const char*> {};

std::string withCrLf(std::string_view text) {
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

void explainsAsTheFullReadingDoes(const std::string& plain, const std::string& full) {
  const ProfiledDependencies profiles[] = {readProfile("Course->Room\n"),
                                           readProfile("Course->>Teacher\n")};
  for (ExplainFormat format :
       {ExplainFormat::kJson, ExplainFormat::kText, ExplainFormat::kHtml, ExplainFormat::kInput}) {
    for (bool lenient : {false, true}) {
      for (int profile = -1; profile < 2; ++profile) {
        ExplainOptions options;
        options.format = format;
        options.lenient = lenient;
        const ProfiledDependencies* profiled = nullptr;
        if (profile >= 0) {
          options.fds = "fds.txt";
          profiled = &profiles[profile];
        }
        SCOPED_TRACE(std::to_string(static_cast<int>(format)) + (lenient ? " lenient" : "") +
                     " profile " + std::to_string(profile));
        FileExplanation once = explainInput(plain, "in.txt", options, profiled);
        FileExplanation both = explainInput(full, "in.txt", options, profiled);
        EXPECT_EQ(once.output, both.output);
        EXPECT_EQ(once.warningCount, both.warningCount);
        EXPECT_EQ(once.strictLossless, both.strictLossless);
        EXPECT_EQ(once.lenientLossless, both.lenientLossless);
        EXPECT_EQ(explainOwnedInput(plain, "in.txt", options, profiled).output, both.output);
        options.summary = true;
        EXPECT_EQ(explainInput(plain, "in.txt", options, profiled).output,
                  explainInput(full, "in.txt", options, profiled).output);
      }
    }
  }
}

TEST_P(ReadOnceTest, ExplainsAsTheFullReadingDoes) {
  for (const std::string& plain : {std::string(GetParam()), withCrLf(GetParam())}) {
    SCOPED_TRACE(plain);
    explainsAsTheFullReadingDoes(plain, std::string(GetParam()) + "\x1A");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOnceTest,
    testing::Values("Course,Teacher\nCourse,Room\n\nCourse->Teacher\n",
                    "Course,Teacher,Room\nCourse,Book\n\nCourse->Teacher\nBook->Course\n",
                    "Course,Teacher\nCourse,Room", "Course\n\nCourse->Teacher",
                    "Course,Teacher\ncourse,Room\n\nCourse->Teacher\n",
                    "Course,Teacher,Room\nCourse,Teacher\nCourse,Room\n\nRoom->Teacher\n",
                    "A,B\nB,C\n\nB->C\n", "AB\nBC\n\nB->C\n"));

// --closure as typed, in the meant reading: "BC" is B,C where names are letters, and a closure of
// all of R says whether the names are a key or only a superkey; --strict takes the names as typed.
TEST(ExplainClosureTest, NamesAsTypedAndTheKeyTold) {
  const std::string input = "ABCDEFG\n\nAB->C\nC->D\nD->E\nE->FG\nF->A\n";
  ExplainOptions options = optionsFor(ExplainFormat::kText, true);
  struct Case {
    const char* typed;
    const char* told;
  };
  for (const Case& c : {Case{"BC", "{B,C}\u207A = {B,C,D,E,F,G,A}, all of R, so B,C is a key."},
                        Case{"{A, B, C}", "{A,B,C}\u207A = {A,B,C,D,E,F,G}, all of R, so A,B,C is "
                                          "a superkey."},
                        Case{"D", "{D}\u207A = {D,E,F,G,A}.\n"}}) {
    options.closure = c.typed;
    std::string text = explainInput(input, "in.txt", options).output;
    EXPECT_NE(text.find(c.told), std::string::npos) << c.typed << "\n" << text;
  }
  options.lenient = false;
  options.closure = "BC";
  std::string strict = explainInput(input, "in.txt", options).output;
  EXPECT_NE(strict.find("Not a name of this file, left out: BC."), std::string::npos) << strict;
}

}  // namespace
}  // namespace lossless
