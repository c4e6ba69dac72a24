// The command line of lossless-explain.
#include "cli/explain_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/exercise_command.hpp"
#include "cli/explain_file.hpp"
#include "cli/file_io.hpp"
#include "cli/grade_command.hpp"
#include "explain/explanation.hpp"
#include "i18n/language_choice.hpp"
#include "input/profile_reader.hpp"
#include "platform/system.hpp"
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
      break;
  }
  return ".txt";
}

// Where --output-dir puts the explanation of path: DIR/NAME.EXT, NAME being the file's name
// without its extension ("stdin" for standard input).
std::string outputPath(const std::string& path, const ExplainOptions& options) {
  std::string name = path == "-" ? "stdin" : path.substr(path.find_last_of("/\\") + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string dir = options.outputDir;
  if (dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  return dir + name + std::string(extensionOf(options.format));
}

// The explanation written where it goes; false, with the message given, when it could not be.
bool deliver(const std::string& path, const std::string& output, const ExplainOptions& options,
             std::set<std::string>& written) {
  if (options.outputDir.empty()) {
    if (writeStream(stdout, output)) return true;
    complain(translate("cannot write the explanation of '{1}': {2}", {path, std::strerror(errno)}));
    return false;
  }
  std::string target = outputPath(path, options);
  if (!written.insert(target).second) {
    complain(translate("cannot write the explanation of '{1}': '{2}' holds the explanation of an "
                       "earlier file of the same name",
                       {path, target}));
    return false;
  }
  if (path != "-" && sameFile(path, target)) {
    complain(translate("cannot write the explanation of '{1}': '{2}' is that file", {path, target}));
    return false;
  }
  std::string reason = writeFileBytes(target, output);
  if (reason.empty()) return true;
  complain(translate("cannot write '{1}': {2}", {target, reason}));
  return false;
}

FileOutcome explainOne(const std::string& path, const ExplainOptions& options,
                       const ProfiledDependencies* profiled, std::set<std::string>& written) {
  std::string failure;  // for the summary's row
  // JSON for standard output is written as it is made: a huge input's is never held whole.
  int writeError = 0;
  TextSink toStdout = [&](std::string_view piece) {
    if (writeError == 0 && !writeStream(stdout, piece)) writeError = errno == 0 ? EIO : errno;
  };
  const bool stream =
      options.outputDir.empty() && options.format == ExplainFormat::kJson && !options.summary;
  try {
    FileExplanation result = explainOwnedInput(readFileBytes(path), path, options, profiled,
                                               stream ? &toStdout : nullptr);
    if (!result.failure.empty()) {
      complain(translate("no input format for '{1}': {2}", {path, result.failure}));
      return FileOutcome::kFailed;
    }
    if (writeError != 0) {
      complain(translate("cannot write the explanation of '{1}': {2}",
                         {path, std::strerror(writeError)}));
      return FileOutcome::kFailed;
    }
    if (!result.streamed && !deliver(path, result.output, options, written)) {
      return FileOutcome::kFailed;
    }
    if (!result.decided) return FileOutcome::kUndecided;
    return result.lossless ? FileOutcome::kLossless : FileOutcome::kLossy;
  } catch (const Unreadable& unreadable) {
    complain(translate("cannot open '{1}': {2}", {path, unreadable.reason}));
    failure = unreadable.reason;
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

int explainAll(const ExplainOptions& options) {
  if (!options.outputDir.empty() && !makeDirectory(options.outputDir)) {
    complain(translate("cannot create '{1}': {2}", {options.outputDir, std::strerror(errno)}));
    return options.status ? kWrongCall : kNotExplained;
  }
  std::optional<ProfiledDependencies> profiled;
  if (!options.fds.empty()) {
    profiled = readFds(options.fds);
    if (!profiled) return options.status ? kWrongCall : kNotExplained;
  }
  if (options.summary) tell(stdout, summaryHeader(options.lenient));
  bool failed = false;
  bool undecided = false;
  bool lossy = false;
  std::set<std::string> written;
  for (const std::string& path : options.inputs) {
    FileOutcome outcome = explainOne(path, options, profiled ? &*profiled : nullptr, written);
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
