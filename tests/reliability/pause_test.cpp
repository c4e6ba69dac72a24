// The pause that ends every run, when standard input is a pipe: nobody can press a key there,
// so there is no prompt and no wait (the pseudo-terminal side is in terminal_pause_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

constexpr std::string_view kInput = "A,B\nB,C\n\nB->C\n";
constexpr std::string_view kReport = "A,B\r\nB,C\r\n\r\nB->C\r\n\r\nvesztes\xE9gmentes";

// The pipe never ends while the tool runs; the deadline leaves room for a slow first start.
TEST(PipePause, NoPromptAndNoWait) {
  test::TempDir dir;
  test::writeFile(dir.file("in.txt"), kInput);
  reliability::ChildResult run =
      reliability::runLossless({dir.file("in.txt"), dir.file("out.txt")},
                               {.pipeAsInput = true, .timeoutSeconds = 30});
  ASSERT_FALSE(run.timedOut) << "the tool waited on a pipe";
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::readFile(dir.file("out.txt")), kReport);
}

}  // namespace
}  // namespace lossless
