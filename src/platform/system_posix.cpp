// Operating-system services on POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "platform/system.hpp"

namespace lossless {

namespace {

termios savedTerminal;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
struct sigaction savedActions[std::size(kStopSignals)];

void restoreTerminal() { tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal); }

// A signal during the wait must not leave the terminal without echo: restore
// it, then let the signal do what it would have done.
extern "C" void restoreAndReraise(int signalNumber) {
  restoreTerminal();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void writeOut(const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t written = write(STDOUT_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void waitForKeyPress() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  static constexpr char prompt[] = "Press any key to continue . . . ";
  writeOut(prompt, sizeof prompt - 1);

  struct sigaction action {};
  action.sa_handler = restoreAndReraise;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &action, &savedActions[i]);
  }
  termios raw = savedTerminal;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);

  char key;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }

  restoreTerminal();
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &savedActions[i], nullptr);
  }
  writeOut("\n", 1);
}

bool sameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::string fileIdentity(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::string nameKey(const std::string& path) { return path; }

bool isLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

namespace {

// Opens a new file beside path, named so that no other file is taken: ".NAME.XXXXXX.tmp".
int createTemporary(const std::string& path, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Room for the additions within the system's limit on a name.
  if (name.size() > 200) name.resize(200);
  auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long mix = seed ^ (static_cast<unsigned long long>(getpid()) << 20) ^
                             (static_cast<unsigned long long>(counter++) * 0x9E3779B97F4A7C15ull);
    temporary = dir + "." + name + "." + std::to_string(mix % 1000000007ull) + ".tmp";
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
  std::string temporary;
  int descriptor = createTemporary(path, temporary);
  if (descriptor < 0) return false;
  // A file written over keeps who may read it.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    fchmod(descriptor, old.st_mode & 07777);
  }
  bool ok = true;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (ok && left > 0) {
    ssize_t written = write(descriptor, next, std::min<std::size_t>(left, std::size_t{1} << 30));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      ok = false;
      break;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  ok = ok && fsync(descriptor) == 0;
  int error = errno;
  if (close(descriptor) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    errno = error;
    return false;
  }
  // The new name itself made lasting too, where the system lets a directory be flushed.
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int directory = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return true;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeDirectory(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && isDirectory(path));
}

void preferLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE  // Linux's transparent huge pages
  // Below a few large pages (2 MiB each) the call costs more than it saves.
  if (size < (std::size_t{4} << 20)) return;
  // Only whole pages inside the buffer: advice applies to pages, and its neighbours keep theirs.
  auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  auto begin = reinterpret_cast<std::uintptr_t>(data);
  std::uintptr_t first = (begin + page - 1) / page * page;
  std::uintptr_t last = (begin + size) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void keepFreedMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)  // the GNU C library's allocator
  // Blocks up to 32 MiB (its largest setting) come from the heap, where a freed one is reused;
  // the heap's top is kept, not handed back.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
#ifdef M_ARENA_MAX
  // One heap for every thread: what one thread frees, another reuses.
  mallopt(M_ARENA_MAX, 1);
#endif
}

bool hasThreads() { return true; }

// The locale comes from the environment here.
std::string userInterfaceLanguage() { return {}; }

std::uint64_t memoryBudget() {
  std::uint64_t budget = std::numeric_limits<std::uint64_t>::max();

  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  bool found = false;
  while (meminfo >> key >> kilobytes) {
    if (key == "MemAvailable:") {
      budget = kilobytes * 1024;
      found = true;
      break;
    }
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  if (!found) {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
      budget = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
  }

  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    // What the address space still has room for, from its size now.
    std::uint64_t used = 0;
    std::ifstream statm("/proc/self/statm");
    if (statm >> used) used *= static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::uint64_t cap = limit.rlim_cur;
    budget = std::min(budget, cap > used ? cap - used : 0);
  }
  return budget;
}

}  // namespace lossless
