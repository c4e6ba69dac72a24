// Runs the built tool in a child process, with limits, and collects what it writes (Windows:
// a job object caps the memory it may commit).
#include <windows.h>

#include <stdexcept>

#include "reliability/child_process.hpp"
#include "test_support.hpp"
#include "test_support_win32.hpp"

namespace lossless::reliability {

namespace {

using test::Handle;

// A job that ends its processes when the test lets go of it, with the commit limit asked for.
HANDLE limitingJob(std::uint64_t memoryLimit) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) throw std::runtime_error("CreateJobObject");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (memoryLimit != 0) {
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
  }
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    throw std::runtime_error("SetInformationJobObject");
  }
  return job;
}

}  // namespace

bool memoryLimitsEnforced() {
  // Only Wine's ntdll has this export.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

ChildResult runLossless(const std::vector<std::string>& arguments, const ChildOptions& options) {
  test::TempDir streams;
  std::string outPath = streams.file("stdout");
  std::string errPath = streams.file("stderr");
  Handle out{test::inheritableHandle(outPath, true)};
  Handle err{test::inheritableHandle(errPath, true)};
  Handle in;
  Handle pipeEnd;  // the writing end, held open until the run ends
  if (options.pipeAsInput) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&in.value, &pipeEnd.value, &inherit, 0)) throw std::runtime_error("pipe");
    SetHandleInformation(pipeEnd.value, HANDLE_FLAG_INHERIT, 0);
  } else {
    in.value = test::inheritableHandle("NUL", false);
  }
  Handle job{limitingJob(options.memoryLimit)};

  // Suspended until it is in the job, so that no allocation escapes the limit.
  PROCESS_INFORMATION process =
      test::startProcess(options.program != nullptr ? options.program : LOSSLESS_EXE, arguments,
                         in.value, out.value, err.value, CREATE_SUSPENDED);
  Handle processHandle{process.hProcess};
  Handle threadHandle{process.hThread};
  if (!AssignProcessToJobObject(job.value, process.hProcess)) {
    TerminateProcess(process.hProcess, 126);
    throw std::runtime_error("AssignProcessToJobObject");
  }
  ResumeThread(process.hThread);

  ChildResult result;
  DWORD wait = options.killAfterMilliseconds != 0
                   ? static_cast<DWORD>(options.killAfterMilliseconds)
                   : static_cast<DWORD>(options.timeoutSeconds) * 1000;
  if (WaitForSingleObject(process.hProcess, wait) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 137);
    WaitForSingleObject(process.hProcess, INFINITE);
    result.timedOut = true;
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  // An exception code (0xC0000005 and its kin) is what a signal is elsewhere.
  result.exited = !result.timedOut && exitCode < 0xC0000000u;
  result.status = result.exited ? static_cast<int>(exitCode) : -1;
  result.signal = result.exited ? 0 : static_cast<int>(exitCode & 0x7FFFFFFF);
  CloseHandle(out.value);
  CloseHandle(err.value);
  out.value = err.value = nullptr;
  result.out = test::readFile(outPath);
  result.err = test::readFile(errPath);
  return result;
}

}  // namespace lossless::reliability
