// A problem read as the explanation reads it: the typed forms of the books, each with the
// problem the meant reading makes of it and its one warning a line; the strict reading, byte
// for byte, with every warning; a clean file silent in both.
#include "slips/problem_reading.hpp"

#include <gtest/gtest.h>

#include <string>

#include "i18n/translate.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// "A,B C,D | A->B" for a model: its schemas, then its dependencies.
std::string shown(const InputModel& model) {
  auto names = [&](const auto& ids) {
    std::string text;
    for (NameId id : ids) text.append(text.empty() ? "" : ",").append(model.names.name(id));
    return text;
  };
  std::string text;
  for (const Schema& schema : model.schemas)
    text.append(text.empty() ? "" : " ").append(names(schema.names));
  text += " |";
  for (const FunctionalDependency& dependency : model.dependencies) {
    text.append(" ").append(names(dependency.lhs)).append("->").append(names(dependency.rhs));
  }
  for (const MultivaluedDependency& dependency : model.multivalued) {
    text.append(" ").append(names(dependency.lhs)).append("->>").append(names(dependency.rhs));
  }
  return text;
}

// "line:kind" for every warning, in order, joined by spaces.
std::string kindsOf(const std::vector<Warning>& warnings) {
  std::string kinds;
  for (const Warning& warning : warnings) {
    if (!kinds.empty()) kinds += ' ';
    kinds += std::to_string(warning.line) + ":" + warning.kind;
  }
  return kinds;
}

struct TypedForm {
  const char* name;
  std::string_view bytes;
  const char* meant;        // the problem as meant, as shown writes it
  const char* meantKinds;   // its warnings, as kindsOf writes them
  const char* strictKinds;  // the warnings of the strict reading
};

void PrintTo(const TypedForm& form, std::ostream* os) { *os << form.name; }

