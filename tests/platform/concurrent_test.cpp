// Work beside the caller: the same result and the same exception whether it ran on a thread
// of its own or when its result was asked for.
#include "platform/concurrent.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace lossless {
namespace {

class ConcurrentTest : public testing::TestWithParam<bool> {};

TEST_P(ConcurrentTest, GivesTheResultAndRethrowsWhatTheWorkThrew) {
  const bool beside = GetParam();
  Concurrent<int> sum([] { return 20 + 22; }, beside);
  EXPECT_EQ(sum.get(), 42);
  EXPECT_EQ(sum.get(), 42);  // asked again, not run again
  Concurrent<int> failing([]() -> int { throw std::length_error("too long"); }, beside);
  EXPECT_THROW(failing.get(), std::length_error);
}

TEST_P(ConcurrentTest, RunsBesideOnlyWhenAskedAndThreadsExist) {
  const bool beside = GetParam();
  std::atomic<bool> ran{false};
  Concurrent<std::thread::id> where(
      [&ran] {
        ran = true;
        return std::this_thread::get_id();
      },
      beside);
  EXPECT_EQ(where.beside(), beside && hasThreads());
  if (!where.beside()) {
    EXPECT_FALSE(ran);  // waits for get()
  }
  EXPECT_EQ(where.get() == std::this_thread::get_id(), !where.beside());
  EXPECT_TRUE(ran);
}

// Two threads waiting for the same result, one of them itself running beside.
TEST_P(ConcurrentTest, OneResultWaitedForFromTwoThreads) {
  const bool beside = GetParam();
  Concurrent<std::int64_t> first(
      [] {
        std::int64_t total = 0;
        for (std::int64_t i = 1; i <= 100000; ++i) total += i;
        return total;
      },
      beside);
  Concurrent<std::int64_t> second([&first] { return first.get() + 1; }, true);
  EXPECT_EQ(first.get(), std::int64_t{5000050000});
  EXPECT_EQ(second.get(), std::int64_t{5000050001});
}

INSTANTIATE_TEST_SUITE_P(Modes, ConcurrentTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& mode) {
                           return mode.param ? "Beside" : "WhenAsked";
                         });

}  // namespace
}  // namespace lossless
