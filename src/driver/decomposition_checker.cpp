// The run of the tool: set-up checks, reading, chasing, reporting.
#include "driver/decomposition_checker.hpp"

#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

#include "chase/chase.hpp"
#include "driver/messages.hpp"
#include "platform/system.hpp"
#include "report/report_writer.hpp"

namespace lossless {

// Takes one run from the command line to the exit status: runLossless builds the object, which
// opens both files, then has it read the input into model_ and write the report. That order is
// needed, since the chase and the echo both work from model_, which readInput fills. Failures
// travel as exceptions, and runLossless turns them into a message and a status.
DecompositionChecker::DecompositionChecker(int argumentCount, const char* const* arguments) {
  if (argumentCount != 3) throw Failure{kArgumentsMessage};
  std::string inputPath = arguments[1];
  std::string outputPath = arguments[2];
  if (!input.open(inputPath)) throw Failure{kMissingInputMessage};
  // Emptying the output must never destroy the input it names.
  if (sameFile(inputPath, outputPath)) throw Failure{kOutputMessage};
  if (!output.open(outputPath)) throw Failure{kOutputMessage};
}

void DecompositionChecker::readInput() {
  std::string text;
  if (!input.readAll(text)) throw Failure{kInputMessage};
  model_ = lossless::readInput(std::move(text));
}

bool DecompositionChecker::chase() const { return lossless::chase(model_); }

std::string DecompositionChecker::describeInput() const { return lossless::describeInput(model_); }

void DecompositionChecker::writeReport() {
  // The verdict is found before the first write, so a chase that throws leaves no half-written
  // report.
  bool lossless = chase();
  writeEcho(model_, [&](std::string_view piece) { output.write(piece); });
  output.write("\n");
  // No result of write is looked at; flush and close are where an output error becomes a Failure.
  if (!output.flush()) throw Failure{kOutputMessage};
  output.write(lossless ? kLosslessWord : kLossyWord);
  if (!output.close()) throw Failure{kOutputMessage};
}

namespace {

void tell(std::string_view message) { writeStream(stderr, std::string(message) + "\n"); }

}  // namespace

int runLossless(int argumentCount, const char* const* arguments) {
  int status = kExitSuccess;
  try {
    // Destroyed when the try block ends, by success or by exception, so before the wait for a key.
    auto checker = std::make_unique<DecompositionChecker>(argumentCount, arguments);
    checker->readInput();
    checker->writeReport();
  } catch (const Failure& failure) {
    tell(failure.message);
    status = kExitFailure;
  } catch (const std::bad_alloc&) {
    tell(kMemoryMessage);
    status = kExitFailure;
  } catch (const std::length_error&) {
    // A size beyond what a container can hold: memory by another name.
    tell(kMemoryMessage);
    status = kExitFailure;
  }
  waitForKeyPress();
  return status;
}

}  // namespace lossless
