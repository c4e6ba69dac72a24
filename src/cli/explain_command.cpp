// The command line of lossless-explain.
#include "cli/explain_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/explain_file.hpp"
#include "explain/explanation.hpp"
#include "platform/system.hpp"
#include "platform/text_file.hpp"

namespace lossless {

namespace {

constexpr std::string_view kProgram = "lossless-explain: ";

void tell(std::FILE* stream, std::string_view text) { writeStream(stream, text); }

void complain(std::string_view what) {
  std::string line(kProgram);
  line.append(what).push_back('\n');
  tell(stderr, line);
}

// A file that cannot be read, with the system's reason.
struct Unreadable {
  std::string reason;
};

// Reads to the end; sizeHint, when known, saves growing the buffer, which
// would hold two copies of a huge file at once.
std::string readAll(std::FILE* file, std::int64_t sizeHint = -1) {
  std::string bytes;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  if (sizeHint > 0 && static_cast<std::uint64_t>(sizeHint) < bytes.max_size() - kChunk) {
    bytes.reserve(static_cast<std::size_t>(sizeHint) + kChunk);
  }
  for (;;) {
    std::size_t used = bytes.size();
    bytes.resize(used + kChunk);
    std::size_t got = std::fread(bytes.data() + used, 1, kChunk, file);
    bytes.resize(used + got);
    if (got < kChunk) break;
  }
  if (std::ferror(file)) throw Unreadable{std::strerror(errno)};
  return bytes;
}

// The raw bytes of a file, or of standard input for "-".
std::string readBytes(const std::string& path) {
  if (path == "-") return readAll(stdin);
  if (isDirectory(path)) throw Unreadable{std::strerror(EISDIR)};
  errno = 0;
  FileHandle file(openFile(path, "rb"));
  if (!file) throw Unreadable{std::strerror(errno != 0 ? errno : ENOENT)};
  return readAll(file.get(), fileSize(file.get()));
}

// What one file gave: its verdict, that it was not decided within the work bound, or that it
// was not explained.
enum class FileOutcome { kLossless, kLossy, kUndecided, kFailed };

FileOutcome explainOne(const std::string& path, const ExplainOptions& options) {
  std::string quoted = "'" + path + "'";
  try {
    FileExplanation result = explainOwnedInput(readBytes(path), path, options);
    if (!writeStream(stdout, result.output)) {
      complain("cannot write the explanation of " + quoted + ": " + std::strerror(errno));
      return FileOutcome::kFailed;
    }
    if (!result.decided) return FileOutcome::kUndecided;
    return result.lossless ? FileOutcome::kLossless : FileOutcome::kLossy;
  } catch (const Unreadable& unreadable) {
    complain("cannot open " + quoted + ": " + unreadable.reason);
  } catch (const std::bad_alloc&) {
    complain("not enough memory for " + quoted);
  } catch (const std::length_error&) {
    complain("not enough memory for " + quoted);
  } catch (const InternalError& error) {
    complain("internal error on " + quoted + ": " + error.what());
  }
  return FileOutcome::kFailed;
}

}  // namespace

int runExplain(int argumentCount, const char* const* arguments) {
  std::vector<std::string_view> list(arguments + 1, arguments + argumentCount);
  ParsedCommandLine parsed = parseExplainOptions(list);
  if (!parsed.ok()) {
    complain(parsed.error);
    tell(stderr, "Try 'lossless-explain --help'.\n");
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
  if (options.summary) tell(stdout, summaryHeader());
  bool failed = false;
  bool undecided = false;
  bool lossy = false;
  for (const std::string& path : options.inputs) {
    FileOutcome outcome = explainOne(path, options);
    failed = failed || outcome == FileOutcome::kFailed;
    undecided = undecided || outcome == FileOutcome::kUndecided;
    lossy = lossy || outcome == FileOutcome::kLossy;
  }
  // A verdict not decided is neither lossless nor lossy: like a file not explained.
  if (options.status) return failed || undecided ? kWrongCall : lossy ? 1 : kExplained;
  return failed ? kNotExplained : kExplained;
}

}  // namespace lossless
