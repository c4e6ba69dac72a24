// A LaTeX document through pdflatex, for the tests of the LaTeX forms: whether it compiled and
// how far its widest box sticks out past the text width.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "test_support.hpp"

namespace lossless::test {

// The most a box may stick out past the text width, in points.
inline constexpr double kOverfullAllowed = 10;

// The widest of pdflatex's "Overfull \hbox (12.3pt too wide)" in log; 0 when there is none.
inline double widestOverfullBox(const std::string& log) {
  constexpr std::string_view kOverfull = "Overfull \\hbox (";
  double widest = 0;
  for (std::size_t at = log.find(kOverfull); at != std::string::npos;
       at = log.find(kOverfull, at + 1)) {
    widest = std::max(widest, std::stod(log.substr(at + kOverfull.size(), 20)));
  }
  return widest;
}

struct LatexRun {
  bool compiled = false;  // status 0, no error in the log, a PDF written
  std::string log;
};

// document compiled by pdflatex in a directory of its own.
inline LatexRun compileLatex(const std::string& pdflatex, std::string_view document) {
  TempDir dir;
  std::filesystem::path source = dir.path() / "document.tex";
  writeFile(source, document);
  RunResult result =
      runProgram(pdflatex, {"-interaction=nonstopmode", "-halt-on-error",
                            "-output-directory=" + dir.path().string(), source.string()});
  LatexRun run;
  run.log = readFile(dir.path() / "document.log");
  run.compiled = result.status == 0 && run.log.find("\n! ") == std::string::npos &&
                 std::filesystem::exists(dir.path() / "document.pdf");
  return run;
}

}  // namespace lossless::test
