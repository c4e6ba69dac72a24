// The sentences about how a file was read.
#include "explain/reading_notes.hpp"

#include <array>
#include <string_view>

#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/name_display.hpp"

namespace lossless {

// An empty file name means the warning is about the explained input; otherwise the name goes in
// front. It is passed last, as {4}, so that the line, kind and text keep the same numbers in both
// forms.
std::string warningSentence(const Warning& warning) {
  std::string line = std::to_string(warning.line);
  // TRANSLATORS: {2} is the warning's kind (space, separator, ...), a word programs read.
  return warning.file.empty()
             ? translate("Line {1} ({2}): {3}", {line, warning.kind, warning.text})
             : translate("{4}, line {1} ({2}): {3}", {line, warning.kind, warning.text, displayFileName(warning.file)});
}

std::string warningCount(const ReadingNotes& reading) {
  return countText(reading.warnings.size(), "{1} warning", "{1} warnings");
}

namespace {

// What the strict reading made of the first line read differently: "line 1 is the schema
// R1(A,D)"; empty when no warning says.
std::string strictExample(const ReadingNotes& reading) {
  // TRANSLATORS: the words every warning's translation says between its parts.
  const std::string_view readAs = translateIn("warning", ": read as ");
  // The example is cut out of the finished warning text, so both marks are looked up as the
  // warnings' own translations. If a translated warning does not contain these words, it is passed
  // over and no example comes from it.
  const std::string_view meantMark = translateIn("warning", "; probably meant");
  for (const Warning& warning : reading.warnings) {
    // The result speaks of a plain "line N", which would point into the wrong file for a warning
    // that names another one.
    if (!warning.file.empty()) continue;
    std::size_t from = warning.text.find(readAs);
    if (from == std::string::npos) continue;
    from += readAs.size();
    std::size_t to = warning.text.find(meantMark, from);
    if (to == std::string::npos) continue;
    return translate("line {1} is {2}",
                     {std::to_string(warning.line), warning.text.substr(from, to - from)});
  }
  return {};
}

// The ways the meant reading read the file, from the kinds of its warnings.
constexpr std::array<std::string_view, kSlipKinds> kKindWays = {
    translatable("blanks beside names trimmed"),
    translatable("\";\" and blanks read as separators"),
    translatable("letters run together read as one-letter names"),
    translatable("other arrows read as \"->\""),
    translatable("braces, brackets and labels left out"),
    translatable("names that differ only in letter case read as one"),
    translatable("empty lines and lines of blanks read as meant"),
    translatable("comments skipped"),
    translatable("lines read in the section they belong to"),
    translatable("line ends read as meant"),
    translatable("the text decoded as meant"),
    translatable("a first schema of every name read as the whole relation"),
    translatable("several dependencies on one line read one by one"),
    translatable("headings skipped"),
    translatable("profiled names matched"),
    translatable("multivalued arrows read as such"),
    translatable("several schemas on one line read one by one"),
};

// Marks each kind that occurs, then joins the phrases in the order of kKindWays. A kind met in
// many warnings is therefore named once, and the order of the warnings does not matter.
std::string waysRead(const ReadingNotes& reading) {
  std::array<bool, kSlipKinds> seen{};
  for (const Warning& warning : reading.warnings) {
    std::string_view kinds = warning.kind;
    // One warning may carry several kinds, separated by commas: "space,separator" marks two.
    // Nothing is trimmed, so a blank after the comma would keep the kind from matching.
    while (!kinds.empty()) {
      std::size_t comma = kinds.find(',');
      std::string_view kind = kinds.substr(0, comma);
      // The index found here also picks the phrase from kKindWays, so both tables must keep the
      // same order. A kind that matches no name marks nothing.
      for (std::size_t i = 0; i < kSlipKinds; ++i) seen[i] = seen[i] || kSlipKindNames[i] == kind;
      kinds = comma == std::string_view::npos ? std::string_view() : kinds.substr(comma + 1);
    }
  }
  std::string ways;
  for (std::size_t i = 0; i < kSlipKinds; ++i) {
    if (!seen[i]) continue;
    ways.append(ways.empty() ? "" : "; ").append(translate(kKindWays[i]));
  }
  return ways;
}

}  // namespace

// The argument is the verdict on the explained model, and otherLossless is that of the other
// reading. Which of the two is lossless's own depends on lenient: with it the model is the meant
// reading, and without it the strict one.
std::string warningsBesideVerdict(const ReadingNotes& reading, bool lossless) {
  if (reading.warnings.empty()) return {};
  if (reading.lenient) {
    if (reading.sameReading) return {};
    // TRANSLATORS: the sentence begins with the count of warnings, which links to them.
    std::string example = strictExample(reading);
    // Left without a full stop, because one of the endings below, each starting with ";",
    // completes it.
    std::string text =
        example.empty()
            ? translate("{1}: lossless reads the file byte for byte", {warningCount(reading)})
            : translate("{1}: lossless reads the file byte for byte, and there {2}",
                        {warningCount(reading), example});
    // Asked before the verdicts are compared, since otherLossless says nothing about a chase that
    // was not decided.
    if (!reading.otherDecided) {
      return text.append(translate("; its verdict is not decided within the work bound"));
    }
    if (reading.otherLossless == lossless) return text.append(translate("; its verdict is the same"));
    return text.append(translate("; its verdict is {1}", {verdictWords(reading.otherLossless)}));
  }
  std::string text = warningCount(reading);
  if (reading.otherLossless == lossless) {
    return translate("{1}: read with --lenient, the verdict is the same", {text});
  }
  return translate("{1}: read with --lenient, the verdict would be {2}",
                   {text, verdictWords(reading.otherLossless)});
}

std::string profiledSentence(const ReadingNotes& reading) {
  if (!reading.profiled) return {};
  const ProfiledNote& note = *reading.profiled;
  std::string source = translate("{1}, read as {2}", {displayFileName(note.file), note.words});
  // Taken first because a range needs at least one dependency: with a count of 0, first + count -
  // 1 would name the one before the first.
  if (note.count == 0) return translate("No dependency comes from {1}.", {source});
  if (note.count == 1) {
    return translate("Dependency {1} comes from {2}.", {dependencyLabel(note.first), source});
  }
  // The last index is first + count - 1. With first 2 and count 12 the indices run from 2 to 13,
  // which the labels show as D3 to D14.
  return translate("Dependencies {1} to {2}, {3} in all, come from {4}.",
                   {dependencyLabel(note.first), dependencyLabel(note.first + note.count - 1),
                    std::to_string(note.count), source});
}

std::string lenientVerdictSentence(const ReadingNotes& reading, bool lossless) {
  // Warnings alone are enough for a sentence, even when both readings are the same, and so is a
  // different reading that gave no warning. It is empty for the lenient reading, where the other
  // verdict is not the one --lenient would give.
  if (reading.lenient || (reading.warnings.empty() && reading.sameReading)) return {};
  // Has to come before the comparison: an undecided chase leaves no verdict to compare with.
  if (!reading.otherDecided) {
    return std::string(translate(
        "Read with --lenient, the verdict would not be decided within the work bound "
        "(--max-work)."));
  }
  if (reading.otherLossless == lossless) {
    return translate("Read with --lenient, the verdict is the same: {1}.", {verdictWords(lossless)});
  }
  return translate("Read with --lenient, the verdict would be: {1}.",
                   {verdictWords(reading.otherLossless)});
}

std::string lenientBanner(const ReadingNotes& reading) {
  if (!reading.lenient || reading.sameReading) return {};
  std::string ways = waysRead(reading);
  // The phrases come from the kinds of the warnings, so this can be empty although the two
  // readings differ.
  if (!ways.empty()) {
    return translate(
        "Read as probably meant, not byte for byte as lossless reads it: {1} (the warnings under "
        "The problem say where). --strict explains lossless's reading.",
        {ways});
  }
  // No warning says how (the profiled "->>" read as multivalued): the verdict goes here.
  return translate(
      "Read as probably meant, not byte for byte as lossless reads it; lossless's verdict on this "
      "file is: {1}.",
      {verdictWords(reading.otherLossless)});
}

}  // namespace lossless
