// Where lossless-explain writes the files of a run, worked out and checked as a whole before any
// of them is written: no two files of one name, no file of the run's input written over, no file
// written through a link.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// What the checks ask of the file system; the platform's answers in a run, others in tests.
struct FileLookup {
  // The identity of the file a path names, the same for all its names; empty when none.
  std::function<std::string(const std::string&)> identity;
  // True when the path itself is a symbolic link.
  std::function<bool(const std::string&)> isLink;
  // The path as the system compares names (case ignored on Windows).
  std::function<std::string(const std::string&)> nameKey;
};

// The platform's answers.
FileLookup systemFileLookup();

// Where --output-dir puts the explanation of input: DIR/NAME.EXT, NAME being the file's name
// without its extension ("stdin" for standard input, "-").
std::string outputPath(const std::string& input, const std::string& dir,
                       std::string_view extension);

struct OutputPlan {
  std::vector<std::string> targets;   // one for each input, in order
  std::vector<std::string> problems;  // why the run may not write them; empty when it may
};

// The targets of inputs in dir, and every reason not to write them: two inputs of one target
// (by name, or the same existing file), a target that is a file the run reads (inputs or
// alsoRead, by name or by identity, also through links), a target that is a link.
OutputPlan planOutputs(const std::vector<std::string>& inputs,
                       const std::vector<std::string>& alsoRead, const std::string& dir,
                       std::string_view extension, const FileLookup& lookup);

// Every reason not to write the given files (each given once): a target that is a link.
std::vector<std::string> linkProblems(const std::vector<std::string>& targets,
                                      const FileLookup& lookup);

}  // namespace lossless
