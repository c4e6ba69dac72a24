// The sentences about how a file was read.
#include "explain/reading_notes.hpp"

#include <array>
#include <string_view>

#include "explain/wording.hpp"

namespace lossless {

std::string warningSentence(const Warning& warning) {
  std::string sentence = warning.file.empty() ? "Line " : warning.file + ", line ";
  sentence.append(std::to_string(warning.line)).append(" (").append(warning.kind).append("): ");
  sentence.append(warning.text);
  return sentence;
}

std::string warningCount(const ReadingNotes& reading) {
  return countText(reading.warnings.size(), "warning");
}

namespace {

// What the strict reading made of the first line read differently: "line 1 is the schema
// R1(A,D)"; empty when no warning says.
std::string strictExample(const ReadingNotes& reading) {
  constexpr std::string_view kReadAs = ": read as ";
  constexpr std::string_view kMeant = "; probably meant";
  for (const Warning& warning : reading.warnings) {
    if (!warning.file.empty()) continue;
    std::size_t from = warning.text.find(kReadAs);
    if (from == std::string::npos) continue;
    from += kReadAs.size();
    std::size_t to = warning.text.find(kMeant, from);
    if (to == std::string::npos) continue;
    return "line " + std::to_string(warning.line) + " is " + warning.text.substr(from, to - from);
  }
  return {};
}

// The ways the meant reading read the file, from the kinds of its warnings.
constexpr std::array<std::string_view, kSlipKinds> kKindWays = {
    "blanks beside names trimmed",
    "\";\" and blanks read as separators",
    "letters run together read as single names",
    "other arrows read as \"->\"",
    "braces, brackets and labels left out",
    "names that differ only in letter case read as one",
    "empty lines and lines of blanks read as meant",
    "comments skipped",
    "lines read in the section they belong to",
    "line ends read as meant",
    "the text decoded as meant",
    "a first schema of every name read as the whole relation",
    "several dependencies on one line read one by one",
    "headings skipped",
    "profiled names matched",
    "multivalued arrows read as such",
};

std::string waysRead(const ReadingNotes& reading) {
  std::array<bool, kSlipKinds> seen{};
  for (const Warning& warning : reading.warnings) {
    std::string_view kinds = warning.kind;
    while (!kinds.empty()) {
      std::size_t comma = kinds.find(',');
      std::string_view kind = kinds.substr(0, comma);
      for (std::size_t i = 0; i < kSlipKinds; ++i) seen[i] = seen[i] || kSlipKindNames[i] == kind;
      kinds = comma == std::string_view::npos ? std::string_view() : kinds.substr(comma + 1);
    }
  }
  std::string ways;
  for (std::size_t i = 0; i < kSlipKinds; ++i) {
    if (!seen[i]) continue;
    ways.append(ways.empty() ? "" : "; ").append(kKindWays[i]);
  }
  return ways;
}

}  // namespace

std::string warningsBesideVerdict(const ReadingNotes& reading, bool lossless) {
  if (reading.warnings.empty()) return {};
  if (reading.lenient) {
    if (reading.sameReading) return {};
    std::string text = warningCount(reading) + ": lossless reads the file byte for byte";
    std::string example = strictExample(reading);
    if (!example.empty()) text.append(", and there ").append(example);
    if (!reading.otherDecided) return text + "; its verdict is not decided within the work bound";
    if (reading.otherLossless == lossless) return text + "; its verdict is the same";
    return text + "; its verdict is " + verdictWords(reading.otherLossless);
  }
  std::string text = warningCount(reading);
  if (reading.otherLossless == lossless)
    return text + ": read with --lenient, the verdict is the same";
  return text + ": read with --lenient, the verdict would be " +
         verdictWords(reading.otherLossless);
}

std::string profiledSentence(const ReadingNotes& reading) {
  if (!reading.profiled) return {};
  const ProfiledNote& note = *reading.profiled;
  std::string source = note.file + ", read as " + note.words;
  if (note.count == 0) return "No dependency comes from " + source + ".";
  if (note.count == 1) {
    return "Dependency " + dependencyLabel(note.first) + " comes from " + source + ".";
  }
  return "Dependencies " + dependencyLabel(note.first) + " to " +
         dependencyLabel(note.first + note.count - 1) + ", " + std::to_string(note.count) +
         " in all, come from " + source + ".";
}

std::string lenientVerdictSentence(const ReadingNotes& reading, bool lossless) {
  if (reading.lenient || (reading.warnings.empty() && reading.sameReading)) return {};
  if (!reading.otherDecided) {
    return "Read with --lenient, the verdict would not be decided within the work bound "
           "(--max-work).";
  }
  if (reading.otherLossless == lossless) {
    return "Read with --lenient, the verdict is the same: " + verdictWords(lossless) + ".";
  }
  return "Read with --lenient, the verdict would be: " + verdictWords(reading.otherLossless) + ".";
}

std::string lenientBanner(const ReadingNotes& reading) {
  if (!reading.lenient || reading.sameReading) return {};
  std::string ways = waysRead(reading);
  if (!ways.empty()) {
    return "Read as probably meant, not byte for byte as lossless reads it: " + ways +
           " (the warnings under The problem say where). --strict explains lossless's reading.";
  }
  // No warning says how (the profiled "->>" read as multivalued): the verdict goes here.
  return "Read as probably meant, not byte for byte as lossless reads it; lossless's verdict on "
         "this file is: " +
         verdictWords(reading.otherLossless) + ".";
}

}  // namespace lossless
