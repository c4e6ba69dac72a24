// The sentences about how a file was read: its warnings, the lenient reading's
// verdict beside them, and the mark on an explanation of the lenient reading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "slips/warning_list.hpp"

namespace lossless {

// The dependencies --fds added from a profiler's file: the last count of the model's.
struct ProfiledNote {
  std::string file;    // as given
  std::string format;  // the format's stable name, as profileFormatName gives it
  std::string words;   // the format in words, as profileFormatWords gives it
  std::size_t count = 0;
  std::size_t first = 0;  // the 0-based index of the first of them among the model's
};

// How the file was read, beside the model that is explained.
struct ReadingNotes {
  std::vector<Warning> warnings;         // probable typing slips in line order, then those of --fds
  bool lenient = false;                  // the model is the meant reading (without --strict)
  bool sameReading = true;               // both readings give the same text
  bool otherLossless = false;            // the verdict of the other reading: the lenient
                                         // one, or with --lenient the one lossless makes
  bool otherDecided = true;              // false: the lenient reading's chase, with multivalued
                                         // dependencies, hit its work bound
  std::optional<ProfiledNote> profiled;  // with --fds
};

// "Line 3 (space): ..." for one warning; "fds.txt, line 3 (profiled-name): ..." for one
// about the --fds file.
std::string warningSentence(const Warning& warning);

// "2 warnings", "1 warning".
std::string warningCount(const ReadingNotes& reading);

// Beside the verdict, for the strict reading: "2 warnings: read with --lenient, the verdict
// would be lossless (veszteségmentes)" or "... the verdict is the same"; for the meant reading,
// where lossless reads the file otherwise, what lossless decides and why it differs: "2
// warnings: lossless reads the file byte for byte, and there line 1 is the schema R1(A,D); its
// verdict is not lossless (nem veszteségmentes)". Empty when there is no warning, or the meant
// reading is lossless's. It starts with warningCount's words, which the HTML form links to the
// warnings.
std::string warningsBesideVerdict(const ReadingNotes& reading, bool lossless);

// With --fds: "Dependencies D3 to D14, 12 in all, come from fds.txt, read as a Metanome
// result file in sections."; empty otherwise.
std::string profiledSentence(const ReadingNotes& reading);

// Next to the warnings, for the strict reading: "Read with --lenient, the
// verdict would be: lossless." or "... is the same ..." or "... would not be
// decided within the work bound."; empty when there is no warning and the
// lenient reading is the strict one.
std::string lenientVerdictSentence(const ReadingNotes& reading, bool lossless);

// At the top of an explanation of the meant reading, where lossless reads the file otherwise:
// what was read as meant ("braces, brackets and labels left out; ..."); empty for the strict
// reading and where both readings are the same.
std::string lenientBanner(const ReadingNotes& reading);

}  // namespace lossless
