// The pause that ends every run, on a real pseudo-terminal: the prompt, one key without Enter,
// the terminal settings put back, also when Ctrl-C ends the wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr std::string_view kPrompt = "Press any key to continue . . . ";
constexpr std::string_view kInput = "A,B\nB,C\n\nB->C\n";
constexpr std::string_view kReport = "A,B\r\nB,C\r\n\r\nB->C\r\n\r\nvesztes\xE9gmentes";

// The settings a run must leave as it found them.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// A pseudo-terminal with the tool running on it as the controlling terminal of its own
// session; the test plays the user at the master side and watches the settings on the slave.
class TerminalRun : public testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      GTEST_SKIP() << "no pseudo-terminals here";
    }
    slaveName_ = ptsname(master_);
    slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave_, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(slave_, &settings), 0);
    settings.c_lflag |= ICANON | ECHO | ISIG;
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &settings), 0);
    before_ = this->settings();
    test::writeFile(dir_.file("in.txt"), kInput);
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  termios settings() const {
    termios now{};
    EXPECT_EQ(tcgetattr(slave_, &now), 0);
    return now;
  }

  void start() {
    std::string exe = LOSSLESS_EXE;
    std::string in = dir_.file("in.txt");
    std::string out = dir_.file("out.txt");
    char* argv[] = {exe.data(), in.data(), out.data(), nullptr};
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      // A new session whose controlling terminal is the slave.
      int fd = -1;
      if (setsid() < 0 || (fd = open(slaveName_.c_str(), O_RDWR)) < 0 ||
          ioctl(fd, TIOCSCTTY, 0) < 0 || dup2(fd, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) {
        _exit(126);
      }
      execv(argv[0], argv);
      _exit(127);
    }
  }

  // Reads what the terminal shows for up to the given time.
  void readShown(std::chrono::milliseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    while (poll(&fd, 1, static_cast<int>(wait.count())) > 0) {
      char buffer[256];
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      shown_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  bool waitForPrompt() {
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      readShown(std::chrono::milliseconds(50));
      if (shown_.find(kPrompt) != std::string::npos) return true;
    }
    return false;
  }

  // The tool reads the key only once it has turned line editing off.
  bool waitForRawMode() {
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      if ((settings().c_lflag & ICANON) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void press(std::string_view keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // The wait status once the tool has ended; killed and failed after the patience runs out.
  int waitForEnd() {
    int status = 0;
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        readShown(std::chrono::milliseconds(100));
        return status;
      }
      readShown(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the tool still waits; the terminal shows: " << shown_;
    return -1;
  }

  test::TempDir dir_;
  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
  pid_t pid_ = -1;
  termios before_{};
  std::string shown_;
};

TEST_F(TerminalRun, OneKeyWithoutEnterEndsThePause) {
  start();
  ASSERT_TRUE(waitForPrompt()) << "shown: " << shown_;
  ASSERT_TRUE(waitForRawMode());
  EXPECT_EQ(settings().c_lflag & ECHO, 0u);
  press("x");
  int status = waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The key is not echoed; the line end after it goes out as CR LF.
  EXPECT_EQ(shown_, std::string(kPrompt) + "\r\n");
  EXPECT_TRUE(sameSettings(settings(), before_));
  EXPECT_EQ(test::readFile(dir_.file("out.txt")), kReport);
}

TEST_F(TerminalRun, CtrlCRestoresTheTerminalThenEndsTheRun) {
  start();
  ASSERT_TRUE(waitForPrompt()) << "shown: " << shown_;
  ASSERT_TRUE(waitForRawMode());
  ASSERT_NE(settings().c_lflag & ISIG, 0u);
  press("\x03");
  int status = waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(sameSettings(settings(), before_));
  // The report was complete before the pause began.
  EXPECT_EQ(test::readFile(dir_.file("out.txt")), kReport);
}

}  // namespace
}  // namespace lossless
