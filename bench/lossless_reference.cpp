// lossless-reference IN OUT: the tool with the pass-by-pass reference chase in
// place of the fast engine, to time the one against the other.
#include <cstdio>
#include <string>

#include "chase/reference_chase.hpp"
#include "input/input_reader.hpp"
#include "platform/text_file.hpp"
#include "report/report_writer.hpp"

int main(int argc, char** argv) {
  using namespace lossless;
  if (argc != 3) {
    std::fprintf(stderr, "usage: lossless-reference IN OUT\n");
    return 1;
  }
  TextInput input;
  std::string text;
  if (!input.open(argv[1]) || !input.readAll(text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  InputModel model = readInput(std::move(text));
  std::string report = reportText(model, referenceChase(model));
  TextOutput output;
  if (!output.open(argv[2])) return 1;
  output.write(report);
  return output.close() ? 0 : 1;
}
