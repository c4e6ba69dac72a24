// R decided without a search of its subsets, and the primality of one name, against brute
// force; and R decided when its keys are too many to list.
#include "design/normal_forms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "brute_force_compare.hpp"
#include "design/keys.hpp"
#include "random.hpp"

namespace lossless {
namespace {

// The form, keys and prime names by the definitions; every violation listed real, left-reduced,
// of the form missed and listed once, the witness first.
std::string compareRelationForm(const std::vector<brute::Mask>& c, brute::Mask r,
                                const SchemaForm& form) {
  std::vector<brute::Mask> keys = brute::keysOf(c, r), got;
  for (const AttributeSet& k : form.keys) got.push_back(brute::maskOf(k));
  std::sort(got.begin(), got.end());
  if (form.keysComplete ? got != keys
                        : !std::includes(keys.begin(), keys.end(), got.begin(), got.end())) {
    return "wrong keys";
  }
  brute::Mask prime = 0;
  for (brute::Mask k : keys) prime |= k;
  if (brute::maskOf(form.prime) != prime) return "wrong prime names";
  const int expected = brute::normalForm(c, r);
  if (static_cast<int>(form.form) != expected) {
    return "form " + std::to_string(expected) + ", reported " +
           std::to_string(static_cast<int>(form.form));
  }
  if (expected == 4) return form.violation ? "a violation in BCNF" : "";
  if (!form.violation || form.violations.empty()) return "no witness";
  if (form.violations.size() != std::min(form.violationCount, kListedViolations)) {
    return "wrong number listed";
  }
  if (form.violations.front().lhs != form.violation->lhs) return "the witness is not first";
  const std::vector<brute::Fd> all = brute::violationsOf(c, r, keys, prime, expected);
  for (std::size_t i = 0; i < form.violations.size(); ++i) {
    const Violation& v = form.violations[i];
    const brute::Mask x = brute::maskOf(v.lhs);
    if (std::none_of(all.begin(), all.end(),
                     [&](const brute::Fd& d) { return d.lhs == x && d.rhs == v.rhs; })) {
      return "invalid violation " + brute::fdText(x, v.rhs);
    }
    if (v.reason == ViolationReason::PartialKey &&
        (std::find(keys.begin(), keys.end(), brute::maskOf(v.key)) == keys.end() ||
         !brute::subset(x, brute::maskOf(v.key)))) {
      return "a partial dependency without its key";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (form.violations[j].lhs == v.lhs && form.violations[j].rhs == v.rhs) {
        return "listed twice";
      }
    }
  }
  return "";
}

// One schema of 3 to 9 names, every name in it, and a few dependencies of one to three names
// on the left (some repeated, some with the right-hand name on the left too).
std::string randomRelation(std::uint64_t seed) {
  test::Random random(seed);
  const unsigned names = random.between(3, 9);
  std::string text;
  for (unsigned i = 0; i < names; ++i) text += (i ? "," : "") + std::string(1, char('A' + i));
  text += "\n\n";
  const unsigned dependencies = random.between(1, 8);
  for (unsigned d = 0; d < dependencies; ++d) {
    const unsigned lhs = random.between(1, 3);
    for (unsigned i = 0; i < lhs; ++i) {
      text += (i ? "," : "") + std::string(1, char('A' + random.below(names)));
    }
    text += "->" + std::string(1, char('A' + random.below(names))) + "\n";
    if (random.oneIn(6)) text += text.substr(text.rfind('\n', text.size() - 2) + 1);
  }
  return text;
}

// On the minimal cover and on F as read (not left-reduced): the same answers; every form
// occurs.
TEST(RelationFormTest, AgreesWithBruteForce) {
  int forms[5] = {};
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    const std::string text = randomRelation(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    brute::Problem p = brute::fromModel(model);
    const std::vector<brute::Mask> c = brute::allClosures(p.f, p.names);
    MinimalCover cover = minimalCover(problem, UINT64_MAX);
    for (const DependencySet* set : {&cover.dependencies, &problem.dependencies}) {
      ClosureOracle oracle(problem.nameCount, *set);
      WorkMeter work;
      std::optional<SchemaForm> form = relationForm(problem, oracle, work);
      ASSERT_TRUE(form && form->decided && form->keysComplete) << text;
      ASSERT_EQ(compareRelationForm(c, p.relation, *form), "") << "seed " << seed << ":\n"
                                                                << text;
      ++forms[static_cast<int>(form->form) - 1];
    }
    // Under a bound: right, or not decided.
    ClosureOracle oracle(problem.nameCount, cover.dependencies);
    for (std::uint64_t limit = 10; limit <= 1000; limit += limit / 8) {
      WorkMeter work{0, limit};
      std::optional<SchemaForm> form = relationForm(problem, oracle, work);
      if (!form) continue;
      ASSERT_EQ(compareRelationForm(c, p.relation, *form), "") << "bound " << limit << ", seed "
                                                                << seed << ":\n" << text;
    }
  }
  for (int f = 0; f < 4; ++f) EXPECT_GT(forms[f], 100) << "form " << f + 1;
}

// Each name's primality, exact at any bound or not decided.
TEST(RelationFormTest, PrimeNameAgreesWithBruteForce) {
  std::size_t prime = 0, notPrime = 0, cut = 0;
  for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
    const std::string text = randomRelation(seed);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    brute::Problem p = brute::fromModel(model);
    const std::vector<brute::Mask> c = brute::allClosures(p.f, p.names);
    brute::Mask expected = 0;
    for (brute::Mask k : brute::keysOf(c, p.relation)) expected |= k;
    ClosureOracle oracle(problem.nameCount, problem.dependencies);
    for (NameId a = 0; a < problem.nameCount; ++a) {
      for (std::uint64_t limit : {std::uint64_t{5}, std::uint64_t{40}, UINT64_MAX}) {
        WorkMeter work{0, limit};
        std::optional<bool> got = primeName(problem, oracle, a, work);
        if (!got) {
          ASSERT_NE(limit, UINT64_MAX) << text;
          ++cut;
          continue;
        }
        ASSERT_EQ(*got, brute::has(expected, a)) << "name " << a << ", seed " << seed << ":\n"
                                                  << text;
        if (limit == UINT64_MAX) ++(*got ? prime : notPrime);
      }
    }
  }
  EXPECT_GT(prime, 200u);
  EXPECT_GT(notPrime, 100u);
  EXPECT_GT(cut, 20u);
}

// Pairs Ai <-> Bi, 2^pairs keys, and C given by A1 (a partial dependency: 1NF) or by every Ai
// (3NF: C is in no left side, in no key).
std::string pairs(unsigned count, bool partial) {
  std::string text, all;
  for (unsigned i = 1; i <= count; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    text += a + "," + b + ",";
    all += (i == 1 ? "" : ",") + a;
  }
  text += "C\n\n";
  for (unsigned i = 1; i <= count; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    text += a + "->" + b + "\n" + b + "->" + a + "\n";
  }
  return text + (partial ? "A1" : all) + "->C\n";
}

// Too many keys to enumerate in the work given: the form is still decided, with every A and B
// prime and C not.
TEST(RelationFormTest, DecidedWithoutEveryKey) {
  const struct {
    bool partial;
    NormalForm form;
    ViolationReason reason;
  } kCases[] = {{true, NormalForm::First, ViolationReason::PartialKey},
                {false, NormalForm::Third, ViolationReason::NotSuperkey}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.partial);
    DesignProblem problem = designProblem(readInput(pairs(16, k.partial)));
    ClosureOracle oracle(problem.nameCount, problem.dependencies);
    const std::uint64_t limit = 4'000'000;
    WorkMeter keysWork{0, limit / 2};
    ASSERT_FALSE(candidateKeys(problem, oracle, keysWork, SIZE_MAX).complete);
    WorkMeter work{0, limit};
    std::optional<SchemaForm> form = relationForm(problem, oracle, work);
    ASSERT_TRUE(form && form->decided);
    EXPECT_FALSE(form->keysComplete);
    EXPECT_EQ(form->form, k.form);
    ASSERT_TRUE(form->violation);
    EXPECT_EQ(form->violation->reason, k.reason);
    AttributeSet expected = problem.relation;
    expected.erase(32);  // C
    EXPECT_EQ(form->prime, expected);
  }
}

// More than 64 names: no search of subsets can run, R is still decided at the default budget.
TEST(RelationFormTest, WideRelationDecidedInTheFormsCheck) {
  for (bool partial : {true, false}) {
    SCOPED_TRACE(partial);
    DesignReport report = analyzeDesign(readInput(pairs(35, partial)), true, {kCheckForms, 0});
    ASSERT_TRUE(report.forms);
    const SchemaForm& form = (*report.forms)[0];
    ASSERT_TRUE(form.decided);
    EXPECT_EQ(form.form, partial ? NormalForm::First : NormalForm::Third);
    EXPECT_EQ(form.prime.count(), 70u);
  }
}

}  // namespace
}  // namespace lossless
