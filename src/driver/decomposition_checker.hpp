// The one object that holds a whole run of the tool: both files and the
// problem read from the input.
#pragma once

#include <string>

#include "input/input_reader.hpp"
#include "platform/text_file.hpp"

namespace lossless {

class DecompositionChecker {
 public:
  // Checks the command line (program name, input, output) and opens both
  // files, the output created or emptied. Throws Failure, in this order: a
  // wrong argument count (no file touched); an input that cannot be opened (the
  // output not touched); an output that is the input itself, or cannot be
  // opened.
  DecompositionChecker(int argumentCount, const char* const* arguments);

  // Reads the whole input into the model; throws Failure on a read error.
  void readInput();
  // The column of an attribute, or kNotFound.
  std::uint32_t columnIndex(std::string_view name) const { return model_.columnIndex(name); }
  // Chases the tableau; true when the decomposition is lossless.
  bool chase() const;
  // The echo of the input (LF line ends).
  std::string describeInput() const;
  // Chases, then writes the report; throws Failure when it cannot be written.
  void writeReport();

  const InputModel& model() const { return model_; }

 private:
  TextInput input;
  TextOutput output;
  InputModel model_;
};

// The whole run, from the command line to the exit status, pause included.
int runLossless(int argumentCount, const char* const* arguments);

}  // namespace lossless
