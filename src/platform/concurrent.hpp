// Work that runs beside the caller on a thread of its own, when asked, where the platform has
// threads and one can be started; otherwise it runs when its result is first asked for. Either way the
// result, or the exception the work threw, is the same: only the time it takes differs.
#pragma once

#include <future>
#include <system_error>
#include <utility>

#include "platform/system.hpp"

namespace lossless {

template <typename T>
class Concurrent {
 public:
  // The work must not wait for anything started after it (so that waits never form a cycle).
  template <typename Work>
  Concurrent(Work work, bool beside) {
    if (beside && hasThreads()) {
      try {
        result_ = std::async(std::launch::async, work).share();
        beside_ = true;
        return;
      } catch (const std::system_error&) {
        // No thread to be had (a limit on threads or on memory): the work waits for get().
      }
    }
    result_ = std::async(std::launch::deferred, std::move(work)).share();
  }
  // Leaving the scope waits for the work, which may refer to the caller's objects.
  Concurrent(const Concurrent&) = delete;
  Concurrent& operator=(const Concurrent&) = delete;

  // Waits for the result; rethrows what the work threw. Safe to call from several threads.
  const T& get() const { return result_.get(); }
  // True when the work runs on a thread of its own; false when get() runs it.
  bool beside() const { return beside_; }

 private:
  std::shared_future<T> result_;
  bool beside_ = false;
};

}  // namespace lossless
