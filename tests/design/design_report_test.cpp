// Textbook exercises with published answers, and the work bounds of the design checks.
#include "design/design_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/chase.hpp"

namespace lossless {
namespace {

// Names of a set, sorted, joined without separator (the exercises use one-letter names).
std::string setText(const InputModel& model, std::span<const NameId> ids) {
  std::string text;
  for (NameId id : ids) text += model.names.name(id);
  std::sort(text.begin(), text.end());
  return text;
}

std::string setText(const InputModel& model, const AttributeSet& set) {
  return setText(model, set.ids());
}

std::string joined(std::vector<std::string> items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

struct Exercise {
  const char* name;
  const char* input;
  const char* keys;   // keys of R
  const char* forms;  // per schema: form, then the witness and its reason when not BCNF
  const char* cover;
  const char* lost;    // lost dependencies of F, each with its final Z
  const char* repair;  // schemas added (for lost dependencies, then a key), then the verdicts
};

const Exercise kExercises[] = {
    {"three_keys_in_3nf", "A,B,C,D,E\n\nA->B\nB,C->E\nE,D->A\n", "ACD BCD CDE",
     "3NF(A->B not-superkey)", "A->B BC->E DE->A", "", "lossless preserving"},
    {"all_prime_not_bcnf", "A,B,C,D\n\nA,B->C\nC->D\nD->A\n", "AB BC BD", "3NF(C->A not-superkey)",
     "AB->C C->D D->A", "", "lossless preserving"},
    {"partial_dependency", "A,B,C,D\n\nA,B->C\nB->D\n", "AB", "1NF(B->D part-of-AB)", "AB->C B->D",
     "", "lossless preserving"},
    {"transitive_dependency", "A,B,C\n\nA->B\nB->C\n", "A", "2NF(B->C not-prime)", "A->B B->C", "",
     "lossless preserving"},
    {"redundant_and_extraneous", "A,B,C\n\nA->B,C\nB->C\nA->B\nA,B->C\n", "A",
     "2NF(B->C not-prime)", "A->B B->C", "", "lossless preserving"},
    {"lost_transitive_step", "A,B\nA,C\n\nA->B\nB->C\n", "A", "BCNF BCNF", "A->B B->C", "B->C(B)",
     "+BC lossless preserving"},
    {"street_city_zip", "S,Z\nC,Z\n\nC,S->Z\nZ->C\n", "CS SZ", "BCNF BCNF", "CS->Z Z->C",
     "CS->Z(CS)", "+CSZ lossless preserving"},
    {"lossy_pair", "A,B\nC,D\n\nA->B\nC->D\n", "AC", "BCNF BCNF", "A->B C->D", "",
     "+AC lossless preserving"},
    {"name_no_schema_holds", "A,B\nA,C\n\nA->D\nD->B\n", "AC", "BCNF BCNF", "A->D D->B",
     "A->D(AB) D->B(D)", "lossless not-preserving"},
    // The lost dependency's schema alone makes it lossless; R1 is the key B, so no key is
    // added (the schema a key repair once suggested).
    {"lost_schema_suffices", "B\nX,G\n\nB->X\nX->G\nG->X\n", "B", "BCNF BCNF", "B->X X->G G->X",
     "B->X(B)", "+BX lossless preserving"},
    // Both cover dependencies are lost; A,B lies within A,B,C, so only A,B,C is added, and it
    // makes the decomposition lossless without a key.
    {"added_schema_held_by_another", "A,C\nB,C\n\nA->B\nB,C->A\n", "AC BC", "BCNF BCNF",
     "A->B BC->A", "A->B(A) BC->A(BC)", "+ABC lossless preserving"},
};

void PrintTo(const Exercise& exercise, std::ostream* out) { *out << exercise.name; }

std::string formText(const InputModel& model, const SchemaForm& form) {
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF"};
  std::string text = kNames[static_cast<int>(form.form)];
  if (!form.violation) return text;
  const Violation& v = *form.violation;
  std::string why = v.reason == ViolationReason::NotSuperkey ? "not-superkey"
                    : v.reason == ViolationReason::NotPrime  ? "not-prime"
                                                             : "part-of-" + setText(model, v.key);
  return text + "(" + setText(model, v.lhs) + "->" + std::string(model.names.name(v.rhs)) + " " +
         why + ")";
}

class ExerciseTest : public testing::TestWithParam<Exercise> {};

TEST_P(ExerciseTest, PublishedAnswers) {
  const Exercise& e = GetParam();
  InputModel model = readInput(e.input);
  const bool verdict = chase(model);
  DesignReport report = analyzeDesign(model, verdict, {});
  std::vector<std::string> keys, forms, cover, lost, repair;
  for (const AttributeSet& key : report.keys->keys) keys.push_back(setText(model, key));
  EXPECT_TRUE(report.keys->complete);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(joined(keys), e.keys);
  for (const SchemaForm& form : *report.forms) forms.push_back(formText(model, form));
  EXPECT_EQ(joined(forms), e.forms);
  const DependencySet& g = report.cover->dependencies;
  for (std::size_t d = 0; d < g.size(); ++d) {
    cover.push_back(setText(model, g.lhsSet(d, model.names.size())) + "->" +
                    std::string(model.names.name(g.rhs(d))));
  }
  EXPECT_EQ(joined(cover), e.cover);
  EXPECT_EQ(*report.preservation->preserving, std::string(e.lost).empty());
  for (const LostDependency& l : report.preservation->lost) {
    lost.push_back(setText(model, l.lhs) + "->" + std::string(model.names.name(l.rhs)) + "(" +
                   setText(model, *l.closure) + ")");
  }
  EXPECT_EQ(joined(lost), e.lost);
  const RepairResult& r = *report.repair;
  for (const AttributeSet& s : r.addForPreservation) repair.push_back("+" + setText(model, s));
  if (r.addForLossless) repair.push_back("+" + setText(model, *r.addForLossless));
  repair.push_back(*r.repairedLossless ? "lossless" : "lossy");
  repair.push_back(*r.repairedPreserving ? "preserving" : "not-preserving");
  EXPECT_EQ(joined(repair), e.repair);
}

INSTANTIATE_TEST_SUITE_P(Textbook, ExerciseTest, testing::ValuesIn(kExercises),
                         [](const auto& param) { return std::string(param.param.name); });

// Eight names each equivalent to a partner: 2^8 keys, the first 100 listed.
std::string pairedNames() {
  std::string schema, dependencies;
  for (int i = 1; i <= 8; ++i) {
    std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    schema += (schema.empty() ? "" : ",") + a + "," + b;
    dependencies += a + "->" + b + "\n" + b + "->" + a + "\n";
  }
  return schema + "\n\n" + dependencies;
}

TEST(DesignBoundTest, ManyKeysAreCountedAndListedUpToAHundred) {
  InputModel model = readInput(pairedNames());
  DesignReport report = analyzeDesign(model, true, {kCheckKeys | kCheckForms, 0});
  EXPECT_TRUE(report.keys->complete);
  EXPECT_EQ(report.keys->count, 256u);
  EXPECT_EQ(report.keys->keys.size(), kListedKeys);
  EXPECT_EQ(report.keys->smallest.count(), 8u);
  EXPECT_EQ((*report.forms)[0].keys.size(), 256u);
  EXPECT_EQ((*report.forms)[0].form, NormalForm::Third);  // every name prime; A1 -> B1
  EXPECT_FALSE(report.cover);
  EXPECT_FALSE(report.preservation);
}

TEST(DesignBoundTest, ABoundHitIsReportedAndTheOtherChecksComplete) {
  InputModel model = readInput(pairedNames());
  DesignReport report = analyzeDesign(model, true, {kAllChecks, 100000});
  EXPECT_FALSE(report.keys->complete);
  EXPECT_GE(report.keys->count, 1u);
  EXPECT_FALSE((*report.forms)[0].decided);
  EXPECT_TRUE(report.cover->decided);
  EXPECT_EQ(report.preservation->preserving, std::optional<bool>(true));
}

// A chain through 20,000 names that only dependencies use: every set spans
// them all, so each closure or preservation step copies 313 words. That work
// counts against the bound; uncounted, it once ran a million-name chain out
// of memory.
TEST(DesignBoundTest, WorkOnAWideUniverseCountsAgainstTheBound) {
  constexpr int kLinks = 20000;
  std::string text = "A0,Z\n\n";
  for (int i = kLinks; i-- > 0;) {
    text += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  }
  InputModel model = readInput(text);
  DesignReport report = analyzeDesign(model, false, {kAllChecks, 100000});
  EXPECT_FALSE(report.cover->decided);
  EXPECT_FALSE(report.preservation->preserving);
  EXPECT_FALSE(report.keys->complete);
  EXPECT_TRUE(report.repair->addForPreservation.empty());  // nothing repaired on an unfinished list
}

TEST(DesignBoundTest, NoDependenciesAndNoSchemas) {
  InputModel none = readInput("\n\n");
  DesignReport empty = analyzeDesign(none, false, {});
  EXPECT_EQ(empty.keys->count, 1u);  // the empty set is the key of an empty relation
  EXPECT_TRUE(empty.forms->empty());
  EXPECT_FALSE(empty.repair->addForLossless);
  InputModel free = readInput("A,B\nC\n");
  DesignReport report = analyzeDesign(free, false, {});
  EXPECT_EQ(report.keys->keys.size(), 1u);
  EXPECT_EQ(report.keys->keys[0].count(), 3u);
  EXPECT_EQ(setText(free, *report.repair->addForLossless), "ABC");
  EXPECT_TRUE(report.repair->repairedLossless);
}

// Thousands of places, most repeating an earlier one, and one lost dependency first seen only
// near the end: the repeats are found in blocks beside the list, and each lost dependency is
// still listed once, at its first place, in the order of first places.
TEST(DesignReportTest, ALostDependencyIsListedOnceAtItsFirstPlace) {
  const char* const kCycle[] = {"A->C", "B->D", "A->B", "A,B->D", "C->D", "B->C"};
  std::string text = "A,B\nC,D\n\n";
  constexpr int kPlaces = 10001;
  for (int i = 0; i < kPlaces; ++i) text += std::string(kCycle[i % 6]) + "\n";
  text += "D->A\nA->C\nD->A\n";  // place kPlaces: first seen here
  InputModel model = readInput(text);
  DesignReport report = analyzeDesign(model, true, {kCheckPreservation, 0});
  ASSERT_TRUE(report.preservation->listComplete);
  std::vector<std::string> lost;
  for (const LostDependency& l : report.preservation->lost) {
    lost.push_back(setText(model, l.lhs) + "->" + std::string(model.names.name(l.rhs)) + "@" +
                   std::to_string(l.index));
  }
  EXPECT_EQ(joined(lost), "A->C@0 B->D@1 AB->D@3 B->C@5 D->A@10001");
}

}  // namespace
}  // namespace lossless
