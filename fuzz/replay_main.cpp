// Runs the fuzz target once on each file given, or on each file of a directory given, so the
// corpus and any crash file replay in every build, without libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(path)) return {path};
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  // Each argument as a path, UTF-8 turned into the system's own encoding.
  std::vector<std::filesystem::path> arguments;
  for (const std::string& word : lossless::commandLineArguments(argc, argv)) {
    arguments.emplace_back(std::u8string(word.begin(), word.end()));
  }
  if (arguments.size() < 2) {
    std::fputs("usage: lossless_fuzz_replay DIR|FILE...\n", stderr);
    return 2;
  }
  std::size_t count = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    for (const auto& file : inputsOf(arguments[i])) {
      std::ifstream in(file, std::ios::binary);
      // The name as UTF-8: on Windows a path holds UTF-16, and c_str() is wide.
      std::u8string name = file.u8string();
      std::string shown(name.begin(), name.end());
      if (!in) {
        std::fprintf(stderr, "lossless_fuzz_replay: cannot read %s\n", shown.c_str());
        return 1;
      }
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "%s\n", shown.c_str());
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  // A wrong path must not pass as an empty corpus.
  return count == 0 ? 1 : 0;
}
