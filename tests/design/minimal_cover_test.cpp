// The minimal cover's steps replayed on the dependencies as read, by brute-force closures.
#include "design/minimal_cover.hpp"

#include <gtest/gtest.h>

#include "brute_force.hpp"
#include "brute_force_multivalued.hpp"
#include "design/design_report.hpp"
#include "random_problem.hpp"

namespace lossless {
namespace {

constexpr std::uint64_t kNoBound = UINT64_MAX;

// A dependency as the replay holds it: a line as read until it is split, then one name right.
struct Entry {
  brute::Mask lhs;
  std::vector<unsigned> rhs;
};

std::vector<brute::Fd> singles(const std::vector<Entry>& entries, std::size_t without) {
  std::vector<brute::Fd> out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i == without) continue;
    for (unsigned a : entries[i].rhs) out.push_back({entries[i].lhs, a});
  }
  return out;
}

// Replays the steps on model's lines; "" when they give the cover exactly, each closure the
// true one, else what went wrong. With mixed, the model's multivalued dependencies too: each
// implied step must follow from them with F, and the cover must give every closure under both.
std::string replay(const InputModel& model, const MinimalCover& cover,
                   const brute::MixedProblem* mixed = nullptr) {
  std::vector<Entry> entries;
  for (const FunctionalDependency& d : model.dependencies) {
    if (!d.rhs.empty()) entries.push_back({brute::maskOf(d.lhs), {d.rhs.begin(), d.rhs.end()}});
  }
  // A split or a reduce changes the first dependency like its own, a drop removes the last.
  auto find = [&](const CoverStep& step) {
    const bool split = step.kind == CoverStepKind::Split;
    std::size_t found = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].lhs == brute::maskOf(step.lhs) && (entries[i].rhs.size() == 1) != split &&
          std::equal(entries[i].rhs.begin(), entries[i].rhs.end(), step.rhs.begin(),
                     step.rhs.end())) {
        found = i;
        if (step.kind != CoverStepKind::Drop) break;
      }
    }
    return found;
  };
  const brute::Mask none = 0;
  for (std::size_t s = 0; s < cover.steps.steps.size(); ++s) {
    const CoverStep& step = cover.steps.steps[s];
    const std::string at = "step " + std::to_string(s) + ": ";
    if (step.kind == CoverStepKind::Implied) {
      const brute::Mask lhs = brute::maskOf(step.lhs);
      if (!mixed || !brute::has(brute::twoRowChase(*mixed, lhs).closure, step.rhs[0]))
        return at + "not implied";
      entries.push_back({lhs, {step.rhs[0]}});
      continue;
    }
    std::size_t i = find(step);
    if (i == entries.size()) return at + "no such dependency";
    brute::Mask closure = step.kind == CoverStepKind::Split ? none : brute::maskOf(step.closure);
    switch (step.kind) {
      case CoverStepKind::Implied:
        break;
      case CoverStepKind::Split: {
        std::vector<Entry> parts;
        for (unsigned a : step.rhs) parts.push_back({entries[i].lhs, {a}});
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(),
                       parts.end());
        break;
      }
      case CoverStepKind::Reduce: {
        brute::Mask rest = entries[i].lhs & ~(brute::Mask{1} << step.dropped);
        if (rest == entries[i].lhs) return at + "the dropped name is not on the left";
        if (closure != brute::closure(singles(entries, entries.size()), rest))
          return at + "wrong closure";
        if (!brute::has(closure, step.rhs[0])) return at + "the name is not extraneous";
        entries[i].lhs = rest;
        break;
      }
      case CoverStepKind::Drop:
        if (closure != brute::closure(singles(entries, i), entries[i].lhs))
          return at + "wrong closure";
        if (!brute::has(closure, step.rhs[0])) return at + "the dependency is needed";
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
  }
  const DependencySet& g = cover.dependencies;
  if (entries.size() != g.size())
    return "replayed " + std::to_string(entries.size()) + " of " + std::to_string(g.size());
  for (std::size_t d = 0; d < g.size(); ++d) {
    if (entries[d].lhs != brute::maskOf(g.lhs(d)) || entries[d].rhs.size() != 1 ||
        entries[d].rhs[0] != g.rhs(d))
      return "dependency " + std::to_string(d) + " differs";
  }
  if (mixed) {
    const std::vector<brute::Fd> fds = singles(entries, entries.size());
    for (brute::Mask x = 0; x < (brute::Mask{1} << mixed->names); ++x) {
      if (brute::closure(fds, x) != brute::twoRowChase(*mixed, x).closure)
        return "a closure under the cover differs from the one under every dependency";
    }
  }
  return "";
}

