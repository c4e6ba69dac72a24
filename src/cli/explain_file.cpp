// One input explained in memory: raw bytes, the strict and the lenient
// reading, the chase, and the output in the format asked for.
#include "cli/explain_file.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "chase/multivalued_chase.hpp"
#include "cli/sql_format.hpp"
#include "explain/column_order.hpp"
#include "i18n/translate.hpp"
#include "input/encoding.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_reader.hpp"
#include "platform/concurrent.hpp"
#include "platform/text_file.hpp"
#include "render/handout_latex.hpp"
#include "render/grade_writer.hpp"
#include "render/render.hpp"
#include "slips/content_warnings.hpp"
#include "slips/plain_file.hpp"
#include "slips/profiled_names.hpp"
#include "slips/slips.hpp"

namespace lossless {

namespace {

struct Reading {
  InputModel model;  // the reading explained: strict, or lenient with --lenient
  ReadingNotes notes;
  std::vector<std::string> wholeOrder;  // the meant reading's whole relation, as line 1 gave it
};

void release(std::string& text) { std::string().swap(text); }

// The chase's verdict, with its narration when one is shown.
struct ChaseOutcome {
  Explanation explanation;
  std::optional<bool> verdict;  // nothing: not decided within the work bound
};

// Tableaux of up to this many cells (16 MiB of them) are chased beside the design checks.
constexpr std::uint64_t kBesideCells = std::uint64_t{1} << 22;

// The bound of the design checks, and of a chase with multivalued dependencies.
std::uint64_t workBound(const ExplainOptions& options) {
  return options.maxWork == 0 ? kDefaultMaxWork : options.maxWork;
}

// The warnings that depend on the reading explained, and the note on the profiled dependencies.
void noteModel(Reading& reading, const ExplainOptions& options,
               const ProfiledDependencies* profiled) {
  std::vector<Warning> content = contentWarnings(reading.model);
  reading.notes.warnings.insert(reading.notes.warnings.begin(), content.begin(), content.end());
  if (profiled != nullptr) {
    std::vector<Warning> names = profiledNameWarnings(*profiled, reading.model, options.fds);
    reading.notes.warnings.insert(reading.notes.warnings.end(), names.begin(), names.end());
    reading.notes.profiled =
        ProfiledNote{options.fds, std::string(profileFormatName(profiled->format)),
                     std::string(profileFormatWords(profiled->format)), profiled->count,
                     reading.model.dependencies.size() - profiled->count};
  }
}

// A profiled "X->>Y" is a multivalued dependency to the lenient reading too (no profiled name
// starts with ">", so "->>" is always such an arrow there).
bool profiledMultivalued(const ProfiledDependencies* profiled) {
  return profiled != nullptr && profiled->lines.find("->>") != std::string::npos;
}

// Both readings of the file. The other reading is only chased for its verdict,
// and not at all when its text is the same; each text is dropped as soon as it
// has been read, so a huge input is held about twice, not four times.
// releaseBytes is called once the bytes are no longer needed.
template <class Release>
Reading readBothFully(std::string_view bytes, Release releaseBytes, const ExplainOptions& options,
                      const ProfiledDependencies* profiled) {
  Reading reading;
  reading.notes.lenient = options.lenient;
  std::string lenient;
  // The lenient text holds "->>" for multivalued dependencies, which only it reads as such.
  ArrowReading lenientArrows = ArrowReading::kFunctional;
  {
    // One lenient reading gives both the warnings and the lenient text.
    LenientReading lenientReading = readLeniently(bytes);
    reading.notes.warnings = findSlips(lenientReading);
    if (options.lenient) reading.notes.warnings = oneWarningPerLine(std::move(reading.notes.warnings));
    lenient = lenientText(lenientReading);
    if (lenientReading.hasMultivalued()) lenientArrows = ArrowReading::kMultivalued;
    if (options.lenient && lenientReading.wholeRelation != std::string_view::npos) {
      const LineLayout& line = lenientReading.lines[lenientReading.wholeRelation];
      for (std::string_view name : lenientReading.lists.list(line.firstList)) {
        reading.wholeOrder.emplace_back(name);
      }
    }
  }
  // displayText leaves valid UTF-8 as it is: no copy then.
  std::string shown = decodeText(bytes);
  if (!isValidUtf8(shown)) shown = displayText(shown);
  releaseBytes();
  if (profiled != nullptr) {
    // Both readings get the same dependencies, names exactly as profiled.
    shown = withProfiledDependencies(shown, *profiled);
    lenient = withProfiledDependencies(lenient, *profiled);
    if (profiledMultivalued(profiled)) lenientArrows = ArrowReading::kMultivalued;
  }
  reading.notes.sameReading = lenient == shown && lenientArrows == ArrowReading::kFunctional;
  std::string& explained = options.lenient ? lenient : shown;
  std::string& other = options.lenient ? shown : lenient;
  ArrowReading explainedArrows = options.lenient ? lenientArrows : ArrowReading::kFunctional;
  ArrowReading otherArrows = options.lenient ? ArrowReading::kFunctional : lenientArrows;
  if (reading.notes.sameReading) {
    release(other);
  } else {
    std::optional<bool> verdict =
        decideChase(readInput(std::move(other), otherArrows), workBound(options));
    reading.notes.otherDecided = verdict.has_value();
    reading.notes.otherLossless = verdict.value_or(false);
  }
  reading.model = readInput(std::move(explained), explainedArrows);
  noteModel(reading, options, profiled);
  return reading;
}

// Both readings, read once when the lenient reading would leave the file as it is (the common
// case of a large clean file): then there is no slip, the lenient text is the strict text, and
// the one strict reading serves both. Otherwise, or when that cannot be told, both are made.
Reading readBoth(std::string_view bytes, std::string* owned, const ExplainOptions& options,
                 const ProfiledDependencies* profiled) {
  auto releaseOwned = [&owned] {
    if (owned != nullptr) release(*owned);
  };
  std::string decoded;
  if (!hasPlainLayout(bytes)) {
    std::optional<std::string> text = plainTextOfCrLf(bytes);
    if (!text) return readBothFully(bytes, releaseOwned, options, profiled);
    // Both readings are those of the text, which stands for the bytes from here on.
    releaseOwned();
    decoded = std::move(*text);
    bytes = decoded;
    owned = &decoded;
  }
  // Text-mode decoding and displayText give such bytes back as they are. The profiled
  // dependencies are added to a copy, so that the bytes stay for the full reading.
  std::string text;
  if (profiled != nullptr) {
    text = withProfiledDependencies(bytes, *profiled);
  } else {
    text = owned != nullptr ? std::move(*owned) : std::string(bytes);
  }
  Reading reading;
  reading.notes.lenient = options.lenient;
  reading.model = readInput(std::move(text));
  if (!leftAsRead(reading.model)) {
    if (profiled != nullptr) {
      reading.model = InputModel();
      return readBothFully(bytes, releaseOwned, options, profiled);
    }
    // The model's text is the bytes.
    std::unique_ptr<const std::string> kept = std::move(reading.model.text);
    reading.model = InputModel();
    return readBothFully(
        *kept, [&kept] { kept.reset(); }, options, profiled);
  }
  releaseOwned();
  reading.notes.sameReading = !profiledMultivalued(profiled);
  if (!reading.notes.sameReading) {
    // The readings differ only in the profiled "->>", which the lenient one reads as such.
    InputModel other = readInput(std::string(*reading.model.text), ArrowReading::kMultivalued);
    if (options.lenient) std::swap(reading.model, other);
    std::optional<bool> verdict = decideChase(other, workBound(options));
    reading.notes.otherDecided = verdict.has_value();
    reading.notes.otherLossless = verdict.value_or(false);
  }
  noteModel(reading, options, profiled);
  return reading;
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string_view verdictWord(bool lossless, bool decided) {
  if (!decided) return "undecided";
  return lossless ? "lossless" : "lossy";
}

// yes, no, undecided, or - when the check did not run.
std::string_view preservingField(const DesignReport& design) {
  if (design.outOfMemory & kCheckPreservation) return "undecided";
  if (!design.preservation) return "-";
  if (!design.preservation->preserving) return "undecided";
  return *design.preservation->preserving ? "yes" : "no";
}

// The lowest normal form over the schemas; undecided when a schema's is not
// known, - when the check did not run or there is no schema.
std::string_view lowestFormField(const DesignReport& design) {
  if (design.outOfMemory & kCheckForms) return "undecided";
  if (!design.forms || design.forms->empty()) return "-";
  NormalForm lowest = NormalForm::Fourth;
  for (const SchemaForm& form : *design.forms) {
    if (!form.decided) return "undecided";
    lowest = std::min(lowest, form.form);
  }
  switch (lowest) {
    case NormalForm::First:
      return "1NF";
    case NormalForm::Second:
      return "2NF";
    case NormalForm::Third:
      return "3NF";
    case NormalForm::BoyceCodd:
      break;
    case NormalForm::Fourth:
      return "4NF";
  }
  return "BCNF";
}

// The spurious rows of the join on the rows; undecided when its bound was hit, - without a
// decomposition tested.
std::string spuriousField(const DataReport& data) {
  if (!data.join) return "-";
  if (!data.join->decided) return "undecided";
  return std::to_string(data.join->spuriousRows);
}

std::string summaryLine(const std::string& fileName, const FileExplanation& result,
                        const DesignReport& design) {
  std::string line = summaryField(fileName);
  line.append("\t").append(verdictWord(result.strictLossless, result.strictDecided));
  line.append("\t").append(verdictWord(result.lenientLossless, result.lenientDecided));
  line.append("\t").append(std::to_string(result.warningCount));
  line.append("\t").append(preservingField(design));
  line.append("\t").append(lowestFormField(design)).push_back('\n');
  return line;
}

// The input format: the reading itself, or the designed decomposition, which must be decided.
FileExplanation inputFormat(const InputModel& model, const ExplainOptions& options) {
  FileExplanation result;
  if (options.normalize == NormalizationTarget::None) {
    result.output = renderInput(model);
    return result;
  }
  DesignRequests requests{options.normalize, std::nullopt};
  DesignReport design = analyzeDesign(model, false, DesignOptions{0, options.maxWork}, requests);
  if (design.normalization->decided) {
    result.output = renderDesignInput(model, *design.normalization);
  } else {
    result.failure =
        translate("the design was not decided within the work bound (--max-work raises it)");
  }
  return result;
}

FileExplanation explainReading(Reading reading, const std::string& fileName,
                               const ExplainOptions& options, const TextSink* stream,
                               const DataReport* data) {
  if (options.sortColumns) {
    reading.model = withColumnsByName(std::move(reading.model));
  } else if (options.lenient && data == nullptr) {
    // A table's report names its columns as the data gives them: they keep their order.
    reading.model = withMeantColumns(std::move(reading.model), reading.wholeOrder);
  }
  const InputModel& model = reading.model;
  if (options.problemOnly) {
    FileExplanation result;
    result.output = problemSheetLatex(model, fileName);
    std::optional<bool> verdict = decideChase(model, workBound(options));
    result.lossless = result.lenientLossless = verdict.value_or(false);
    result.decided = verdict.has_value();
    result.warningCount = reading.notes.warnings.size();
    return result;
  }
  if ((options.format == ExplainFormat::kInput || options.format == ExplainFormat::kSql) &&
      !options.summary) {
    FileExplanation result;
    if (options.format == ExplainFormat::kInput) {
      result = inputFormat(model, options);
    } else {
      SqlOutput sql = sqlFormat(model, options, data);
      result.output = std::move(sql.script);
      result.failure = std::move(sql.failure);
    }
    std::optional<bool> verdict = decideChase(model, workBound(options));
    result.lossless = verdict.value_or(false);
    result.decided = verdict.has_value();
    result.lenientLossless = options.lenient || reading.notes.sameReading
                                 ? result.lossless
                                 : reading.notes.otherLossless;
    result.warningCount = reading.notes.warnings.size();
    return result;
  }
  FileExplanation result;
  result.warningCount = reading.notes.warnings.size();
  RenderSettings settings{options.format == ExplainFormat::kJson ? fileName : baseName(fileName),
                          options.maxSteps, std::move(reading.notes)};
  settings.chaseShown = (options.checks & kCheckJoin) != 0;
  // One relation and no decomposition: its keys, normal form and cover lead; the one-row
  // tableau, its empty chase, the preservation a single schema always has and a repair are
  // left out of the text, the page and the document. JSON keeps every member, and --strict
  // explains lossless's reading as lossless poses it, a join test.
  settings.oneRelation =
      model.rowCount == 1 && options.format != ExplainFormat::kJson && options.lenient;
  if (settings.oneRelation) settings.chaseShown = false;
  settings.data = data;
  // The chase and the design checks run side by side: the checks need the verdict only for
  // the repair. A large tableau is chased first, alone, so that the two never hold their
  // memory at once where that is much.
  const bool narrated =
      !options.summary && options.format != ExplainFormat::kJson && settings.chaseShown;
  // The summary needs only the two checks it shows.
  const unsigned leftOut =
      settings.oneRelation && !options.summary ? kCheckPreservation | kCheckRepair : 0u;
  const unsigned checks = options.summary
                              ? options.checks & (kCheckPreservation | kCheckForms)
                              : options.checks & ~static_cast<unsigned>(kCheckJoin | leftOut);
  DesignRequests requests;
  if (!options.summary) requests = {options.normalize, options.closure, options.maxSteps};
  // The closure's names read as the file's are: "B C", "{B,C}", "BC" where names are letters.
  if (requests.closureOf && options.lenient) {
    requests.closureOf = meantNameList(*requests.closureOf, model);
  }
  const bool designed =
      checks != 0 || requests.normalize != NormalizationTarget::None || requests.closureOf;
  const bool beside = designed && model.schemas.size() * std::uint64_t{model.columnCount} <=
                                      kBesideCells;
  Concurrent<ChaseOutcome> chase(
      [&] {
        ChaseOutcome outcome;
        if (narrated) {
          outcome.explanation = explainChase(model, options.maxSteps, workBound(options));
          if (outcome.explanation.decided) outcome.verdict = outcome.explanation.lossless;
        } else {
          outcome.verdict = decideChase(model, workBound(options));
          // Without the narration the verdict is still shown: the chase's, not a default.
          outcome.explanation.lossless = outcome.verdict.value_or(false);
          outcome.explanation.decided = outcome.verdict.has_value();
        }
        return outcome;
      },
      beside);
  if (!beside) chase.get();
  std::optional<Concurrent<DesignReport>> design;
  if (designed) {
    design.emplace(
        [&] {
          return analyzeDesign(
              model, [&chase] { return chase.get().verdict.value_or(false); },
              DesignOptions{checks, options.maxWork}, requests);
        },
        true);
  }
  const Explanation& explanation = chase.get().explanation;
  const std::optional<bool> verdict = chase.get().verdict;
  result.lossless = verdict.value_or(false);
  result.decided = verdict.has_value();
  if (settings.reading.sameReading) {
    settings.reading.otherLossless = result.lossless;
    settings.reading.otherDecided = result.decided;
  }
  result.lenientLossless = options.lenient ? result.lossless : settings.reading.otherLossless;
  result.strictLossless = options.lenient ? settings.reading.otherLossless : result.lossless;
  result.lenientDecided = options.lenient ? result.decided : settings.reading.otherDecided;
  result.strictDecided = options.lenient ? settings.reading.otherDecided : result.decided;
  // Streamed JSON writes what comes before the checks while they run; the rest wait for them.
  if (design && options.format == ExplainFormat::kJson && stream != nullptr) {
    settings.pendingDesign = [&design] { return &design->get(); };
  } else if (design) {
    settings.design = &design->get();
  }
  if (options.summary) {
    result.output = summaryLine(fileName, result, design ? design->get() : DesignReport{});
    if (data != nullptr) {
      // The spurious rows' column, before the line's end.
      result.output.pop_back();
      result.output.append("\t").append(spuriousField(*data)).push_back('\n');
    }
  } else if (options.format == ExplainFormat::kJson && stream != nullptr) {
    renderJson(model, verdict, settings, *stream);
    result.streamed = true;
  } else if (options.format == ExplainFormat::kJson) {
    result.output = renderJson(model, verdict, settings);
  } else if (options.format == ExplainFormat::kHtml) {
    result.output = renderHtml(model, explanation, settings);
  } else if (options.format == ExplainFormat::kLatex) {
    result.output = renderLatex(model, explanation, settings);
  } else {
    result.output = renderText(model, explanation, settings);
  }
  return result;
}

}  // namespace

FileExplanation explainInput(std::string_view fileBytes, const std::string& fileName,
                             const ExplainOptions& options, const ProfiledDependencies* profiled,
                             const DataReport* data) {
  return explainReading(readBoth(fileBytes, nullptr, options, profiled), fileName, options, nullptr,
                        data);
}

FileExplanation explainOwnedInput(std::string fileBytes, const std::string& fileName,
                                  const ExplainOptions& options,
                                  const ProfiledDependencies* profiled, const TextSink* stream,
                                  const DataReport* data) {
  return explainReading(readBoth(fileBytes, &fileBytes, options, profiled), fileName, options,
                        stream, data);
}

std::string_view summaryHeader(bool lenient, bool data) {
  if (data) {
    return lenient ? "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-meant\t"
                     "normal-form-meant\tspurious-rows\n"
                   : "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-strict\t"
                     "normal-form-strict\tspurious-rows\n";
  }
  return lenient
             ? "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-meant\tnormal-form-meant\n"
             : "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-strict\tnormal-form-strict\n";
}

}  // namespace lossless
