// Design checks fuzz target: inputs of a few names against brute force, at the default budget
// and under a budget of 1 to 20 units (every answer right or marked as cut short); larger ones
// under a small budget. Each check alone answers what all of them together answer, and
// lossless-explain's JSON marks what is cut short. Multivalued dependencies read leniently are
// chased and split into 4NF against brute force. One input in sixteen also picks a generation
// shape. Every run is bounded, so an input that takes long is a finding through libFuzzer's
// -timeout.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"
#include "cli/explain_file.hpp"
#include "design/brute_force_compare.hpp"
#include "design/brute_force_multivalued.hpp"
#include "design/design_report.hpp"
#include "design/exercises.hpp"
#include "design/fourth_normal_form_decomposition.hpp"
#include "fuzz_check.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "platform/text_file.hpp"
#include "render/exercise_writer.hpp"
#include "slips/problem_reading.hpp"

namespace lossless {
namespace {

using fuzz::check;

// Larger inputs teach little more.
constexpr std::size_t kMaxInput = 2048;
// Inputs of at most this many names are compared with brute force.
constexpr std::size_t kBruteForceNames = 7;
// The budget of larger inputs: enough to decide most, small enough to take milliseconds.
constexpr std::uint64_t kSmallBudget = 200000;

void checkError(const std::string& error) { check(error.empty(), error.c_str()); }

// Each check alone, under the same budget, answers what they all answered together.
void checkAlone(const InputModel& model, bool verdict, const DesignReport& all,
                std::uint64_t budget) {
  for (unsigned c : {kCheckPreservation, kCheckKeys, kCheckForms, kCheckCover, kCheckRepair}) {
    checkError(brute::sameAnswers(all, analyzeDesign(model, verdict, {c, budget})));
  }
}

// The JSON of the design checks: a cut-short answer is marked, never shown as complete.
void checkJson(std::string_view bytes, std::uint64_t budget) {
  ExplainOptions options;
  options.format = ExplainFormat::kJson;
  options.maxWork = budget;
  // The checks above ran on the strict reading; the JSON must be of the same problem.
  options.lenient = false;
  options.strict = true;
  nlohmann::json object =
      nlohmann::json::parse(explainInput(bytes, "fuzz", options).output, nullptr, false);
  check(!object.is_discarded(), "the JSON does not parse");
  const bool decided = !object["preserving"].is_null();
  check(object["notPreserved"].is_null() != decided, "notPreserved without preserving");
  check(object["notPreservedComplete"].is_null() != decided,
        "notPreservedComplete without preserving");
  check(!decided || object["preserving"] == false || object["notPreserved"].empty(),
        "lost dependencies listed for a preserving design");
  // With multivalued dependencies (read so by default) whose functional consequences were not
  // all found within the bound, no check decided anything: the keys are null with the cover.
  const bool functionalUndecided = !object["multivaluedDependencies"].empty() &&
                                   object["minimalCover"].is_null() && object["keys"].is_null();
  check(functionalUndecided || object["keysComplete"].is_boolean(), "keysComplete missing");
  check(functionalUndecided || object["keysComplete"] == false || !object["keys"].empty(),
        "complete without a key");
  check(object["outOfMemory"].empty(), "a check ran out of memory");
  // The repair's own preservation test is the preservation check's, share for share.
  check(object["repair"]["addForPreservation"].is_null() == !decided,
        "the repair and the preservation check disagree on what was decided");
}

void checkDesign(std::string_view bytes) {
  std::string decoded = decodeText(bytes);
  fuzz::currentInput = decoded;
  InputModel model = readInput(decoded);
  const bool verdict = chase(model);
  if (model.names.size() <= kBruteForceNames) {
    checkError(brute::compare(model, analyzeDesign(model, verdict, {})));
    // One small budget per input, picked by its bytes: the sweep over 1 to 20 across runs.
    std::uint64_t budget = 1 + std::hash<std::string_view>{}(bytes) % 20;
    DesignReport small = analyzeDesign(model, verdict, {kAllChecks, budget});
    checkError(brute::compareMarked(model, small));
    checkAlone(model, verdict, small, budget);
    checkJson(bytes, budget);
  } else {
    DesignReport report = analyzeDesign(model, verdict, {kAllChecks, kSmallBudget});
    checkAlone(model, verdict, report, kSmallBudget);
    checkJson(bytes, kSmallBudget);
  }
}

// How the lenient text of raw bytes is read: with "->>" as a multivalued arrow when the lenient
// reading found one.
ArrowReading lenientArrows(std::string_view bytes) {
  return readLeniently(bytes).hasMultivalued() ? ArrowReading::kMultivalued
                                               : ArrowReading::kFunctional;
}

// Multivalued dependency lines in both readings: lossless reads each "->>" of the lenient text
// as "->" and a name starting with ">", the lenient reading as a multivalued dependency; on a
// few names, the chase with them agrees with the textbook chase on sets of rows, and the 4NF
// decomposition is lossless, in 4NF and without a schema held by another.
void checkMultivalued(std::string_view bytes) {
  fuzz::currentInput = bytes;
  const std::string text = lenientText(bytes);
  InputModel model = readInput(text, lenientArrows(bytes));
  InputModel strict = readInput(text);
  check(strict.multivalued.empty() &&
            strict.dependencies.size() == model.dependencies.size() + model.multivalued.size(),
        "the strict reading of the lenient text lost a dependency line");
  // The textbook chase on sets of rows multiplies rows: only a few names and rows.
  constexpr std::size_t kMultivaluedNames = 5;
  constexpr std::uint32_t kMultivaluedRows = 3;
  if (model.multivalued.empty() || model.names.size() > kMultivaluedNames ||
      model.rowCount > kMultivaluedRows) {
    return;
  }
  brute::MixedProblem p = brute::mixedFromModel(model);
  std::optional<bool> verdict = multivaluedChase(model, 1'000'000);
  check(verdict.has_value(),
        "the chase with multivalued dependencies hit its bound on a few names");
  check(*verdict == brute::losslessMixed(p, p.schemas),
        "the chase with multivalued dependencies and the textbook chase disagree");
  std::string error = brute::compareFourthDecomposition(
      p, fourthNormalFormDecomposition(designProblem(model), 1'000'000));
  check(error.empty(), error.c_str());
}

// Generation shapes, kinds and names from the first bytes: a shape --generate accepts gives an
// exercise of that shape whose own answer, written and read back as the grader reads it by
// default, grades all right; of the kinds that ask about the decomposition, not trivial. An
// exercise can take a tenth of a second, so only one input in sixteen makes one.
void checkGeneration(std::string_view bytes) {
  if (bytes.size() < 4 || std::hash<std::string_view>{}(bytes) % 16 != 0) return;
  auto byte = [&](std::size_t i) { return unsigned{static_cast<unsigned char>(bytes[i])}; };
  // A zero part stands for the default range.
  // Up to 8 names: beyond, one exercise's design checks take seconds under the sanitizers
  // (the test of every shape covers the larger ones).
  const ExerciseShape shape{byte(0) % 7 == 0 ? 0 : kMinExerciseNames - 1 + byte(0) % 7,
                            byte(1) % 8 == 0 ? 0 : kMinExerciseSchemas - 1 + byte(1) % 8,
                            byte(2) % 17};
  if (!exerciseShapeFits(shape)) return;
  ExerciseStyle style;
  style.kind = static_cast<ExerciseKind>(byte(3) / 16 % kExerciseKindNames.size());
  style.naming = byte(2) / 17 % 2 == 0 ? ExerciseNaming::Letters : ExerciseNaming::Words;
  Exercise exercise =
      makeExercise(std::hash<std::string_view>{}(bytes), 1 + byte(3) % 16, shape, style);
  const std::string problemFile = problemText(exercise.problem);
  fuzz::currentInput = problemFile;
  if (style.kind == ExerciseKind::All || style.kind == ExerciseKind::Lossless) {
    check(exercise.sensible, "an accepted shape gave a trivial exercise");
  }
  InputModel problem = readProblem(problemFile, ProblemReading::kMeant).model;
  check(problemText(problem) == problemFile, "an exercise does not read back the same");
  check((shape.names == 0 || problem.columnCount == shape.names) &&
            (shape.schemas == 0 || problem.schemas.size() == shape.schemas) &&
            (shape.dependencies == 0 ||
             problem.dependencies.size() + problem.multivalued.size() == shape.dependencies),
        "the exercise is not of the accepted shape");
  GradeResult grade =
      gradeAnswer(problem, readAnswer(answerText(exerciseAnswer(exercise), "")), {});
  check(grade.correct == grade.items.size() && grade.correct == exerciseItems(style.kind).size(),
        "an exercise's own answer does not grade all right");
}

}  // namespace
}  // namespace lossless

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > lossless::kMaxInput) return 0;
  lossless::checkDesign(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkMultivalued(std::string_view(reinterpret_cast<const char*>(data), size));
  lossless::checkGeneration(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
