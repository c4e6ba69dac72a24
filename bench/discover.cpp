// Dependency discovery on one CSV file, timed by its own clock: the count found, whether the
// search completed, and the seconds it took (reading the file apart).
// Usage: discover FILE.csv [MAX_WORK]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "table/csv_reader.hpp"
#include "table/dependency_discovery.hpp"

// Exits with 2 when no file is named, 1 when readCsv throws CsvError, and 0 otherwise, even if the
// search stopped at its bound, so a caller must look for "bound hit" in the output.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: discover FILE.csv [MAX_WORK]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  // The extra parentheses stop this from parsing as a function declaration. The bytes are in
  // memory before the clock starts, so "read" times the CSV parsing and not the disk.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint64_t maxWork = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 500'000'000;
  try {
    auto start = std::chrono::steady_clock::now();
    lossless::Table table = lossless::readCsv(bytes, lossless::CsvOptions{});
    auto read = std::chrono::steady_clock::now();
    // An optional third argument replaces the last parameter, which is otherwise 2^26 = 67108864.
    lossless::DiscoveredDependencies found = lossless::discoverDependencies(
        table, maxWork, argc > 3 ? std::strtoull(argv[3], nullptr, 10) : std::uint64_t{1} << 26);
    auto end = std::chrono::steady_clock::now();
    // The cast matches %llu on platforms where uint64_t is unsigned long.
    std::printf(
        "%zu rows, %zu columns: %zu dependencies, %s (complete up to %zu), work %llu, "
        "read %.3f s, search %.3f s\n",
        table.rowCount, table.columnCount(), found.dependencies.size(),
        found.complete ? "complete" : "bound hit", found.completeUpTo,
        static_cast<unsigned long long>(found.work),
        std::chrono::duration<double>(read - start).count(),
        std::chrono::duration<double>(end - read).count());
  } catch (const lossless::CsvError& error) {
    std::fprintf(stderr, "line %zu: %s\n", error.line, error.what());
    return 1;
  }
  return 0;
}
