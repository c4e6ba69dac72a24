// A warning about a probable typing slip, and the warnings of one file as they
// are collected: in line order, at most kWarningsOfAKind of a kind, then one
// line that counts the rest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// One probable slip.
struct Warning {
  std::size_t line;  // 1-based line of the file, as an editor shows it
  std::string kind;  // space, separator, letters, arrow, brackets, case, blank-line, comment,
                     // section, line-ends, encoding, whole-relation, dependency-list, heading,
                     // profiled-name, mvd, schema-list
  std::string text;  // UTF-8: what was read, and what was probably meant; names through displayName
  std::string file;  // the --fds file the line is in; empty for the input itself
};

// At most this many warnings of one kind; one more says how many lines were left out.
inline constexpr std::size_t kWarningsOfAKind = 10;

// The kinds of slip, in the order of kSlipKindNames.
enum SlipKind : std::size_t {
  kSpace,
  kSeparator,
  kLetters,
  kArrow,
  kBrackets,
  kCase,
  kBlankLine,
  kComment,
  kSection,
  kLineEnds,
  kEncoding,
  kWholeRelation,
  kDependencyList,
  kHeading,
  kProfiledName,
  kMultivalued,
  kSchemaList,
  kSlipKinds
};
// The stable names of the kinds, as Warning::kind holds them.
inline constexpr std::array<std::string_view, kSlipKinds> kSlipKindNames = {
    "space",    "separator",      "letters",         "arrow",   "brackets",
    "case",     "blank-line",     "comment",         "section", "line-ends",
    "encoding", "whole-relation", "dependency-list", "heading", "profiled-name",
    "mvd",      "schema-list"};

class WarningList {
 public:
  // True when a warning of this kind at this 1-based line would still be
  // shown; otherwise counts it among the left out.
  bool wants(SlipKind kind, std::size_t line);
  // Adds a warning that wants allowed; file names the --fds file it is about, if any.
  void add(SlipKind kind, std::size_t line, std::string text, std::string file = {});
  // Every warning in line order, with one per kind that counts the left out.
  std::vector<Warning> take();

 private:
  std::vector<Warning> warnings_;
  std::array<std::size_t, kSlipKinds> shown_{};
  std::array<std::size_t, kSlipKinds> leftOut_{};
  std::array<std::size_t, kSlipKinds> firstLeftOut_{};
  std::array<std::string, kSlipKinds> leftOutFile_{};
};

// The warnings with those of one line (and file) made one, in the meant reading's form: its
// kinds joined by "," ("brackets,letters"), and the ways the line was read differently named
// one after another before the one "read as ...; probably meant as ..." they share. The lines
// that count warnings left out stay as they are.
std::vector<Warning> oneWarningPerLine(std::vector<Warning> warnings);

}  // namespace lossless
