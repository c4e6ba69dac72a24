// 4NF of each schema and the 4NF decomposition against their definitions by brute force on
// small problems with functional and multivalued dependencies mixed, and on the textbook
// examples.
#include "design/fourth_normal_form.hpp"

#include <gtest/gtest.h>

#include "design/brute_force_multivalued.hpp"
#include "design/design_report.hpp"
#include "design/fourth_normal_form_decomposition.hpp"
#include "design/random_problem.hpp"

namespace lossless {
namespace {

constexpr std::uint64_t kUnbounded = UINT64_MAX;

constexpr std::uint64_t kProblems = 1500;

InputModel read(std::string text) { return readInput(std::move(text), ArrowReading::kMultivalued); }

// The form by the definitions, under the closures D gives: 5 for 4NF, then as brute force.
int expectedForm(const brute::MixedProblem& p, brute::Mask s) {
  std::vector<brute::Mask> c(std::size_t{1} << p.names);
  for (brute::Mask x = 0; x < c.size(); ++x) c[x] = brute::twoRowChase(p, x).closure;
  int form = brute::normalForm(c, s);
  return form == 4 && brute::fourthNormalForm(p, s) ? 5 : form;
}

TEST(FourthNormalFormTest, EachSchemaAsByItsDefinition) {
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = read(text);
    DesignProblem problem = designProblem(model);
    brute::MixedProblem p = brute::mixedFromModel(model);
    DependencyBasis basis(problem);
    DesignReport report = analyzeDesign(model, false, {kCheckForms, 0});
    ASSERT_TRUE(report.functionalDecided) << text;
    for (std::size_t i = 0; i < problem.schemas.size(); ++i) {
      brute::Mask s = brute::maskOf(problem.schemas[i]);
      WorkMeter work;
      FourthNormalForm form = fourthNormalForm(problem.schemas[i], basis, work);
      ASSERT_TRUE(form.decided);
      ASSERT_EQ(form.fourth, brute::fourthNormalForm(p, s)) << "seed " << seed << ":\n" << text;
      if (!form.fourth) {
        brute::Mask x = brute::maskOf(form.lhs), y = brute::maskOf(form.rhs);
        brute::TwoRowChase chase = brute::twoRowChase(p, x);
        EXPECT_TRUE(brute::subset(x, s) && !brute::subset(s, chase.closure) &&
                    brute::holdsOn(p, chase, x, y, s) && y != 0 && y != (s & ~x) &&
                    brute::subset(y, s))
            << "invalid witness, seed " << seed << ":\n"
            << text;
      }
      const SchemaForm& reported = (*report.forms)[i];
      ASSERT_TRUE(reported.decided);
      int expected =
          p.m.empty() ? brute::normalForm(brute::allClosures(p.f, p.names), s) : expectedForm(p, s);
      ASSERT_EQ(static_cast<int>(reported.form), expected) << "seed " << seed << ":\n" << text;
      EXPECT_EQ(reported.violation.has_value(), expected < (p.m.empty() ? 4 : 5)) << text;
    }
  }
}

TEST(FourthNormalFormDecompositionTest, LosslessEverySchemaIn4nfNoneHeldByAnother) {
  for (std::uint64_t seed = 1; seed <= kProblems; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = read(text);
    brute::MixedProblem p = brute::mixedFromModel(model);
    FourthNormalFormDecomposition result =
        fourthNormalFormDecomposition(designProblem(model), kUnbounded);
    ASSERT_EQ(brute::compareFourthDecomposition(p, result), "") << "seed " << seed << ":\n" << text;
  }
}

std::vector<std::string> namesOf(const InputModel& model, const AttributeSet& set) {
  std::vector<std::string> names;
  set.forEach([&](NameId id) { names.emplace_back(model.names.name(id)); });
  return names;
}

using Names = std::vector<std::string>;

// Course ->> Teacher (so Course ->> Book): all three together repeat every teacher for every
// book, and split on the witness into the two textbook tables.
TEST(FourthNormalFormDecompositionTest, CourseTeacherBook) {
  InputModel model = read("Course,Teacher,Book\n\nCourse->>Teacher\n");
  FourthNormalFormDecomposition result =
      fourthNormalFormDecomposition(designProblem(model), kUnbounded);
  ASSERT_TRUE(result.decided);
  ASSERT_EQ(result.steps.size(), 1u);
  EXPECT_EQ(namesOf(model, result.steps[0].lhs), Names{"Course"});
  EXPECT_EQ(namesOf(model, result.steps[0].rhs), Names{"Teacher"});
  ASSERT_EQ(result.schemas.size(), 2u);
  EXPECT_EQ(namesOf(model, result.schemas[0]), (Names{"Course", "Teacher"}));
  EXPECT_EQ(namesOf(model, result.schemas[1]), (Names{"Course", "Book"}));
}

// Without multivalued dependencies a BCNF schema is already in 4NF, and the split is on an
// FD's left side.
TEST(FourthNormalFormDecompositionTest, WithoutMultivaluedDependenciesSplitsLikeBcnf) {
  InputModel model = read("A,B,C\n\nB->C\n");
  FourthNormalFormDecomposition result =
      fourthNormalFormDecomposition(designProblem(model), kUnbounded);
  ASSERT_TRUE(result.decided);
  ASSERT_EQ(result.schemas.size(), 2u);
  EXPECT_EQ(namesOf(model, result.schemas[0]), (Names{"A", "B"}));
  EXPECT_EQ(namesOf(model, result.schemas[1]), (Names{"B", "C"}));
  EXPECT_FALSE(fourthNormalFormDecomposition(designProblem(model), 1).decided);
}

}  // namespace
}  // namespace lossless
