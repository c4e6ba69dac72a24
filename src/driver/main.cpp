// Entry point of lossless: decides whether a decomposition is lossless.
#include "driver/decomposition_checker.hpp"
#include "platform/command_line.hpp"

int main(int argc, char** argv) {
  lossless::useBinaryStandardStreams();
  lossless::keepFreedMemory();
  lossless::CommandLine commandLine(argc, argv);
  return lossless::runLossless(commandLine.count(), commandLine.arguments());
}