const TypedForm kTypedForms[] = {
    {"clean", "A,B\nB,C\n\nB->C\n", "A,B B,C | B->C", "", ""},
    // Several ways on one line: one warning names them all; the strict reading lists each.
    {"labelled_schemas_and_dependency_list", "R1(A,D)\nR2(B,C)\n\nF: A->C, B->C\n",
     "A,D B,C | A->C B->C", "1:brackets 2:brackets 4:brackets,dependency-list",
     "1:brackets 2:brackets 4:brackets 4:dependency-list"},
    {"spaces", "A, B\nB, C\n\nB -> C\n", "A,B B,C | B->C", "1:space 2:space 4:space",
     "1:space 2:space 4:space"},
    {"multivalued_arrow", "A,B\nA,C\n\nA->>B\n", "A,B A,C | A->>B", "4:mvd", "4:mvd"},
    // One relation of single letters, however it is labelled or bracketed.
    {"letters_alone", "ABCDEFG\n\nAB->C\nC->D\nD->E\nE->FG\nF->A\n",
     "A,B,C,D,E,F,G | A,B->C C->D D->E E->F,G F->A", "1:letters 3:letters 6:letters",
     "1:letters 3:letters 6:letters"},
    {"labelled_letters", "R = ABCDE\n\nAB->C\n", "A,B,C,D,E | A,B->C",
     "1:brackets,letters 3:letters", "1:brackets 1:letters 3:letters"},
    {"named_letters", "R(ABCDE)\n\nAB->C\n", "A,B,C,D,E | A,B->C", "1:brackets,letters 3:letters",
     "1:brackets 1:letters 3:letters"},
    {"labelled_set", "R = {A,B,C}\n\nA->B\n", "A,B,C | A->B", "1:brackets", "1:brackets"},
    {"named_list", "R(A, B, C)\n\nAB->C\n", "A,B,C | A,B->C", "1:brackets,space 3:letters",
     "1:brackets 1:space 3:letters"},
    {"labelled_tuple", "R = (A, B, C)\n\nA->B\n", "A,B,C | A->B", "1:brackets,space",
     "1:brackets 1:space"},
    // Dependencies of letters, however the sides are written.
    {"letter_sides", "ABCDE\n\nAB \xE2\x86\x92 C\nA B -> D\n{A,B} -> {E}\n",
     "A,B,C,D,E | A,B->C A,B->D A,B->E",
     "1:letters 3:letters,arrow,space 4:separator,space 5:brackets,space",
     "1:letters 3:letters 3:arrow 3:space 4:separator 4:space 5:brackets 5:space"},
    // A decomposition on one line.
    {"braced_runs", "{ABC, CDE}\n\nA->B\n", "A,B,C C,D,E | A->B", "1:letters,schema-list",
     "1:letters 1:schema-list"},
    {"named_set_of_schemas", "\xCF\x81 = {R1(A,B), R2(B,C)}\n\nA->B\n", "A,B B,C | A->B",
     "1:brackets,schema-list", "1:brackets 1:schema-list"},
    {"labelled_schemas", "R1 = ABC, R2 = ADE\n\nA->B\n", "A,B,C A,D,E | A->B",
     "1:brackets,letters,schema-list", "1:brackets 1:letters 1:schema-list"},
    {"named_schemas", "R1(A,B,C), R2(A,D,E)\n\nA->B\n", "A,B,C A,D,E | A->B",
     "1:brackets,schema-list", "1:brackets 1:schema-list"},
    // Dependencies on one line.
    {"set_of_dependencies", "R = ABCDE\n\nF = {A -> BC, CD -> E}\n", "A,B,C,D,E | A->B,C C,D->E",
     "1:brackets,letters 3:brackets,letters,dependency-list,space",
     "1:brackets 1:letters 3:brackets 3:letters 3:dependency-list 3:space"},
    {"labelled_dependencies",
     "R = ABCDE\n\nF: A\xE2\x86\x92"
     "BC; CD\xE2\x86\x92"
     "E\n",
     "A,B,C,D,E | A->B,C C,D->E", "1:brackets,letters 3:brackets,letters,arrow,dependency-list",
     "1:no-dependencies 1:brackets 1:letters 3:brackets 3:letters 3:arrow 3:dependency-list"},
    // A labelled whole relation, then its decomposition.
    {"whole_relation_then_parts", "R = ABCDE\nR1 = ABC\nR2 = CDE\n\nA->B\n", "A,B,C C,D,E | A->B",
     "1:brackets,letters,whole-relation 2:brackets,letters 3:brackets,letters",
     "1:brackets 1:letters 1:whole-relation 2:brackets 2:letters 3:brackets 3:letters"},
    // Names of several letters are never split.
    {"words_kept", "Student,Neptun\nNeptun,N\xC3\xA9v\n\nNeptun->N\xC3\xA9v\n",
     "Student,Neptun Neptun,N\xC3\xA9v | Neptun->N\xC3\xA9v", "", ""},
    {"braced_words_one_relation", "R = {ID, NAME}\n\nID->NAME\n", "ID,NAME | ID->NAME",
     "1:brackets,space", "1:brackets 1:space"},
    {"runs_that_are_names_kept", "ID\nNAME\n\nID->NAME\n", "ID NAME | ID->NAME", "", ""},
};

class MeantReadingTest : public testing::TestWithParam<TypedForm> {};

