// The sentences about how a file was read.
#include "explain/reading_notes.hpp"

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

// Empty when there is nothing to add beside the verdict. Past this test the file was read
// strictly, so otherLossless is the verdict of the lenient reading.
std::string warningsBesideVerdict(const ReadingNotes& reading, bool lossless) {
  if (reading.lenient || reading.warnings.empty()) return {};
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
  // Handled first because the last index below is first + count - 1, which for a count of 0 would
  // fall before first. With first 2 and count 3 the range runs from index 2 to index 4.
  if (note.count == 0) return "No dependency comes from " + source + ".";
  if (note.count == 1) {
    return "Dependency " + dependencyLabel(note.first) + " comes from " + source + ".";
  }
  return "Dependencies " + dependencyLabel(note.first) + " to " +
         dependencyLabel(note.first + note.count - 1) + ", " + std::to_string(note.count) +
         " in all, come from " + source + ".";
}

std::string lenientVerdictSentence(const ReadingNotes& reading, bool lossless) {
  // A lenient reading that differs is told even without warnings; silence needs both no warnings
  // and the same reading.
  if (reading.lenient || (reading.warnings.empty() && reading.sameReading)) return {};
  // Must come before any use of otherLossless, which would otherwise be told as a verdict that was
  // not reached.
  if (!reading.otherDecided) {
    return "Read with --lenient, the verdict would not be decided within the work bound "
           "(--max-work).";
  }
  if (reading.otherLossless == lossless) {
    return "Read with --lenient, the verdict is the same: " + verdictWords(lossless) + ".";
  }
  return "Read with --lenient, the verdict would be: " + verdictWords(reading.otherLossless) + ".";
}

// Here the roles are reversed: the file was read leniently, so otherLossless is the verdict of the
// byte-for-byte reading.
std::string lenientBanner(const ReadingNotes& reading) {
  if (!reading.lenient) return {};
  std::string banner =
      "Read with --lenient: names trimmed, \";\" and spaces as separators, other arrows, "
      "braces, comments and blank lines read as people usually mean them. This is a reading "
      "lossless does not make: lossless reads the file byte for byte";
  // The same problem has the same verdict, so none is repeated. The text so far has no full stop;
  // each branch ends the sentence.
  if (reading.sameReading) {
    banner.append(", which here gives the same problem.");
  } else {
    banner.append(", and its verdict on this file is: ")
        .append(verdictWords(reading.otherLossless))
        .append(".");
  }
  return banner;
}

}  // namespace lossless
