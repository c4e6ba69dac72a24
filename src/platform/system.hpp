// The few services the tool needs from the operating system. Each platform
// has its own source file (system_posix.cpp, system_win32.cpp,
// system_wasm.cpp); POSIX and the browser share the C library's files and
// streams (system_stdio.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// The command line as UTF-8 text, program name first. Where the system keeps
// it as UTF-16 it is taken from there, so every file name arrives intact.
std::vector<std::string> commandLineArguments(int argumentCount, char** arguments);

// Standard input, output and error pass bytes unchanged (no CR LF translation).
void useBinaryStandardStreams();

// Opens the file a UTF-8 path names, with fopen's modes; nullptr (errno set)
// when it cannot.
std::FILE* openFile(const std::string& path, const char* mode);

// The size in bytes of an open regular file; -1 for anything else (a pipe, a
// device, a stream without a descriptor) or when it cannot tell.
std::int64_t fileSize(std::FILE* file);

// Writes bytes to stream and flushes it; false when that failed. On a console
// the bytes are shown as characters (UTF-8 when they are valid UTF-8, else
// Windows-1250, where 0xE9 is é); anywhere else they go out unchanged.
bool writeStream(std::FILE* stream, std::string_view bytes);

// Waits for one key press before the tool ends, as the home platform's PAUSE
// does. Without a terminal on standard input nobody can press a key, so it
// returns at once and shows nothing.
void waitForKeyPress();

// True when both UTF-8 paths exist and name the same file (also through links
// or another spelling of the same name).
bool sameFile(const std::string& first, const std::string& second);

// The identity of the file a UTF-8 path names (its volume and its number there), the same for
// every name of the file, also through links; empty when there is no such file.
std::string fileIdentity(const std::string& path);

// The UTF-8 path in the form in which the system tells names apart: on Windows, which ignores
// case and drops trailing dots and spaces, in capitals without them; elsewhere as it is.
std::string nameKey(const std::string& path);

// True when the UTF-8 path itself is a symbolic link (on Windows any reparse point: a link or a
// junction), whatever it points to.
bool isLink(const std::string& path);

// Writes bytes as the whole file a UTF-8 path names so that no one ever sees it half written:
// they go to a new file in the same directory, flushed to the disk, which then takes the path's
// place in one step (a link at the path is replaced, never followed). False, with errno set,
// when that failed: the file at the path is then as it was and the new one is gone. A run killed
// midway leaves the old file too, and at most a hidden ".NAME.XXXXXX.tmp" beside it.
bool replaceFile(const std::string& path, std::string_view bytes);

// True when the UTF-8 path names an existing directory.
bool isDirectory(const std::string& path);

// Creates the directory a UTF-8 path names (its parent must exist); true when it exists
// afterwards. On failure errno says why.
bool makeDirectory(const std::string& path);

// A hint that the size bytes at data, not touched yet, are about to be filled: where the
// system can, it then backs them with large pages, one fault where 4 KiB pages take hundreds.
// Changes nothing that the program can observe; does nothing where there is no such hint.
void preferLargePages(void* data, std::size_t size);

// Room for count items, on large pages where the system has them.
template <typename T>
void reserveOnLargePages(std::vector<T>& items, std::size_t count) {
  items.reserve(count);
  preferLargePages(items.data(), items.capacity() * sizeof(T));
}

// Memory the program frees stays with it for its next allocations, rather than going back to
// the system: a fresh page costs a fault and its zeroing, and a run that builds one large
// structure after another would pay that again for each. Does nothing where the allocator has
// no such setting.
void keepFreedMemory();

// True where the program can start threads of its own (not in the browser's module, which is
// built without them).
bool hasThreads();

// The language of the system's user interface for this user, as a locale name ("hu-HU"), where
// the system keeps one apart from the environment (Windows); empty elsewhere.
std::string userInterfaceLanguage();

// Bytes a single large allocation may take without failing or risking that
// the process is killed later for lack of memory: the lowest of what the
// system can still give (available physical memory where it overcommits, the
// commit limit where it does not), the address-space limit and any limit set
// on the process or its job.
std::uint64_t memoryBudget();

}  // namespace lossless
