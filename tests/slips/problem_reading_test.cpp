// A problem read as the explanation reads it: the typed forms of the books, each with the
// problem the meant reading makes of it and its one warning a line; the strict reading, byte
// for byte, with every warning; a clean file silent in both.
#include "slips/problem_reading.hpp"

#include <gtest/gtest.h>

#include <string>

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
  for (const Schema& schema : model.schemas) text.append(text.empty() ? "" : " ").append(names(schema.names));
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
  const char* meant;         // the problem as meant, as shown writes it
  const char* meantKinds;    // its warnings, as kindsOf writes them
  const char* strictKinds;   // the warnings of the strict reading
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
            "dependencies on one line: read as the dependency \"F: A\" -> \"B\",\" B->A\"; "
            "probably meant as the dependencies A -> B and B -> A");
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
