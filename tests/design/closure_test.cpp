// The dependency set as read: one right-hand name each, and the closure on a long chain.
#include "design/closure.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

TEST(DesignProblemTest, OneDependencyPerRightHandName) {
  InputModel model = readInput("A,B\nB,C\n\nB,B->C,A\n->C\nA\nC->\n");
  DesignProblem problem = designProblem(model);
  EXPECT_EQ(problem.attributeCount, 3u);
  ASSERT_EQ(problem.dependencies.size(), 3u);         // no right side: nothing
  EXPECT_EQ(problem.dependencies.lhs(0).size(), 1u);  // a repeated name counts once
  EXPECT_EQ(problem.dependencies.rhs(1), 0u);
  EXPECT_TRUE(problem.dependencies.lhs(2).empty());
  EXPECT_EQ(problem.dependencies.rhs(2), 2u);
}

// A chain of 100000 links written last to first: one closure reaches its end, and a target
// stops it early.
TEST(ClosureEngineTest, LongChain) {
  constexpr NameId kLinks = 100000;
  DependencySet chain;
  for (NameId i = kLinks; i-- > 0;) {
    NameId lhs[] = {i};
    chain.add(lhs, i + 1);
  }
  ClosureEngine engine(kLinks + 1, chain);
  AttributeSet start(kLinks + 1);
  start.insert(0);
  WorkMeter work;
  EXPECT_EQ(engine.closure(start, work).count(), kLinks + 1);
  EXPECT_LE(work.used, 3u * kLinks);
  AttributeSet target(kLinks + 1);
  target.insert(10);
  WorkMeter early;
  EXPECT_TRUE(engine.closure(start, early, &target).contains(10));
  EXPECT_LT(early.used, 100u + kLinks / 64);  // a few links, and the copy of the sets
}

}  // namespace
}  // namespace lossless
