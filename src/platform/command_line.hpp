// The program's command line as UTF-8 text, in the shape main() hands it on.
#pragma once

#include <string>
#include <vector>

#include "platform/system.hpp"

namespace lossless {

// Owns the words of the command line and a null-terminated array of pointers to them.
class CommandLine {
 public:
  CommandLine(int argumentCount, char** arguments)
      : words_(commandLineArguments(argumentCount, arguments)) {
    for (const std::string& word : words_) pointers_.push_back(word.c_str());
    pointers_.push_back(nullptr);
  }
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  int count() const { return static_cast<int>(words_.size()); }
  const char* const* arguments() const { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<const char*> pointers_;
};

}  // namespace lossless
