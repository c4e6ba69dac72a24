// The engine's door for the browser page: the worker hands in the bytes of one
// input and the page's choices, and takes out the report file, the explanation
// page, the verdict, and the designed decomposition as an input file; or an
// answer to grade against the input; or a seed to make an exercise from.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chase/chase.hpp"
#include "cli/data_input.hpp"
#include "cli/exercise_command.hpp"
#include "cli/explain_file.hpp"
#include "cli/explain_options.hpp"
#include "cli/grade_file.hpp"
#include "design/exercises.hpp"
#include "explain/explanation.hpp"
#include "i18n/translate.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "platform/text_file.hpp"
#include "render/exercise_writer.hpp"
#include "report/report_writer.hpp"

namespace lossless {
namespace {

constexpr std::size_t kMaxSteps = 200;

struct WebResult {
  bool lossless = false;
  std::string report;       // exactly the bytes lossless writes to its output file
  std::string explanation;  // one self-contained HTML page
  std::string design;       // the designed decomposition as an input file, or empty
};

// The page's choices: the reading (as typed, or as probably meant), a design,
// a closure.
struct WebChoices {
  bool lenient = true;
  NormalizationTarget normalize = NormalizationTarget::None;
  std::optional<std::string> closure;
};

// Every call into the core the page makes: the report exactly as lossless
// writes it for the reading chosen (for the meant one, the file it reads as
// lossless-explain --format input writes it), the explanation
// lossless-explain gives as an HTML page, with its warnings and design checks,
// and the design as lossless-explain --format input writes it.
// A CSV file dropped on the page: its table alone, its dependencies found, as
// lossless-explain --data explains it; an error is the page's whole text.
bool isCsvName(const std::string& fileName) {
  if (fileName.size() < 4) return false;
  std::string end = fileName.substr(fileName.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".csv";
}

WebResult checkTable(std::string_view bytes, const std::string& fileName,
                     const WebChoices& choices) {
  WebResult result;
  ExplainOptions options;
  options.format = ExplainFormat::kHtml;
  options.maxSteps = kMaxSteps;
  options.lenient = false;
  options.strict = true;
  options.normalize = choices.normalize;
  options.closure = choices.closure;
  DataInput input;
  try {
    input = dataInput(dataSourceOf(bytes, fileName, options), std::nullopt, fileName, options);
  } catch (const DataError& error) {
    std::string escaped;
    for (char c : std::string_view(error.what())) {
      escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '>' ? "&gt;" : std::string(1, c);
    }
    result.explanation = "<!DOCTYPE html>\n<html><body><p>" + escaped + "</p></body></html>\n";
    return result;
  }
  InputModel model = readInput(std::string(input.text));
  result.lossless = chase(model);
  encodeText(reportText(model, result.lossless), result.report);
  result.explanation = explainInput(input.text, fileName, options, nullptr, &input.report).output;
  if (choices.normalize != NormalizationTarget::None) {
    options.format = ExplainFormat::kInput;
    options.closure.reset();
    result.design = explainInput(input.text, fileName, options).output;
  }
  return result;
}

WebResult checkInput(std::string_view bytes, const std::string& fileName,
                     const WebChoices& choices) {
  if (isCsvName(fileName)) return checkTable(bytes, fileName, choices);
  WebResult result;
  {
    InputModel model = readInput(choices.lenient ? lenientText(bytes) : decodeText(bytes));
    result.lossless = chase(model);
    encodeText(reportText(model, result.lossless), result.report);
  }
  ExplainOptions options;
  options.format = ExplainFormat::kHtml;
  options.maxSteps = kMaxSteps;
  options.lenient = choices.lenient;
  options.normalize = choices.normalize;
  options.closure = choices.closure;
  result.explanation = explainInput(bytes, fileName, options).output;
  if (choices.normalize != NormalizationTarget::None) {
    options.format = ExplainFormat::kInput;
    options.closure.reset();
    result.design = explainInput(bytes, fileName, options).output;
  }
  return result;
}

WebResult lastResult;

// The texts of the last grade (one JSON line) or exercise (problem, then answer).
std::string lastText[2];

// The grade as lossless-explain --grade input.txt --format json --items=ITEMS --points=POINTS
// gives it (each scheme only when not empty), the scheme read by lossless-explain's own command
// line, so the page takes what it takes: false, with what is wrong in out, when it refuses it.
// The page's text only ever lands after "=", as the value.
bool gradeJsonOf(std::string_view problemBytes, std::string_view answerBytes,
                 std::string_view items, std::string_view points, std::string& out) {
  std::vector<std::string> arguments{"--grade", "input.txt", "--format", "json"};
  if (!items.empty()) arguments.push_back("--items=" + std::string(items));
  if (!points.empty()) arguments.push_back("--points=" + std::string(points));
  arguments.emplace_back("answer");
  ParsedCommandLine parsed =
      parseExplainOptions(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (!parsed.ok()) {
    out = parsed.error;
    return false;
  }
  // Read as lossless-explain --grade reads it by default: as probably meant.
  GradingProblem problem = readGradingProblem(problemBytes, parsed.options.lenient);
  out = gradeInput(problem, answerBytes, "answer", "input.txt", parsed.options).output;
  return true;
}

void makeExerciseTexts(std::uint64_t seed, const ExerciseStyle& style = {}) {
  Exercise exercise = makeExercise(seed, 1, ExerciseShape{}, style);
  lastText[0] = problemText(exercise.problem);
  lastText[1] = answerText(exerciseAnswer(exercise), exerciseComment(seed, 1));
}

}  // namespace
}  // namespace lossless

// What webCheck, webGrade and webGenerate answer.
enum WebStatus : int {
  kWebDone = 0,        // the result is ready
  kWebMemory = 1,      // the problem does not fit in the browser's memory
  kWebInternal = 2,    // the engine contradicted itself; never expected
  kWebRefused = 3,     // a grading scheme lossless-explain refuses; webText(0) says why
  kWebNoSuchKind = 4,  // webGenerateKind: kind is none of those it lists
};

// Runs work, turning running out of memory into kWebMemory.
template <typename Work>
static int guarded(Work work) {
  try {
    work();
    return kWebDone;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
    // A size beyond what a container can hold: memory by another name.
  }
  lossless::lastText[0].clear();
  lossless::lastText[1].clear();
  return kWebMemory;
}

extern "C" {

// The language of what the calls below write: Hungarian when hungarian is 1, else English.
EMSCRIPTEN_KEEPALIVE void webSetLanguage(int hungarian) {
  lossless::setLanguage(hungarian == 1 ? lossless::Language::kHungarian
                                       : lossless::Language::kEnglish);
}

// A buffer of size bytes for the worker to fill, or null when memory is short.
EMSCRIPTEN_KEEPALIVE char* webAllocate(std::size_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

EMSCRIPTEN_KEEPALIVE void webFree(char* buffer) { std::free(buffer); }

// Checks the input bytes (as on disk) named fileName, read as meant when
// lenient is 1 (byte for byte when 0), designed to target (0 none, 3 for 3NF, 4 for BCNF, 5 for
// 4NF), with the closure of the names in closure when hasClosure is 1; the result stays readable
// through the functions below until the next call or webRelease.
EMSCRIPTEN_KEEPALIVE int webCheck(const char* bytes, std::size_t size, const char* name,
                                  std::size_t nameSize, int lenient, int target,
                                  const char* closure, std::size_t closureSize, int hasClosure) {
  lossless::lastResult = {};
  try {
    lossless::WebChoices choices;
    choices.lenient = lenient == 1;
    choices.normalize = target == 3   ? lossless::NormalizationTarget::Third
                        : target == 4 ? lossless::NormalizationTarget::BoyceCodd
                        : target == 5 ? lossless::NormalizationTarget::Fourth
                                      : lossless::NormalizationTarget::None;
    if (hasClosure == 1) choices.closure = std::string(closure, closureSize);
    lossless::lastResult =
        lossless::checkInput(std::string_view(bytes, size), std::string(name, nameSize), choices);
    return kWebDone;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
    // A size beyond what a container can hold: memory by another name.
  } catch (const lossless::InternalError&) {
    return kWebInternal;
  }
  lossless::lastResult = {};
  return kWebMemory;
}

EMSCRIPTEN_KEEPALIVE int webLossless() { return lossless::lastResult.lossless ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* webReport() { return lossless::lastResult.report.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t webReportSize() { return lossless::lastResult.report.size(); }
EMSCRIPTEN_KEEPALIVE const char* webExplanation() {
  return lossless::lastResult.explanation.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t webExplanationSize() {
  return lossless::lastResult.explanation.size();
}
EMSCRIPTEN_KEEPALIVE const char* webDesign() { return lossless::lastResult.design.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t webDesignSize() { return lossless::lastResult.design.size(); }
EMSCRIPTEN_KEEPALIVE void webRelease() {
  lossless::lastResult = {};
  lossless::lastText[0].clear();
  lossless::lastText[1].clear();
}

// Grades the answer's bytes against the input's, with the items every answer must have and
// the points (as --items and --points take them; empty for none); the grade, one JSON line, is
// then webText(0), or what is wrong with the scheme when the answer is kWebRefused.
EMSCRIPTEN_KEEPALIVE int webGrade(const char* problem, std::size_t problemSize, const char* answer,
                                  std::size_t answerSize, const char* items, std::size_t itemsSize,
                                  const char* points, std::size_t pointsSize) {
  bool accepted = true;
  int status = guarded([&] {
    accepted = lossless::gradeJsonOf(
        std::string_view(problem, problemSize), std::string_view(answer, answerSize),
        std::string_view(items, itemsSize), std::string_view(points, pointsSize),
        lossless::lastText[0]);
  });
  return status == kWebDone && !accepted ? kWebRefused : status;
}

// Makes exercise 1 of the seed (seedHigh * 2^32 + seedLow), the one
// lossless-explain --generate 1 --seed S writes: webText(0) is the problem,
// webText(1) the answer.
EMSCRIPTEN_KEEPALIVE int webGenerate(unsigned seedLow, unsigned seedHigh) {
  return guarded([&] { lossless::makeExerciseTexts(std::uint64_t{seedHigh} << 32 | seedLow); });
}

// The same with the exercise's kind, kind the index of its name among all, keys, cover,
// lossless, 3nf, bcnf, 4nf (lossless-explain --kind), and its names words when words is 1,
// else letters (--names words): the exercise lossless-explain --generate 1 --seed S --kind K
// writes.
EMSCRIPTEN_KEEPALIVE int webGenerateKind(unsigned seedLow, unsigned seedHigh, int kind, int words) {
  if (kind < 0 || static_cast<std::size_t>(kind) >= lossless::kExerciseKindNames.size()) {
    return kWebNoSuchKind;
  }
  lossless::ExerciseStyle style;
  style.kind = static_cast<lossless::ExerciseKind>(kind);
  style.naming = words == 1 ? lossless::ExerciseNaming::Words : lossless::ExerciseNaming::Letters;
  return guarded(
      [&] { lossless::makeExerciseTexts(std::uint64_t{seedHigh} << 32 | seedLow, style); });
}

EMSCRIPTEN_KEEPALIVE const char* webText(int which) { return lossless::lastText[which & 1].data(); }
EMSCRIPTEN_KEEPALIVE std::size_t webTextSize(int which) {
  return lossless::lastText[which & 1].size();
}

}  // extern "C"
