// One input explained in memory: from the file's raw bytes to the text, HTML,
// JSON or summary line that lossless-explain writes for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/explain_options.hpp"
#include "input/profile_reader.hpp"
#include "render/json_writer.hpp"
#include "table/data_report.hpp"

namespace lossless {

struct FileExplanation {
  bool lossless = false;         // the verdict of the reading explained
  bool strictLossless = false;   // the verdict of the strict reading, lossless's
  bool lenientLossless = false;  // the verdict of the lenient reading
  // false: that verdict was not decided within the work bound (a chase with multivalued
  // dependencies, which only the lenient reading reads); lossless is then false
  bool decided = true;
  bool strictDecided = true;
  bool lenientDecided = true;
  std::size_t warningCount = 0;
  std::string output;     // in options.format, or the summary line with options.summary
  bool streamed = false;  // the output went to the stream as it was made; output is empty
  std::string failure;    // why there is no output (a design not decided); empty when there is
};

// Explains one input given as raw file bytes, in options.format, without
// touching any file or stream. fileName is shown as the input's name. With
// profiled (the dependencies of --fds, read from options.fds), they are added
// to those of both readings. Throws std::bad_alloc when the problem does not
// fit in memory.
FileExplanation explainInput(std::string_view fileBytes, const std::string& fileName,
                             const ExplainOptions& options,
                             const ProfiledDependencies* profiled = nullptr,
                             const DataReport* data = nullptr);
// The same, releasing the bytes as soon as they are no longer needed. With stream, JSON
// (not a summary) is handed to it piece by piece as it is made, never held whole.
FileExplanation explainOwnedInput(std::string fileBytes, const std::string& fileName,
                                  const ExplainOptions& options,
                                  const ProfiledDependencies* profiled = nullptr,
                                  const TextSink* stream = nullptr,
                                  const DataReport* data = nullptr);

// The header line of --summary, with its LF: file, verdict-strict (the strict reading's, the
// one lossless gives), verdict-meant (the meant reading's), warnings, then preserving and
// normal-form of the reading explained, which the header names (-meant, or -strict with
// --strict).
// With data (--data), a last column: the spurious rows of the join on the rows.
std::string_view summaryHeader(bool lenient = true, bool data = false);

}  // namespace lossless