TEST(MinimalCoverTest, StepsReplayToTheCover) {
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    std::string text = test::randomProblem(seed, seed % 2 == 0 ? 7 : 10);
    InputModel model = readInput(text);
    DesignProblem problem = designProblem(model);
    MinimalCover cover = minimalCover(problem, kNoBound, 1000);
    ASSERT_TRUE(cover.decided);
    ASSERT_EQ(cover.steps.count, cover.steps.steps.size()) << text;
    ASSERT_EQ(replay(model, cover), "") << "seed " << seed << ":\n" << text;
  }
}

// With multivalued dependencies, the steps start from the functional ones as read, add those
// the multivalued ones imply with them, and replay to the cover of all they imply; some
// problems need an implied step.
TEST(MinimalCoverTest, StepsWithMultivaluedDependenciesReplayToTheCover) {
  std::size_t implied = 0;
  for (std::uint64_t seed = 1; seed <= 600; ++seed) {
    std::string text = test::randomMixedProblem(seed);
    InputModel model = readInput(text, ArrowReading::kMultivalued);
    if (model.multivalued.empty()) continue;
    DesignReport report = analyzeDesign(model, false, {kCheckCover, 0},
                                        {NormalizationTarget::None, std::nullopt, 1000});
    ASSERT_TRUE(report.cover && report.cover->decided) << text;
    const CoverSteps& steps = report.cover->steps;
    ASSERT_EQ(steps.count, steps.steps.size()) << text;
    for (const CoverStep& step : steps.steps) implied += step.kind == CoverStepKind::Implied;
    const brute::MixedProblem mixed = brute::mixedFromModel(model);
    ASSERT_EQ(replay(model, *report.cover, &mixed), "") << "seed " << seed << ":\n" << text;
  }
  EXPECT_GT(implied, 0u);
}

// Each kind of step, on a line that splits, a repeat, a trivial one, extraneous names of
// which one reduction repeats another, and one the others give; a bound keeps the first.
TEST(MinimalCoverTest, StepsInOrderAndBounded) {
  InputModel model = readInput("A,B,C,D\n\nA->B,C\nA->B\nB->B\nC,D->A\nB,C,D->A\nC->D\nA->D\n");
  DesignProblem problem = designProblem(model);
  MinimalCover cover = minimalCover(problem, kNoBound, 100);
  std::vector<CoverStepKind> kinds;
  for (const CoverStep& step : cover.steps.steps) kinds.push_back(step.kind);
  using K = CoverStepKind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Split, K::Drop, K::Drop, K::Reduce, K::Reduce, K::Reduce,
                                   K::Drop, K::Drop}));
  EXPECT_EQ(replay(model, cover), "");
  MinimalCover cut = minimalCover(problem, kNoBound, 2);
  EXPECT_EQ(cut.steps.count, 8u);
  ASSERT_EQ(cut.steps.steps.size(), 2u);
  EXPECT_EQ(cut.steps.steps[1].kind, K::Drop);
  EXPECT_EQ(minimalCover(problem, kNoBound).steps.count, 0u);  // not asked for
  // Undecided: no steps, as they would not lead to what is shown.
  MinimalCover undecided = minimalCover(problem, 1, 100);
  EXPECT_FALSE(undecided.decided);
  EXPECT_TRUE(undecided.steps.steps.empty());
}

}  // namespace
}  // namespace lossless
