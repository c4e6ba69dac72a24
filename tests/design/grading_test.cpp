// Grading answers to three problems: every right answer is accepted, covers and
// decompositions other than the ones the tool would make among them, and each kind of item
// can be wrong, with every fault listed in its reason.
#include "design/grading.hpp"

#include <gtest/gtest.h>

#include "explain/grade_sentences.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// AB / BCD under A<->B, A->C, C->D: two keys, two minimal covers; lossless, preserving; BCNF
// and 2NF.
constexpr const char* kPair = "A,B\nB,C,D\n\nA->B\nB->A\nA->C\nB->C\nC->D\n";
// AC / BC under AB->C, C->B: lossless, BCNF, not preserving; R itself is 3NF but not BCNF.
constexpr const char* kStreet = "A,C\nB,C\n\nA,B->C\nC->B\n";
// One schema ABCD in 1NF (B->D is partial); E stands only in dependencies.
constexpr const char* kPartial = "A,B,C,D\n\nA,B->C\nB->D\nD->E\n";

// One answer line graded against one problem. A row pins the whole reason and not just the
// verdict, so a change to the wording of a grade sentence needs the same change in each row that
// quotes it.
struct GradeCase {
  const char* name;
  const char* problem;
  const char* answer;  // one item
  // Optional because a grade can also be undecided. The rows of kGradeCases all hold true or
  // false; the undecided case is tested in CountsAndBound.
  std::optional<bool> correct;
  // Compared in full: several faults stand in one string, joined by "; ", in the order the grader
  // lists them.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GradeCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const GradeCase& test, std::ostream* os) { *os << test.name; }

// The convention a cover's fault says it was judged by.
#define kMinimal "; judged as a minimal cover, one right-hand name each"
// A macro and not a constant, so that the compiler joins it to the string literal before it. The
// rows show when this convention applies: as soon as one dependency has several right-hand names.
// A->B,C; B->A; C->D is judged as canonical, while A->B; B->A; A->C; C->D is judged as minimal
// although A stands on the left twice. Covers that cannot be read carry neither ending.
#define kCanonical "; judged as a canonical cover, each left side once"

// The expected values follow from closures. In kPair, A gives B and C, and C gives D, so A is a
// key, and B is one in the same way; B,C,D has key B and the transitive C->D, hence 2NF. In
// kStreet both A,B and A,C reach all three names. Redundancy is judged one dependency at a time
// with the others kept: in cover_redundant A->C follows through B and B->C follows through A, so
// both are reported, yet cover_not_covering shows that dropping both loses C.
const GradeCase kGradeCases[] = {
    // Right, in every form a right answer may take.
    {"lossless_yes", kPair, "LOSSLESS: Yes", true, "the decomposition is lossless"},
    {"preserving_no", kStreet, "preserving: no  # the street", true,
     "not every dependency is preserved"},
    {"keys_in_any_order", kPair, "keys: B; A", true, "exactly the keys of R"},
    {"keys_two_names", kStreet, "keys: A,C; A,B", true, "exactly the keys of R"},
    {"forms", kPair, "forms: bcnf; 2NF", true, "the normal form of every schema"},
    {"cover_through_A", kPair, "cover: A->B; B->A; A->C; C->D", true,
     "a minimal cover: equivalent to the dependencies, one right-hand name each, no extraneous "
     "left-hand name, no redundant dependency"},
    {"cover_through_B", kPair, "cover: C->D; B->C; B->A; A->B", true,
     "a minimal cover: equivalent to the dependencies, one right-hand name each, no extraneous "
     "left-hand name, no redundant dependency"},
    {"cover_with_dependency_only_name", kPartial, "cover: B->D; A,B->C; D->E", true,
     "a minimal cover: equivalent to the dependencies, one right-hand name each, no extraneous "
     "left-hand name, no redundant dependency"},
    {"third_synthesized", kPair, "3nf: A,B,C; C,D", true,
     "a decomposition of R: lossless, dependency preserving, every schema in 3NF"},
    {"third_finer", kPair, "3nf: A,B; B,C; C,D", true,
     "a decomposition of R: lossless, dependency preserving, every schema in 3NF"},
    {"third_whole_relation", kStreet, "3nf: A,B,C", true,
     "a decomposition of R: lossless, dependency preserving, every schema in 3NF"},
    {"bcnf_finer", kPair, "bcnf: A,B; B,C; C,D", true,
     "a decomposition of R: lossless, every schema in BCNF"},
    {"bcnf_coarser", kPair, "bcnf: C,D; A,B,C", true,
     "a decomposition of R: lossless, every schema in BCNF"},
    {"bcnf_losing_a_dependency", kStreet, "bcnf: B,C; A,C", true,
     "a decomposition of R: lossless, every schema in BCNF"},
    {"bcnf_of_partial", kPartial, "bcnf: A,B,C; B,D", true,
     "a decomposition of R: lossless, every schema in BCNF"},
    {"fourth_without_multivalued", kPair, "4nf: A,B; B,C; C,D", true,
     "a decomposition of R: lossless, every schema in 4NF"},
    // Wrong, each with its first fault.
    {"lossless_no", kPartial, "lossless: no", false,
     "the decomposition is lossless: the chase ends with a row of a's"},
    {"preserving_yes", kStreet, "preserving: yes", false,
     "not dependency preserving: A,B->C is lost"},
    {"preserving_through_name_no_schema_holds", kPartial, "preserving: yes", false,
     "not dependency preserving: D->E is lost"},
    {"keys_missing_one", kStreet, "keys: A,B", false, "the key A,C is missing"},
    {"keys_not_superkey", kStreet, "keys: A; A,B", false,
     "A is not a key: its closure A lacks C; the key A,C is missing"},
    {"keys_not_minimal", kPartial, "keys: A,B,C", false,
     "A,B,C is not a key: without C it still determines every attribute; the key A,B is missing"},
    {"keys_not_an_attribute", kPartial, "keys: A,B; A,E", false,
     "E is not an attribute of R: no schema holds it"},
    {"forms_too_high", kPartial, "forms: 2NF", false,
     "R1 (A,B,C,D) is not in 2NF: in B->D, D is not prime and B is a proper part of the key A,B"},
    {"forms_too_low", kPair, "forms: BCNF; 1NF", false, "R2 (B,C,D) is in 2NF, higher than 1NF"},
    {"forms_count", kStreet, "forms: BCNF", false, "1 form for 2 schemas"},
    {"cover_extraneous", kPair, "cover: A->B; B->A; B,A->C; C->D", false,
     "in B,A->C, A is extraneous; in B,A->C, B is extraneous" kMinimal},
    {"cover_redundant", kPair, "cover: A->B; B->A; A->C; B->C; C->D", false,
     "A->C is implied by the others; B->C is implied by the others" kMinimal},
    {"cover_not_implied", kPair, "cover: A->B; B->A; A->C; C->D; D->A", false,
     "D->A does not follow from the dependencies: the closure of D is D" kMinimal},
    {"cover_not_covering", kPair, "cover: A->B; B->A; C->D", false,
     "A->C of the dependencies does not follow from this cover: the closure of A under it is "
     "A,B; B->C of the dependencies does not follow from this cover: the closure of B under it "
     "is A,B" kMinimal},
    {"canonical_cover", kPair, "cover: A->B,C; B->A; C->D", true,
     "a canonical cover: equivalent to the dependencies, each left side once, no extraneous "
     "name on either side"},
    {"canonical_left_side_twice", kPair, "cover: A->B,C; B->A; A->C; C->D", false,
     "A->C has the left side of A->B,C; a canonical cover has each left side once; in A->B,C, C "
     "is redundant: the rest of the cover gives A->C; in A->C, C is redundant: the rest of the "
     "cover gives A->C" kCanonical},
    {"canonical_redundant_right_name", kPair, "cover: A->B,C; B->A,C; C->D", false,
     "in A->B,C, C is redundant: the rest of the cover gives A->C; in B->A,C, C is redundant: "
     "the rest of the cover gives B->C" kCanonical},
    {"canonical_extraneous_left_name", kPair, "cover: A,B->C,D; A->B; B->A; C->D", false,
     "in A,B->C,D, A is extraneous; in A,B->C,D, B is extraneous; in A,B->C,D, D is redundant: "
     "the rest of the cover gives A,B->D" kCanonical},
    {"canonical_extraneous", kPair, "cover: A,C->B,D; A->B,C; B->A; C->D", false,
     "in A,C->B,D, C is extraneous; in A,C->B,D, B is redundant: the rest of the cover gives "
     "A,C->B; in A,C->B,D, D is redundant: the rest of the cover gives A,C->D; in A->B,C, B is "
     "redundant: the rest of the cover gives A->B" kCanonical},
    {"cover_no_right_name", kPair, "cover: A->B; B->A; A->C; C->", false,
     "C-> has no right-hand name" kMinimal},
    {"cover_unknown_name", kPartial, "cover: A->Q", false,
     "unknown name \"Q\": the problem has no such name"},
    {"cover_no_arrow", kPair, "cover: A->B; B A", false,
     "cannot read \"B A\": a dependency needs the arrow -> (or \u2192 or =>)"},
    {"cover_of_nothing", kStreet, "cover:", false,
     "A,B->C of the dependencies does not follow from this cover: the closure of A,B under it is "
     "A,B; C->B of the dependencies does not follow from this cover: the closure of C under it "
     "is C" kMinimal},
    {"third_not_preserving", kStreet, "3nf: A,C; B,C", false,
     "not dependency preserving: A,B->C is lost"},
    {"third_schema_in_2nf", kPair, "3nf: A,B; A,B,C,D", false,
     "A,B,C,D is not in 3NF: in C->D, C is not a superkey and D is not prime"},
    {"third_lossy", kPair, "3nf: A,B; C,D", false,
     "the decomposition is lossy: the chase ends with no row of a's; not dependency preserving: "
     "A->C is lost; not dependency preserving: B->C is lost"},
    {"bcnf_missing_attribute", kPair, "bcnf: A,B; B,C", false, "no schema holds D"},
    {"fourth_schema_in_2nf", kPair, "4nf: A,B,C,D", false,
     "A,B,C,D is not in BCNF: in C->D, C is not a superkey and D is not prime"},
    {"bcnf_schema_in_3nf", kStreet, "bcnf: A,B,C", false,
     "A,B,C is not in BCNF: in C->B, C is not a superkey"},
    {"bcnf_empty_name", kStreet, "bcnf: A,,C; B,C", false, "cannot read \"A,,C\": an empty name"},
    // Lines that cannot be read.
    {"not_yes_or_no", kPair, "lossless: maybe", false,
     "cannot read \"maybe\": write yes or no (also true/false, igen/nem, igaz/hamis, "
     "\u2713/\u2717)"},
    {"not_a_form", kPair, "forms: BCNF; 5NF", false,
     "cannot read \"5NF\": write 1NF, 2NF, 3NF, BCNF or 4NF"},
    {"unknown_item", kPair, "key: A", false,
     "unknown item \"key\"; the items are lossless, preserving, keys, forms, cover, 3nf, bcnf, "
     "4nf"},
    {"not_an_item", kPair, "A,B", false, "cannot read \"A,B\": write item: value"},
};

// Holds no state: each row builds its own model and answer, so the rows can run alone or in any
// order.
class GradeTest : public ::testing::TestWithParam<GradeCase> {};

// Grading takes two steps, and both are under test: gradeAnswer decides the verdicts, then
// gradedAnswer turns them into sentences. The second step needs the same model and answer as the
// first, because the result is matched to the answer's items.
TEST_P(GradeTest, GradesTheItem) {
  const GradeCase& test = GetParam();
  InputModel model = readInput(test.problem);
  AnswerSheet answer = readAnswer(test.answer);
  // Stops the test before items[0] is used. It also checks that a line which cannot be read, such
  // as "A,B" without a colon, still becomes an item, so that it can be graded wrong instead of
  // vanishing.
  ASSERT_EQ(answer.items.size(), 1u);
  GradeResult result = gradeAnswer(model, answer, DesignOptions{});
  GradedAnswer graded = gradedAnswer(model, answer, result);
  ASSERT_EQ(graded.items.size(), 1u);
  // Compares two optionals, so an undecided grade does not pass for a wrong one.
  EXPECT_EQ(graded.items[0].correct, test.correct);
  EXPECT_EQ(graded.items[0].reason, test.reason);
  // An empty optional is not equal to true, so only an item graded right would add to the count.
  EXPECT_EQ(graded.correct, test.correct == true ? 1u : 0u);
}

// GoogleTest runs a TEST_P only through an instantiation such as this one. Each row becomes a test
// of its own, so one failing row does not stop the others. The names must be unique and made of
// letters, digits and underscores, a rule to keep when adding a row.
INSTANTIATE_TEST_SUITE_P(ThreeProblems, GradeTest, ::testing::ValuesIn(kGradeCases),
                         test::ByName());

// A whole answer: comments, an item given twice, the count of right items, and an item the
// work bound cannot decide, which is neither right nor wrong.
TEST(GradeAnswerTest, CountsAndBound) {
  InputModel model = readInput(kPair);
  AnswerSheet answer = readAnswer(
      "# homework 3\r\n\nlossless: yes\nkeys: A; B   # both\nlossless: no\nforms: BCNF; 3NF\n");
  // The repeated lossless is kept as an item of its own, so it counts in the total.
  ASSERT_EQ(answer.items.size(), 4u);
  GradedAnswer graded = gradedAnswer(model, answer, gradeAnswer(model, answer, DesignOptions{}));
  // Right are the first lossless and the keys. The second lossless is wrong as a repetition, and
  // the forms are wrong because R2 is only in 2NF: 2 of 4.
  EXPECT_EQ(graded.correct, 2u);
  EXPECT_EQ(graded.total, 4u);
  EXPECT_EQ(graded.items[2].item, "lossless");
  EXPECT_EQ(graded.items[2].reason, "given again; the one on line 3 counts");
  // R1 is in BCNF as the answer says, so the reason speaks of R2 alone.
  EXPECT_EQ(graded.items[3].reason,
            "R2 (B,C,D) is not in 3NF: in C->D, C is not a superkey and D is not prime");

  // This cover is graded right in kGradeCases without the tight bound, so whatever changes below
  // comes from the bound and not from the answer.
  AnswerSheet cover = readAnswer("cover: A->B; B->A; A->C; C->D\nlossless: yes\n");
  // The second option is the work bound, here a single unit, too little to check the cover.
  GradeResult bounded = gradeAnswer(model, cover, DesignOptions{kAllChecks, 1});
  // Must be compared with nullopt: expecting false would mean that running out of work makes an
  // answer wrong.
  EXPECT_EQ(bounded.items[0].correct, std::nullopt);
  // The bound is no verdict on the whole sheet: an item after the undecided one is still graded.
  EXPECT_EQ(bounded.items[1].correct, true);
  EXPECT_EQ(gradedAnswer(model, cover, bounded).items[0].reason,
            "not decided within the work bound (--max-work raises it)");
}

// Answers as people write them: each graded exactly as its canonical form, right or wrong with
// the same reason.
struct NotationCase {
  // The problem matters to the reading as well as to the grade, since its names decide how letters
  // written together are split. In kStreet, AC is no name and reads as A,C; where AB is itself a
  // name, it stays whole.
  const char* problem;
  const char* written;
  // Goes through the same reader and grader as the written form. A row thus states only that the
  // two agree, and the verdict itself is left to kGradeCases.
  const char* canonical;
};

// Wrong answers are here on purpose, such as {A,B} {B,C}, which leaves out D: a notation must not
// change the reason either. A comma can separate whole dependencies, as in A=>B, B=>A, or names,
// as in A->B,C. The row with 4NF; 2NF equals BCNF; 2NF because kPair has no multivalued
// dependencies, so its BCNF schema is in 4NF too.
const NotationCase kNotations[] = {
    {kPair, "lossless: igen", "lossless: yes"},
    {kPair, "lossless: True", "lossless: yes"},
    {kPair, "lossless: IGAZ", "lossless: yes"},
    {kPair, "lossless: \u2713", "lossless: yes"},
    {kPair, "lossless: nem", "lossless: no"},
    {kStreet, "preserving: hamis", "preserving: no"},
    {kStreet, "preserving: \u2717", "preserving: no"},
    {kStreet, "preserving: false", "preserving: no"},
    {kStreet, "keys: {A,C}, {A,B}", "keys: A,C; A,B"},
    {kStreet, "keys: {A,C} {A,B}", "keys: A,C; A,B"},
    {kStreet, "keys: AC | AB", "keys: A,C; A,B"},
    {kStreet, "keys: A C; A B", "keys: A,C; A,B"},
    {kStreet, "keys:\n  {A,C}\n  A,B", "keys: A,C; A,B"},
    {kStreet, "keys: {A}", "keys: A"},
    {kPair, "forms: BCNF, 2NF", "forms: BCNF; 2NF"},
    {kPair, "forms: Boyce-Codd | 2nf", "forms: BCNF; 2NF"},
    {kPair, "forms: 4NF; 2NF", "forms: BCNF; 2NF"},
    {kPair, "cover: A\u2192B; B\u2192A; A\u2192C; C\u2192D", "cover: A->B; B->A; A->C; C->D"},
    {kPair, "cover: A=>B, B=>A, A=>C, C=>D", "cover: A->B; B->A; A->C; C->D"},
    {kPair, "cover:\n A->B\n B->A\n A->C\n C->D", "cover: A->B; B->A; A->C; C->D"},
    {kPair, "cover: A->BC; B->A; C->D", "cover: A->B,C; B->A; C->D"},
    {kPair, "cover: A->B,C\nB->A\nC->D", "cover: A->B,C; B->A; C->D"},
    {kStreet, "cover: AB->C; C->B", "cover: A,B->C; C->B"},
    {kPair, "3nf: ABC; CD", "3nf: A,B,C; C,D"},
    {kPair, "bcnf: {A,B} {B,C} {C,D}", "bcnf: A,B; B,C; C,D"},
    {kPair, "bcnf: {A,B} {B,C}", "bcnf: A,B; B,C"},
    {kPair, "Veszteségmentes: igen", "lossless: yes"},
    {kStreet, "függőségőrző: nem", "preserving: no"},
    {kStreet, "kulcsok: AC; AB", "keys: A,C; A,B"},
    {kPair, "normálformák: BCNF, 2NF", "forms: BCNF; 2NF"},
    {kPair, "fedés: A->B; B->A; A->C; C->D", "cover: A->B; B->A; A->C; C->D"},
    // A name of the problem is never split.
    {"AB,C\n\nAB->C\n", "keys: AB", "keys: AB"},
    {kPair, "keys: AQ", "keys: AQ"},
};

TEST(GradeNotationTest, GradedAsTheCanonicalForm) {
  for (const NotationCase& test : kNotations) {
    // All rows share one test, so this trace is what tells which notation failed.
    SCOPED_TRACE(test.written);
    InputModel model = readInput(test.problem);
    AnswerSheet written = readAnswer(test.written);
    AnswerSheet canonical = readAnswer(test.canonical);
    // A list spread over several lines, indented or not, has to stay one item; if each line became
    // an item, comparing items[0] would miss the rest. A failure here ends the whole test, and
    // later rows are not run.
    ASSERT_EQ(written.items.size(), 1u);
    GradedAnswer a = gradedAnswer(model, written, gradeAnswer(model, written, {}));
    GradedAnswer b = gradedAnswer(model, canonical, gradeAnswer(model, canonical, {}));
    EXPECT_EQ(a.items[0].correct, b.items[0].correct);
    EXPECT_EQ(a.items[0].reason, b.items[0].reason);
  }
}

// Multivalued dependencies of the problem count: a published 4NF decomposition is lossless and
// in 4NF, and the forms say 4NF.
TEST(GradeNotationTest, MultivaluedProblem) {
  // The arrow reading is passed explicitly so that ->> is read as a multivalued dependency. A->>B
  // over A,B,C also gives A->>C, which is why splitting into A,B and A,C is lossless.
  InputModel model = readInput("A,B\nA,C\n\nA->>B\n", ArrowReading::kMultivalued);
  // The cases rest on this. Were the line read as A->B, the key would be A,C and not A,B,C.
  ASSERT_EQ(model.multivalued.size(), 1u);
  struct Case {
    const char* answer;
    bool correct;
    const char* reason;
  };
  // There are no functional dependencies, so the only key is A,B,C and the whole relation is in
  // BCNF. It is still not in 4NF, because A ->> B holds and A is not a superkey. The same schema
  // is therefore right as a bcnf answer and wrong as a 4nf answer.
  const Case cases[] = {
      {"lossless: yes", true, "the decomposition is lossless"},
      {"4nf: A,B; A,C", true, "a decomposition of R: lossless, every schema in 4NF"},
      {"forms: 4NF; 4NF", true, "the normal form of every schema"},
      {"4nf: A,B,C", false, "A,B,C is not in 4NF: in A ->> B, A is not a superkey"},
      {"bcnf: A,B,C", true, "a decomposition of R: lossless, every schema in BCNF"},
      {"keys: A,B,C", true, "exactly the keys of R"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.answer);
    AnswerSheet answer = readAnswer(test.answer);
    GradedAnswer graded = gradedAnswer(model, answer, gradeAnswer(model, answer, {}));
    // The grade is an optional compared with a plain bool, so an undecided item fails whichever
    // value the case expects.
    EXPECT_EQ(graded.items[0].correct, test.correct);
    EXPECT_EQ(graded.items[0].reason, test.reason);
  }
}

}  // namespace
}  // namespace lossless
