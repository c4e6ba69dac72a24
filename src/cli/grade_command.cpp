// The grading run: the problem read once, each answer graded and written in turn.
#include "cli/grade_command.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "cli/explain_command.hpp"
#include "cli/file_io.hpp"
#include "cli/grade_file.hpp"
#include "explain/reading_notes.hpp"
#include "i18n/translate.hpp"
#include "platform/system.hpp"
#include "render/grade_writer.hpp"

namespace lossless {

namespace {

// The exit status: with --status the grade, otherwise whether every file was read.
int statusOf(const ExplainOptions& options, bool failed, bool allRight) {
  // A failure outranks the grade: with --status, one unreadable answer gives kWrongCall even when
  // the others are all right, and 1 is left to mean that everything was read but some item is
  // wrong.
  if (options.status) return failed ? kWrongCall : allRight ? kExplained : 1;
  return failed ? kNotExplained : kExplained;
}

}  // namespace

int runGrade(const ExplainOptions& options) {
  const std::string& problemPath = options.grade;
  GradingProblem problem;
  // The problem is read before anything goes to standard output, so a run that ends here leaves no
  // summary header behind.
  try {
    problem = readGradingProblem(readFileBytes(problemPath), options.lenient);
  } catch (const Unreadable& unreadable) {
    complain(translate("cannot open '{1}': {2}", {problemPath, unreadable.reason}));
    return statusOf(options, true, false);
  } catch (const std::bad_alloc&) {
    complain(translate("not enough memory for '{1}'", {problemPath}));
    return statusOf(options, true, false);
  } catch (const std::length_error&) {
    // Thrown when a string would have to exceed its maximum size, which for the user is the same
    // as running out of memory.
    complain(translate("not enough memory for '{1}'", {problemPath}));
    return statusOf(options, true, false);
  }
  // Answers graded against a problem that was not read as meant would mislead.
  for (const Warning& warning : problem.warnings) {
    complain(translate("warning: '{1}': {2}", {problemPath, warningSentence(warning)}));
  }
  if (options.summary) tell(stdout, gradeSummaryHeader(gradeScheme(options)));
  bool failed = false;
  bool allRight = true;
  bool first = true;
  for (const std::string& path : options.inputs) {
    std::string failure;
    // The try stands inside the loop so that an answer that cannot be read costs only its own
    // grade; the next ones are still graded.
    try {
      AnswerGrade grade = gradeInput(problem, readFileBytes(path), path, problemPath, options);
      // Text grades are parted by an empty line, while summary rows and JSON follow each other
      // directly. first is cleared only after a successful write, so an unreadable first answer
      // does not put an empty line at the top.
      bool separate = !first && !options.summary && options.format == ExplainFormat::kText;
      if (!writeStream(stdout, (separate ? "\n" : "") + grade.output)) {
        complain(translate("cannot write the grade of '{1}': {2}", {path, systemErrorText(errno)}));
        failed = true;
        // Skips the error row below, since it would go to the same stream that has just refused a
        // write.
        continue;
      }
      first = false;
      allRight = allRight && grade.allRight;
      continue;
    } catch (const Unreadable& unreadable) {
      complain(translate("cannot open '{1}': {2}", {path, unreadable.reason}));
      failure = unreadable.reason;
    } catch (const std::bad_alloc&) {
      complain(translate("not enough memory for '{1}'", {path}));
      failure = translate("not enough memory");
    } catch (const std::length_error&) {
      complain(translate("not enough memory for '{1}'", {path}));
      failure = translate("not enough memory");
    }
    // Only the catch branches arrive here, as both ways through the try block continue. allRight
    // can stay as it is because statusOf looks at failed first.
    failed = true;
    if (options.summary) {
      tell(stdout, summaryField(path) + "\terror\t" + summaryField(failure) + "\n");
    }
  }
  return statusOf(options, failed, allRight);
}

}  // namespace lossless
