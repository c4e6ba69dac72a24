// The command line of lossless-explain.
#include "cli/explain_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/data_input.hpp"
#include "cli/exercise_command.hpp"
#include "cli/explain_file.hpp"
#include "cli/file_io.hpp"
#include "cli/grade_command.hpp"
#include "cli/output_names.hpp"
#include "cli/sql_format.hpp"
#include "explain/explanation.hpp"
#include "i18n/language_choice.hpp"
#include "i18n/translate.hpp"
#include "input/profile_reader.hpp"
#include "platform/system.hpp"
#include "sql/ddl_reader.hpp"
#include "render/grade_writer.hpp"

namespace lossless {

namespace {

// What one file gave: its verdict, that it was not decided within the work bound, or that it
// was not explained.
enum class FileOutcome { kLossless, kLossy, kUndecided, kFailed };

std::string_view extensionOf(ExplainFormat format) {
  switch (format) {
    case ExplainFormat::kHtml:
      return ".html";
    case ExplainFormat::kJson:
      return ".json";
    case ExplainFormat::kLatex:
      return ".tex";
    case ExplainFormat::kText:
    case ExplainFormat::kInput:  // refused with --output-dir
    case ExplainFormat::kSql:
      break;
  }
  return ".txt";
}

// The explanation written where it goes (target, with --output-dir); false, with the message
// given, when it could not be.
bool deliver(const std::string& path, const std::string& output, const std::string& target) {
  if (target.empty()) {
    if (writeStream(stdout, output)) return true;
    complain(translate("cannot write the explanation of '{1}': {2}", {path, systemErrorText(errno)}));
    return false;
  }
  std::string reason = writeFileBytes(target, output);
  if (reason.empty()) return true;
  complain(translate("cannot write '{1}': {2}", {target, reason}));
  return false;
}

// path is the input file; with data and no input file, the table itself (tableAlone).
FileOutcome explainOne(const std::string& path, const std::string& target,
                       const ExplainOptions& options, const ProfiledDependencies* profiled,
                       const DataSource* data = nullptr, bool tableAlone = false) {
  std::string failure;  // for the summary's row
  // JSON for standard output is written as it is made: a huge input's is never held whole.
  int writeError = 0;
  TextSink toStdout = [&](std::string_view piece) {
    if (writeError == 0 && !writeStream(stdout, piece)) writeError = errno == 0 ? EIO : errno;
  };
  const bool stream =
      options.outputDir.empty() && options.format == ExplainFormat::kJson && !options.summary;
  try {
    std::string bytes = tableAlone ? std::string() : readFileBytes(path);
    std::optional<DataInput> withData;
    if (data != nullptr) {
      withData = dataInput(
          *data, tableAlone ? std::nullopt : std::optional<std::string_view>(bytes), path, options);
      bytes = std::move(withData->text);
    }
    // SQL's tables keep the names of --schema's tables, or the file's labels of its schemas.
    std::optional<ExplainOptions> named;
    if (!options.schema.empty()) {
      std::vector<DdlTable> tables = readDdl(bytes, options.dialect);
      bytes = ddlInputText(tables);
      if (options.tableNames.empty() && options.format == ExplainFormat::kSql) {
        named = options;
        for (const DdlTable& table : tables) named->tableNames.push_back(table.name);
      }
    } else if (options.format == ExplainFormat::kSql && options.tableNames.empty() &&
               options.lenient) {
      named = options;
      named->schemaLabels = schemaLabels(bytes);
    }
    const ExplainOptions& used = named ? *named : options;
    FileExplanation result =
        explainOwnedInput(std::move(bytes), path, used, profiled, stream ? &toStdout : nullptr,
                          withData ? &withData->report : nullptr);
    if (!result.failure.empty()) {
      complain(options.format == ExplainFormat::kSql
                   ? translate("no SQL for '{1}': {2}", {path, result.failure})
                   : translate("no input format for '{1}': {2}", {path, result.failure}));
      return FileOutcome::kFailed;
    }
    if (writeError != 0) {
      complain(translate("cannot write the explanation of '{1}': {2}",
                         {path, systemErrorText(writeError)}));
      return FileOutcome::kFailed;
    }
    if (!result.streamed && !deliver(path, result.output, target)) {
      return FileOutcome::kFailed;
    }
    if (!result.decided) return FileOutcome::kUndecided;
    return result.lossless ? FileOutcome::kLossless : FileOutcome::kLossy;
  } catch (const Unreadable& unreadable) {
    complain(translate("cannot open '{1}': {2}", {path, unreadable.reason}));
    failure = unreadable.reason;
  } catch (const DataError& error) {
    complain(error.what());
    failure = error.what();
  } catch (const DdlError& error) {
    complain(error.line == 0
                 ? translate("{1} (--schema): {2}", {path, error.what()})
                 : translate("{1}, line {2} (--schema): {3}",
                             {path, std::to_string(error.line), error.what()}));
    failure = error.what();
  } catch (const std::bad_alloc&) {
    complain(translate("not enough memory for '{1}'", {path}));
    failure = translate("not enough memory");
  } catch (const std::length_error&) {
    complain(translate("not enough memory for '{1}'", {path}));
    failure = translate("not enough memory");
  } catch (const InternalError& error) {
    complain(translate("internal error on '{1}': {2}", {path, error.what()}));
    failure = translate("internal error: {1}", {error.what()});
  }
  // The summary keeps a row for every file, so that its rows match the files.
  if (options.summary) {
    tell(stdout, summaryField(path) + "\terror\t" + summaryField(failure) + "\n");
  }
  return FileOutcome::kFailed;
}

// The dependencies of --fds, or nothing after saying why they cannot be read.
std::optional<ProfiledDependencies> readFds(const std::string& path) {
  try {
    return readOwnedProfile(readFileBytes(path));
  } catch (const Unreadable& unreadable) {
    complain(translate("cannot open '{1}' (--fds): {2}", {path, unreadable.reason}));
  } catch (const ProfileError& error) {
    complain(translate("{1}, line {2} (--fds): {3}", {path, std::to_string(error.line), error.what()}));
  } catch (const std::bad_alloc&) {
    complain(translate("not enough memory for '{1}' (--fds)", {path}));
  } catch (const std::length_error&) {
    complain(translate("not enough memory for '{1}' (--fds)", {path}));
  }
  return std::nullopt;
}

// The table of --data with its dependencies, written to --fds-out when asked; or nothing after
// saying why it cannot be read.
std::optional<DataSource> readData(const ExplainOptions& options) {
  try {
    DataSource source = loadData(options);
    if (!options.fdsOut.empty()) {
      std::string reason = writeFileBytes(options.fdsOut, foundInputFile(source));
      if (!reason.empty()) {
        complain(translate("cannot write '{1}': {2}", {options.fdsOut, reason}));
        return std::nullopt;
      }
    }
    return source;
  } catch (const Unreadable& unreadable) {
    complain(translate("cannot open '{1}' (--data): {2}", {options.data, unreadable.reason}));
  } catch (const DataError& error) {
    complain(error.what());
  } catch (const std::bad_alloc&) {
    complain(translate("not enough memory for '{1}'", {options.data}));
  } catch (const std::length_error&) {
    complain(translate("not enough memory for '{1}'", {options.data}));
  }
  return std::nullopt;
}

int explainAll(const ExplainOptions& options) {
  if (!options.data.empty() && (options.lenient || !options.strict)) {
    // Beside a table the input is read byte for byte: its names must be the columns exactly.
    ExplainOptions strict = options;
    strict.lenient = false;
    strict.strict = true;
    return explainAll(strict);
  }
  if (!options.schema.empty() && options.inputs.empty()) {
    // The SQL of --schema is the one FILE.
    ExplainOptions withFile = options;
    withFile.inputs = {options.schema};
    return explainAll(withFile);
  }
  // The table alone is explained as one input, named after its file.
  std::vector<std::string> explained = options.inputs;
  if (explained.empty() && !options.data.empty()) explained.push_back(options.data);
  std::vector<std::string> targets(explained.size());
  if (!options.outputDir.empty()) {
    // Every name checked before anything is written: nothing of the run's is ever written over.
    std::vector<std::string> alsoRead;
    if (!options.fds.empty()) alsoRead.push_back(options.fds);
    if (!options.data.empty() && !options.inputs.empty()) alsoRead.push_back(options.data);
    OutputPlan plan = planOutputs(explained, alsoRead, options.outputDir,
                                  extensionOf(options.format), systemFileLookup());
    if (!plan.problems.empty()) {
      for (const std::string& problem : plan.problems) complain(problem);
      complain(translate("nothing written"));
      return options.status ? kWrongCall : kNotExplained;
    }
    targets = std::move(plan.targets);
  }
  if (!options.outputDir.empty() && !makeDirectory(options.outputDir)) {
    complain(translate("cannot create '{1}': {2}", {options.outputDir, systemErrorText(errno)}));
    return options.status ? kWrongCall : kNotExplained;
  }
  std::optional<ProfiledDependencies> profiled;
  if (!options.fds.empty()) {
    profiled = readFds(options.fds);
    if (!profiled) return options.status ? kWrongCall : kNotExplained;
  }
  std::optional<DataSource> data;
  if (!options.data.empty()) {
    data = readData(options);
    if (!data) return options.status ? kWrongCall : kNotExplained;
  }
  if (options.summary) tell(stdout, summaryHeader(options.lenient, data.has_value()));
  if (data && options.inputs.empty()) {
    // The table alone: its columns are the one schema.
    FileOutcome outcome = explainOne(options.data, targets.empty() ? "" : targets[0], options,
                                     profiled ? &*profiled : nullptr, &*data, true);
    if (options.status) {
      return outcome == FileOutcome::kFailed || outcome == FileOutcome::kUndecided ? kWrongCall
             : outcome == FileOutcome::kLossy                                      ? 1
                                                                                   : kExplained;
    }
    return outcome == FileOutcome::kFailed ? kNotExplained : kExplained;
  }
  bool failed = false;
  bool undecided = false;
  bool lossy = false;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    FileOutcome outcome = explainOne(options.inputs[i], targets[i], options,
                                     profiled ? &*profiled : nullptr, data ? &*data : nullptr);
    failed = failed || outcome == FileOutcome::kFailed;
    undecided = undecided || outcome == FileOutcome::kUndecided;
    lossy = lossy || outcome == FileOutcome::kLossy;
  }
  // A verdict not decided is neither lossless nor lossy: like a file not explained.
  if (options.status) return failed || undecided ? kWrongCall : lossy ? 1 : kExplained;
  return failed ? kNotExplained : kExplained;
}

}  // namespace

int runExplain(int argumentCount, const char* const* arguments) {
  std::vector<std::string_view> list(arguments + 1, arguments + argumentCount);
  LanguageSources sources = environmentLanguageSources();
  sources.option = languageOption(list);
  setLanguage(chooseLanguage(sources));
  ParsedCommandLine parsed = parseExplainOptions(list);
  if (!parsed.ok()) {
    complain(parsed.error);
    tell(stderr, translate("Try 'lossless-explain --help'.\n"));
    return kWrongCall;
  }
  const ExplainOptions& options = parsed.options;
  if (options.help) {
    tell(stdout, explainUsage());
    return kExplained;
  }
  if (options.version) {
    tell(stdout, std::string("lossless-explain ") + LOSSLESS_VERSION + "\n");
    return kExplained;
  }
  if (options.generate != 0) return runGenerate(options);
  if (!options.grade.empty()) return runGrade(options);
  return explainAll(options);
}

}  // namespace lossless
