// Operating-system services on Windows: UTF-16 names and command line, the
// console, file identity and the commit limit. Win32 API and standard C++ only.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/system.hpp"
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace lossless {

namespace {

// Converts between UTF-8 and UTF-16; codePage says how the narrow side is encoded.
std::wstring toWide(std::string_view text, UINT codePage = CP_UTF8, DWORD flags = 0) {
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  int length = static_cast<int>(text.size());
  int count = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (count <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), count);
  return wide;
}

std::string toUtf8(const wchar_t* text) {
  int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return {};
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), count, nullptr, nullptr);
  narrow.pop_back();  // the terminating NUL
  return narrow;
}

// The file or directory a path names, opened only to ask about it.
HANDLE openForQuery(const std::string& path) {
  return CreateFileW(toWide(path).c_str(), 0,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A volume and a file id on it; the 128-bit id where the file system has one
// (ReFS needs it: its 64-bit index is not unique), else the 64-bit index.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned char id[16] = {};
  bool wide = false;

  bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::string& path, FileIdentity& identity, bool tryWide = true) {
  HANDLE handle = openForQuery(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  FILE_ID_INFO idInfo{};
  BY_HANDLE_FILE_INFORMATION info{};
  bool ok = true;
  identity = FileIdentity{};
  if (tryWide && GetFileInformationByHandleEx(handle, FileIdInfo, &idInfo, sizeof idInfo)) {
    identity.volume = idInfo.VolumeSerialNumber;
    std::copy(std::begin(idInfo.FileId.Identifier), std::end(idInfo.FileId.Identifier),
              identity.id);
    identity.wide = true;
  } else if (GetFileInformationByHandle(handle, &info)) {
    identity.volume = info.dwVolumeSerialNumber;
    unsigned long long index =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    for (int i = 0; i < 8; ++i) identity.id[i] = static_cast<unsigned char>(index >> (8 * i));
  } else {
    ok = false;
  }
  CloseHandle(handle);
  return ok;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argumentCount, char** arguments) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(arguments, arguments + argumentCount);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(toUtf8(wide[i]));
  LocalFree(wide);
  return words;
}

void useBinaryStandardStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

std::FILE* openFile(const std::string& path, const char* mode) {
  return _wfopen(toWide(path).c_str(), toWide(mode).c_str());
}

std::int64_t fileSize(std::FILE* file) {
  struct _stat64 info {};
  int descriptor = _fileno(file);
  if (descriptor < 0 || _fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    return -1;
  }
  return info.st_size;
}

bool writeStream(std::FILE* stream, std::string_view bytes) {
  DWORD mode = 0;
  int descriptor = _fileno(stream);
  HANDLE handle =
      descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    return std::fflush(stream) == 0 && written;
  }
  // A console shows characters, not bytes: its code page (852, 437, ...) would
  // turn the byte 0xE9 into another letter.
  std::fflush(stream);
  std::wstring text = toWide(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
  if (text.empty() && !bytes.empty()) text = toWide(bytes, 1250);
  const wchar_t* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
    if (!WriteConsoleW(handle, next, chunk, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

void waitForKeyPress() {
  DWORD mode = 0;
  // Only a console can deliver the key press that PAUSE waits for.
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) std::system("PAUSE");
}

bool sameFile(const std::string& first, const std::string& second) {
  FileIdentity a;
  FileIdentity b;
  if (!identify(first, a) || !identify(second, b)) return false;
  if (a.wide != b.wide) {
    // One volume answered in each form: compare the 64-bit indexes.
    return identify(first, a, false) && identify(second, b, false) && a == b;
  }
  return a == b;
}

std::string fileIdentity(const std::string& path) {
  FileIdentity identity;
  if (!identify(path, identity)) return {};
  std::string key = std::to_string(identity.volume) + (identity.wide ? ":" : ";");
  key.append(reinterpret_cast<const char*>(identity.id), sizeof identity.id);
  return key;
}

std::string nameKey(const std::string& path) {
  std::string key = path;
  // Each name of the path without its trailing dots and spaces, as Windows opens it.
  std::string trimmed;
  for (std::size_t start = 0; start <= key.size();) {
    std::size_t end = std::min(key.find_first_of("/\\", start), key.size());
    std::string part = key.substr(start, end - start);
    if (part != "." && part != "..") {
      while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    }
    trimmed += part;
    if (end < key.size()) trimmed.push_back('\\');
    start = end + 1;
  }
  std::wstring wide = toWide(trimmed);
  if (wide.empty()) return trimmed;
  CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return toUtf8(wide.c_str());
}

bool isLink(const std::string& path) {
  DWORD attributes = GetFileAttributesW(toWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

namespace {

// errno for the last Win32 error of a file operation.
int errnoOfLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

// Creates a new file beside path, named so that no other file is taken: ".NAME.XXXXXX.tmp".
HANDLE createTemporary(const std::string& path, std::wstring& temporary) {
  static std::atomic<unsigned> counter{0};
  std::size_t slash = path.find_last_of("/\\");
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Room for the additions within the system's limit on a name, cut between characters.
  if (name.size() > 200) {
    std::size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long mix =
        seed ^ (static_cast<unsigned long long>(counter++) * 0x9E3779B97F4A7C15ull);
    temporary = toWide(dir + "." + name + "." + std::to_string(mix % 1000000007ull) + ".tmp");
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
  std::wstring temporary;
  HANDLE handle = createTemporary(path, temporary);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = errnoOfLastError();
    return false;
  }
  bool ok = true;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (ok && left > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, std::size_t{1} << 30));
    DWORD written = 0;
    ok = WriteFile(handle, next, chunk, &written, nullptr) && written > 0;
    next += written;
    left -= written;
  }
  ok = ok && FlushFileBuffers(handle);
  int error = ok ? 0 : errnoOfLastError();
  CloseHandle(handle);
  // The new file takes the old one's place in one step; a link there is replaced, not followed.
  if (ok && !MoveFileExW(temporary.c_str(), toWide(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = errnoOfLastError();
  }
  if (!ok) {
    DeleteFileW(temporary.c_str());
    errno = error;
  }
  return ok;
}

bool isDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesW(toWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool makeDirectory(const std::string& path) {
  if (CreateDirectoryW(toWide(path).c_str(), nullptr) || isDirectory(path)) return true;
  errno = GetLastError() == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
  return false;
}

// No such hint here (large pages need a privilege on Windows; the browser has none).
void preferLargePages(void*, std::size_t) {}

void keepFreedMemory() {}

bool hasThreads() { return true; }

std::string userInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  return toUtf8(name);
}

std::uint64_t memoryBudget() {
  std::uint64_t budget = std::numeric_limits<std::uint64_t>::max();
  // Windows does not overcommit: an allocation fails when the commit limit
  // (memory plus page files) is reached, or the address space is full.
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status)) {
    budget = std::min<std::uint64_t>(status.ullAvailPageFile, status.ullAvailVirtual);
  }
  // A job (a service, a container, a build system) may cap the memory a
  // process, or all of its processes together, may commit.
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
  PROCESS_MEMORY_COUNTERS_EX counters{};
  if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                nullptr) &&
      GetProcessMemoryInfo(GetCurrentProcess(),
                           reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof counters)) {
    auto left = [](std::uint64_t limit, std::uint64_t used) {
      return limit > used ? limit - used : 0;
    };
    DWORD flags = job.BasicLimitInformation.LimitFlags;
    if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) {
      budget = std::min(budget, left(job.ProcessMemoryLimit, counters.PrivateUsage));
    }
    if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) {
      // Only the peak of the whole job is known; it bounds what it uses now.
      std::uint64_t used = std::max<std::uint64_t>(job.PeakJobMemoryUsed, counters.PrivateUsage);
      budget = std::min(budget, left(job.JobMemoryLimit, used));
    }
  }
  return budget;
}

}  // namespace lossless
