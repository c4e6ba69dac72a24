// Runs the built tool in a child process with a chosen standard input, a memory limit and a
// deadline, so that a hang or a crash fails one test instead of stopping the suite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lossless::reliability {

struct ChildOptions {
  bool pipeAsInput = false;       // standard input a pipe that stays open; else the null device
  std::uint64_t memoryLimit = 0;  // bytes (POSIX: RLIMIT_AS; Windows: the job's process
                                  // commit limit); 0 leaves it alone
  int timeoutSeconds = 60;        // then the child is killed
  int killAfterMilliseconds = 0;  // when not 0, the child is killed then instead
  std::uint64_t fileSizeLimit = 0;  // POSIX only: RLIMIT_FSIZE, bytes; 0 leaves it alone. A
                                    // write past it kills the child (SIGXFSZ) ...
  bool ignoreFileSizeSignal = false;  // ... or, with this, fails (EFBIG)
  const char* program = nullptr;  // the program run; nullptr: LOSSLESS_EXE
};

struct ChildResult {
  bool exited = false;    // ended through exit, not by a signal
  int status = -1;        // its exit status when it exited
  int signal = 0;         // the signal that ended it otherwise
  bool timedOut = false;  // killed at the deadline
  std::string out;
  std::string err;
};

// False where ChildOptions::memoryLimit is neither enforced nor shown to the child (Wine keeps
// a job's limits but does neither).
bool memoryLimitsEnforced();

// Runs LOSSLESS_EXE (or options.program) with the arguments, collecting both output streams.
ChildResult runLossless(const std::vector<std::string>& arguments,
                        const ChildOptions& options = {});

}  // namespace lossless::reliability
