// The sentences about how a file was read: its warnings, the lenient reading's
// verdict beside them, and the mark on an explanation of the lenient reading.
#pragma once

#include <string>
#include <vector>

#include "slips/warning_list.hpp"

namespace lossless {

// How the file was read, beside the model that is explained.
struct ReadingNotes {
  std::vector<Warning> warnings;  // probable typing slips, in line order
  bool lenient = false;           // the model is the lenient reading (--lenient)
  bool sameReading = true;        // both readings give the same text
  bool otherLossless = false;     // the verdict of the other reading: the lenient
                                  // one, or with --lenient the one lossless makes
  bool otherDecided = true;       // false: the lenient reading's chase, with multivalued
                                  // dependencies, hit its work bound
};

// "Line 3 (space): ..." for one warning.
std::string warningSentence(const Warning& warning);

// Next to the warnings, for the strict reading: "Read with --lenient, the
// verdict would be: lossless." or "... is the same ..." or "... would not be
// decided within the work bound."; empty when there is no warning and the
// lenient reading is the strict one.
std::string lenientVerdictSentence(const ReadingNotes& reading, bool lossless);

// At the top of an explanation of the lenient reading: that lossless does not
// read the file this way, and what lossless decides; empty for the strict reading.
std::string lenientBanner(const ReadingNotes& reading);

}  // namespace lossless
