// The file read by the conventions people type, and written out in the
// strict form that readInput reads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/lenient_decoding.hpp"
#include "input/lenient_lines.hpp"
#include "input/lenient_names.hpp"
#include "input/input_reader.hpp"
#include "input/lenient_rules.hpp"

namespace lossless {

// Everything the lenient reading found, line by line; the views point into
// the decoded text in storage, so the reading can be moved but not copied.
struct LenientReading {
  struct Storage {
    DecodedInput input;
  };
  std::unique_ptr<Storage> storage = std::make_unique<Storage>();
  std::string_view text() const { return storage->input.text; }
  std::vector<LineLayout> lines;  // slips only where the names differ from readInput's
  NameLists lists;
  std::vector<CaseVariant> caseVariants;               // in line order
  std::size_t wholeRelation = std::string_view::npos;  // the dropped first schema's line
  bool blanksSeparate = false;                         // no name between "," or ";" holds a space

  // True when a dependency is multivalued ("->>", "↠"): then the reading's
  // text must be read with ArrowReading::kMultivalued.
  bool hasMultivalued() const;
};

// Reads raw file bytes leniently:
//  1. decoding as decodeLeniently does (UTF-16, CR line ends, encodings);
//  2. lines and their roles as layoutLines gives them (comments skipped,
//     lines of blanks empty, sections found by their arrows);
//  3. dependency lines cut into their dependencies (splitDependencies), sides
//     unwrapped (unwrapSide); a right side after a functional arrow never
//     starts with ">" (a doubled arrowhead, dropped), since "->" and ">" would
//     read as "->>";
//  4. names cut at "," and ";", and at runs of blanks too unless some line
//     lists names with spaces inside between "," or ";" ("first name,last
//     name"); trimmed of blanks; empty names dropped;
//  5. letter case unified (unifyCase), letters split (splitLetters), case
//     unified again for the letters just made;
//  6. a first schema that lists the whole relation dropped.
LenientReading readLeniently(std::string_view fileBytes);

// The reading in exactly the strict form readInput reads, UTF-8: every
// schema line its names joined by ",", an empty line, then every dependency
// as its left-hand names, "->" ("->>" for a multivalued one, which only
// readInput with ArrowReading::kMultivalued reads as such), its right-hand
// names, each line ending in LF
// but the last when the file's last line has none; no empty line and no
// dependency when there are none. A UTF-8 byte-order
// mark at the start is kept. Strict-form input comes back byte for byte as
// text-mode decoding and displayText give it, and
// lenientText(lenientText(x)) == lenientText(x).
std::string lenientText(std::string_view fileBytes);
std::string lenientText(const LenientReading& reading);

// Names typed for a closure (--closure, the page's Closure field), read as the meant reading
// reads a side of the model's file: "B, C", "{B,C}" and "B C" are B and C (blanks separate
// unless a name of the model holds one), and a run of letters that is no name of the model
// but whose letters each are one is those letters ("BC"). Written joined by ",", as a schema
// line lists them; a name that is no name of the model is kept as typed.
std::string meantNameList(std::string_view typed, const InputModel& model);

}  // namespace lossless
