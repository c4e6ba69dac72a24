// One input explained in memory: raw bytes, the strict and the lenient
// reading, the chase, and the output in the format asked for.
#include "explain/explain_file.hpp"

#include <utility>

#include "chase/chase.hpp"
#include "explain/column_order.hpp"
#include "explain/render.hpp"
#include "explain/slips.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "platform/text_file.hpp"

namespace lossless {

namespace {

struct Reading {
  InputModel model;  // the reading explained: strict, or lenient with --lenient
  ReadingNotes notes;
};

void release(std::string& text) { std::string().swap(text); }

// Both readings of the file. The other reading is only chased for its verdict,
// and not at all when its text is the same; each text is dropped as soon as it
// has been read, so a huge input is held about twice, not four times.
Reading readBoth(std::string_view bytes, std::string* owned, const ExplainOptions& options) {
  Reading reading;
  reading.notes.lenient = options.lenient;
  std::string lenient;
  {
    // One lenient reading gives both the warnings and the lenient text.
    LenientReading lenientReading = readLeniently(bytes);
    reading.notes.warnings = findSlips(lenientReading);
    lenient = lenientText(lenientReading);
  }
  std::string shown = displayText(decodeText(bytes));
  if (owned != nullptr) release(*owned);
  reading.notes.sameReading = lenient == shown;
  std::string& explained = options.lenient ? lenient : shown;
  std::string& other = options.lenient ? shown : lenient;
  if (reading.notes.sameReading) {
    release(other);
  } else {
    reading.notes.otherLossless = chase(readInput(std::move(other)));
  }
  reading.model = readInput(std::move(explained));
  return reading;
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file name in a tab-separated line: tabs, line ends and backslashes escaped.
std::string summaryField(std::string_view text) {
  std::string field;
  for (char c : text) {
    if (c == '\t') {
      field.append("\\t");
    } else if (c == '\n') {
      field.append("\\n");
    } else if (c == '\r') {
      field.append("\\r");
    } else if (c == '\\') {
      field.append("\\\\");
    } else {
      field.push_back(c);
    }
  }
  return field;
}

std::string_view verdictWord(bool lossless) { return lossless ? "lossless" : "lossy"; }

std::string summaryLine(const std::string& fileName, const FileExplanation& result) {
  std::string line = summaryField(fileName);
  line.append("\t").append(verdictWord(result.lossless));
  line.append("\t").append(verdictWord(result.lenientLossless));
  line.append("\t").append(std::to_string(result.warningCount));
  // Design checks: the preserving and normal-form columns are filled in here.
  line.append("\t-\t-\n");
  return line;
}

FileExplanation explainReading(Reading reading, const std::string& fileName,
                               const ExplainOptions& options) {
  if (options.sortColumns) reading.model = withColumnsByName(std::move(reading.model));
  const InputModel& model = reading.model;
  FileExplanation result;
  result.warningCount = reading.notes.warnings.size();
  RenderSettings settings{options.format == ExplainFormat::kJson ? fileName : baseName(fileName),
                          options.maxSteps, std::move(reading.notes)};
  // Design checks: the per-file pipeline runs the checks options.checks chooses
  // here, bounded by options.maxWork, and hands their results to the renderers.
  Explanation explanation;
  if (options.summary || options.format == ExplainFormat::kJson) {
    result.lossless = chase(model);
  } else {
    explanation = explainChase(model, options.maxSteps);
    result.lossless = explanation.lossless;
  }
  if (settings.reading.sameReading) settings.reading.otherLossless = result.lossless;
  result.lenientLossless = options.lenient ? result.lossless : settings.reading.otherLossless;
  if (options.summary) {
    result.output = summaryLine(fileName, result);
  } else if (options.format == ExplainFormat::kJson) {
    result.output = renderJson(model, result.lossless, settings);
  } else if (options.format == ExplainFormat::kHtml) {
    result.output = renderHtml(model, explanation, settings);
  } else {
    result.output = renderText(model, explanation, settings);
  }
  return result;
}

}  // namespace

FileExplanation explainInput(std::string_view fileBytes, const std::string& fileName,
                             const ExplainOptions& options) {
  return explainReading(readBoth(fileBytes, nullptr, options), fileName, options);
}

FileExplanation explainOwnedInput(std::string fileBytes, const std::string& fileName,
                                  const ExplainOptions& options) {
  return explainReading(readBoth(fileBytes, &fileBytes, options), fileName, options);
}

std::string_view summaryHeader() {
  return "file\tverdict\tlenient\twarnings\tpreserving\tnormal-form\n";
}

}  // namespace lossless
