// Running programs for the tests on POSIX systems: posix_spawn.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "test_support.hpp"

// POSIX leaves it to the program to declare this; it is passed on below so that the child gets the
// environment of the tests.
extern char** environ;

namespace lossless::test {

bool onWindows() { return false; }

RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& stdoutPath, const std::string& stdinPath) {
  // Holds the captured output and must outlive the readFile calls at the end.
  TempDir streams;
  std::string outPath = stdoutPath.empty() ? streams.file("stdout") : stdoutPath;
  std::string errPath = streams.file("stderr");
  std::string inPath = stdinPath.empty() ? "/dev/null" : stdinPath;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words may not change from here until the child is
  // started.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // Done before the result is checked, so that the actions are freed on the failing path too.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int waitStatus = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
  }

  RunResult result;
  // A child ended by signal 9, for example, gives 137.
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  // A path given by the caller is not read back: /dev/full, for one, would deliver zero bytes
  // without end.
  if (stdoutPath.empty()) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace lossless::test
