// Runs the built tool in a child process, with limits, and collects what it writes (POSIX).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "reliability/child_process.hpp"

namespace lossless::reliability {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit at all. Less than one
// millisecond counts as 0.
int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads both pipes until both are at end of file or the deadline passes.
bool collect(int outFd, int errFd, ChildResult& result, Clock::time_point deadline) {
  // Both pipes are watched together: a child blocked on a full error pipe would never finish the
  // output read first.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    // Computed anew each round, so a child that keeps writing cannot put off the deadline. A poll
    // that times out ends here in the next round.
    int left = millisecondsLeft(deadline);
    if (left == 0) return false;
    if (poll(fds, 2, left) < 0 && errno != EINTR) return false;
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, since a closed pipe may report POLLHUP without POLLIN.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // poll skips entries with a negative descriptor.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Both streams have ended, but the child may still be running; runLossless waits for that
  // separately.
  return true;
}

}  // namespace

bool memoryLimitsEnforced() { return true; }

ChildResult runLossless(const std::vector<std::string>& arguments, const ChildOptions& options) {
  std::vector<std::string> words{options.program != nullptr ? options.program : LOSSLESS_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Points into the strings of words, which must stay unchanged until execv. It is filled before
  // fork because allocating is not async-signal-safe.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  // Close-on-exec keeps these descriptors out of the new program; the copies dup2 makes lack the
  // flag and stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  int input[2] = {-1, -1};
  if (options.pipeAsInput && pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const Clock::time_point deadline =
      Clock::now() + (options.killAfterMilliseconds != 0
                          ? std::chrono::milliseconds(options.killAfterMilliseconds)
                          : std::chrono::milliseconds(std::chrono::seconds(options.timeoutSeconds)));

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    int in = options.pipeAsInput ? input[0] : open("/dev/null", O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 ||
        dup2(err[1], STDERR_FILENO) < 0) {
      _exit(126);
    }
    if (options.memoryLimit != 0) {
      rlimit limit{options.memoryLimit, options.memoryLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    if (options.fileSizeLimit != 0) {
      rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    // An ignored signal stays ignored across execv, whereas a handler would be reset.
    if (options.ignoreFileSizeSignal) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      if (sigaction(SIGXFSZ, &ignore, nullptr) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    // Reached only if execv failed. Status 127 tells this from a failed setup, 126.
    _exit(127);
  }
  // While the parent held a writing end, collect would never see end of file.
  close(out[1]);
  close(err[1]);

  ChildResult result;
  bool finished = collect(out[0], err[0], result, deadline);
  close(out[0]);
  close(err[0]);
  // The writing end stayed open until the run ended.
  if (options.pipeAsInput) {
    close(input[0]);
    close(input[1]);
  }
  if (!finished) {
    kill(pid, SIGKILL);
    result.timedOut = true;
  }
  int waitStatus = 0;
  for (;;) {
    // After SIGKILL a blocking wait is enough; otherwise the loop looks every 5 ms so that the
    // deadline still holds.
    pid_t done = waitpid(pid, &waitStatus, result.timedOut ? 0 : WNOHANG);
    if (done == pid) break;
    if (done < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("waitpid");
    }
    // Its pipes are closed but it has not ended yet.
    if (millisecondsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      result.timedOut = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // A child killed at the deadline gives exited false, status -1 and signal SIGKILL.
  result.exited = WIFEXITED(waitStatus);
  result.status = result.exited ? WEXITSTATUS(waitStatus) : -1;
  result.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  return result;
}

}  // namespace lossless::reliability
