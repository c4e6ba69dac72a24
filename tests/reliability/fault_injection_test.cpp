// Read and write failures: streams that fail after a set number of bytes, adopted by the text
// files, and the tool run on a device that is full or an input that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "driver/decomposition_checker.hpp"
#include "driver/messages.hpp"
#include "platform/text_file.hpp"
#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMiB = std::size_t{1} << 20;

// What a stream made by fopencookie reads from and writes to; every transfer past budget bytes
// fails, and so does closing when failClose is set.
struct FaultyDevice {
  std::string data;
  std::size_t budget = kNoLimit;
  bool failClose = false;
  std::size_t readAt = 0;
  std::string written;
};

ssize_t faultyRead(void* cookie, char* buffer, std::size_t size) {
  auto& device = *static_cast<FaultyDevice*>(cookie);
  if (device.budget == 0) {
    errno = EIO;
    return -1;
  }
  std::size_t count = std::min({size, device.budget, device.data.size() - device.readAt});
  std::memcpy(buffer, device.data.data() + device.readAt, count);
  device.readAt += count;
  device.budget -= count;
  return static_cast<ssize_t>(count);
}

// Fewer bytes than asked marks the stream as failed; 0 is the error return.
ssize_t faultyWrite(void* cookie, const char* buffer, std::size_t size) {
  auto& device = *static_cast<FaultyDevice*>(cookie);
  std::size_t count = std::min(size, device.budget);
  if (count == 0) errno = ENOSPC;
  device.written.append(buffer, count);
  device.budget -= count;
  return static_cast<ssize_t>(count);
}

int faultyClose(void* cookie) {
  return static_cast<FaultyDevice*>(cookie)->failClose ? (errno = EIO, -1) : 0;
}

FileHandle openFaulty(FaultyDevice& device, const char* mode) {
  cookie_io_functions_t functions{faultyRead, faultyWrite, nullptr, faultyClose};
  FileHandle file(fopencookie(&device, mode, functions));
  if (!file) throw std::runtime_error("fopencookie failed");
  return file;
}

struct ReadCase {
  const char* name;
  std::string data;
  std::size_t budget;
  bool ok;
  std::string text;  // what a successful read gives
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class FaultyRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FaultyRead, ReportsTheErrorWhereverItComes) {
  const ReadCase& c = GetParam();
  FaultyDevice device;
  device.data = c.data;
  device.budget = c.budget;
  TextInput input(openFaulty(device, "r"));
  std::string text;
  ASSERT_EQ(input.readAll(text), c.ok);
  if (c.ok) {
    EXPECT_EQ(text, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, FaultyRead,
                         testing::Values(ReadCase{"Intact", "A,B\r\nB,C\r\n\r\nB->C\r\n\x1Ajunk",
                                                  kNoLimit, true, "A,B\nB,C\n\nB->C\n"},
                                         ReadCase{"FailsAtOnce", "A,B\r\n", 0, false, ""},
                                         ReadCase{"FailsMidLine", "A,B\r\nB,C\r\n", 4, false, ""},
                                         // Past the first whole chunk that readAll asks for.
                                         ReadCase{"FailsAfterAMegabyte", std::string(3 * kMiB, 'A'),
                                                  kMiB + kMiB / 2, false, ""}),
                         test::ByName());

struct WriteCase {
  const char* name;
  std::size_t textBytes;  // of "A\n" repeated; the encoded size is 1.5 times that
  std::size_t budget;
  bool failClose;
  bool flushOk;
  bool closeOk;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class FaultyWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(FaultyWrite, FlushAndCloseTellOfLostBytes) {
  const WriteCase& c = GetParam();
  FaultyDevice device;
  device.budget = c.budget;
  device.failClose = c.failClose;
  std::string text;
  while (text.size() < c.textBytes) text += "A\n";
  TextOutput output(openFaulty(device, "w"));
  output.write(text);
  EXPECT_EQ(output.flush(), c.flushOk);
  EXPECT_EQ(output.close(), c.closeOk);
  if (c.flushOk) {
    std::string encoded;
    encodeText(text, encoded);
    EXPECT_EQ(device.written, encoded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FaultyWrite,
    testing::Values(WriteCase{"Intact", 2 * kMiB, kNoLimit, false, true, true},
                    WriteCase{"FailsAtOnce", 4, 0, false, false, false},
                    WriteCase{"FailsMidText", 4, 3, false, false, false},
                    // Lost while write() passes a full buffer on, long before flush.
                    WriteCase{"FailsAfterAMegabyte", 2 * kMiB, kMiB, false, false, false},
                    WriteCase{"FailsOnlyOnClose", 4, kNoLimit, true, true, false}),
    test::ByName());

// The run stops with the message that names the faulty side, in the process (no pause) and as
// the user sees it from the executable.
struct RunCase {
  const char* name;
  const char* input;   // a path, or nullptr for a small good input file
  const char* output;  // a path, or nullptr for a file in a fresh folder
  std::string_view message;
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class FaultyRun : public testing::TestWithParam<RunCase> {
 protected:
  std::string inputPath() {
    if (GetParam().input != nullptr) return GetParam().input;
    std::string path = dir.file("in.txt");
    test::writeFile(path, "A,B\r\nB,C\r\n\r\nB->C\r\n");
    return path;
  }
  std::string outputPath() {
    return GetParam().output != nullptr ? GetParam().output : dir.file("out.txt");
  }
  test::TempDir dir;
};

TEST_P(FaultyRun, CheckerThrowsTheMessage) {
  std::string in = inputPath();
  std::string out = outputPath();
  const char* arguments[] = {"lossless", in.c_str(), out.c_str()};
  try {
    DecompositionChecker checker(3, arguments);
    checker.readInput();
    checker.writeReport();
    FAIL() << "the run went through";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message, GetParam().message);
  }
}

TEST_P(FaultyRun, ExecutableTellsTheUser) {
  reliability::ChildResult run = reliability::runLossless({inputPath(), outputPath()});
  ASSERT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string(GetParam().message) + "\n");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FaultyRun,
    testing::Values(RunCase{"OutputDeviceFull", nullptr, "/dev/full", kOutputMessage},
                    // Reading a process's memory from address 0 fails with EIO.
                    RunCase{"InputUnreadable", "/proc/self/mem", nullptr, kInputMessage}),
    test::ByName());

}  // namespace
}  // namespace lossless
