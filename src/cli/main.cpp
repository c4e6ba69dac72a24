// Entry point of lossless-explain: shows how the chase reaches its verdict.
#include "cli/explain_command.hpp"
#include "platform/command_line.hpp"

int main(int argc, char** argv) {
  lossless::useBinaryStandardStreams();
  lossless::keepFreedMemory();
  lossless::CommandLine commandLine(argc, argv);
  return lossless::runExplain(commandLine.count(), commandLine.arguments());
}