TEST_P(MeantReadingTest, ReadAsMeantWithOneWarningALine) {
  const TypedForm& form = GetParam();
  ReadProblem meant = readProblem(form.bytes);
  EXPECT_EQ(shown(meant.model), form.meant);
  EXPECT_EQ(kindsOf(meant.warnings), form.meantKinds);
  ReadProblem strict = readProblem(form.bytes, ProblemReading::kStrict);
  EXPECT_EQ(kindsOf(strict.warnings), form.strictKinds);
  if (std::string_view(form.strictKinds).empty()) {
    EXPECT_EQ(shown(strict.model), form.meant);
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, MeantReadingTest, testing::ValuesIn(kTypedForms), test::ByName());

// The warning of a line read differently in two ways names both before what was read.
TEST(OneWarningPerLine, NamesEveryWayBeforeTheReading) {
  ReadProblem meant = readProblem("A,B\n\nF: A->B, B->A\n");
  ASSERT_EQ(meant.warnings.size(), 1u);
  EXPECT_EQ(meant.warnings[0].text,
            "braces, brackets or a label (\"R1 =\", \"F:\") around the names; several "
            "dependencies on one line: read as the dependency \"F: A\" -> B,\" B->A\"; "
            "probably meant as the dependencies A -> B and B -> A");
}

// Where splitting and not splitting are both plausible, the line's warning says how to write
// the reading not chosen, and that writing reads so, silently.
TEST(OneWarningPerLine, SaysHowToWriteTheOtherReading) {
  struct Case {
    std::string_view bytes;
    const char* says;   // in the warning of line 1
    const char* other;  // the other reading written out, or nothing
    const char* otherRead;
  };
  const Case cases[] = {
      {"{ABC, CDE}\n\nA->B\n",
       "several schemas on one line (written ABC,CDE, without braces, they are one schema's "
       "names)",
       "ABC,CDE\n\nA->B\n", "ABC,CDE | A->B"},
      {"{ABC, CDE}\n\nA->B\n", "(--strict keeps each run one name)", nullptr, nullptr},
      {"R1(A,B), R2(B,C)\n\nA->B\n",
       "several schemas on one line (--strict reads the line as one schema)", nullptr, nullptr},
      {"ABCDEFG\n\nAB->C\n", "(--strict keeps each run one name)", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ReadProblem meant = readProblem(c.bytes);
    ASSERT_FALSE(meant.warnings.empty());
    EXPECT_EQ(meant.warnings[0].line, 1u);
    EXPECT_NE(meant.warnings[0].text.find(c.says), std::string::npos) << meant.warnings[0].text;
    if (c.other) {
      ReadProblem other = readProblem(c.other);
      EXPECT_EQ(shown(other.model), c.otherRead);
      EXPECT_EQ(kindsOf(other.warnings), "");
    }
  }
}

// The schemas a line was split into are listed in the output's language, the first ten of a
// long line and a count of the rest; in Hungarian too, a line read differently in two ways
// says once what was read.
TEST(OneWarningPerLine, SchemaListsAreShortAndTranslated) {
  std::string line;
  for (int i = 1; i <= 12; ++i) {
    line += (i > 1 ? ", R" : "R") + std::to_string(i) + "(A" + std::to_string(i) + ",B)";
  }
  ReadProblem many = readProblem(line + "\n\nA1->B\n");
  ASSERT_FALSE(many.warnings.empty());
  const std::string& text = many.warnings[0].text;
  EXPECT_EQ(many.warnings[0].line, 1u);
  EXPECT_NE(text.find("probably meant as the schemas A1,B, A2,B,"), std::string::npos) << text;
  EXPECT_NE(text.find("A10,B and 2 more"), std::string::npos) << text;
  EXPECT_EQ(text.find("A11,B"), std::string::npos) << text;
  LanguageScope hungarian(Language::kHungarian);
  ReadProblem runs = readProblem("{ABC, CDE}\n\nA->B\n");
  ASSERT_FALSE(runs.warnings.empty());
  EXPECT_NE(runs.warnings[0].text.find("a(z) A,B,C \u00E9s C,D,E s\u00E9m\u00E1k"),
            std::string::npos)
      << runs.warnings[0].text;
  const std::string readAs = "\u00EDgy olvasva";
  const std::string& merged = runs.warnings[0].text;
  EXPECT_EQ(merged.find(readAs), merged.rfind(readAs)) << merged;
}

// Warnings past the number shown of a kind keep the line that counts them.
TEST(OneWarningPerLine, KeepsTheCountOfTheLeftOut) {
  std::string bytes;
  for (int i = 0; i < 12; ++i) bytes += "A, B\n";
  ReadProblem meant = readProblem(bytes);
  ASSERT_EQ(meant.warnings.size(), 12u);  // the empty one, 10 shown, the count
  EXPECT_EQ(meant.warnings.back().text, "... and 2 more lines like this");
}

}  // namespace
}  // namespace lossless
