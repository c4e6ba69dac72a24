// Probable typing slips: each line where the lenient reading differs from
// readInput's gets a warning saying what was read and what was probably meant.
#include "slips/slips.hpp"

#include <algorithm>

#include "i18n/translate.hpp"
#include "input/name_display.hpp"
#include "slips/slip_text.hpp"
#include "slips/warning_list.hpp"

namespace lossless {

namespace {

// The slips of a line's names, with the kind and the words that say what went wrong.
struct NameSlip {
  // The bit of a line's slips that selects this entry.
  SlipFlag flag;
  SlipKind kind;
  // Kept untranslated so that the table can be constexpr; translate is applied when a warning is
  // written.
  std::string_view what;
};
// checkNames walks the entries in this order, so a line with several slips has its warnings
// offered in it: one with both kBracketsSlip and kSpaceSlip is offered kBrackets first, then
// kSpace.
constexpr NameSlip kNameSlips[] = {
    {kBracketsSlip, kBrackets,
     translatable("braces, brackets or a label (\"R1 =\", \"F:\") around the names")},
    {kLettersSlip, kLetters,
     translatable("letters run together, split into one-letter names (--strict keeps each run one "
                  "name)")},
    {kMultivaluedSlip, kMultivalued, translatable("a multivalued arrow (\"->>\" or \"\u21A0\")")},
    {kArrowSlip, kArrow, translatable("an arrow other than \"->\", or a chain of arrows")},
    {kListSlip, kDependencyList, translatable("several dependencies on one line")},
    {kSchemaListSlip, kSchemaList,
     translatable("several schemas on one line (--strict reads the line as one schema)")},
    {kSeparatorSlip, kSeparator,
     translatable("names separated by \";\" or blanks, or an empty name")},
    {kSpaceSlip, kSpace,
     translatable("a blank (space, tab, no-break space or U+FEFF) beside a name")},
    {kCommentSlip, kComment, translatable("a comment at the end of the line")},
};

// Counted from 0. The assertion below stops the build when an entry is added, removed or moved so
// that this position no longer holds the schema-list slip.
constexpr std::size_t kSchemaListIndex = 5;
static_assert(kNameSlips[kSchemaListIndex].flag == kSchemaListSlip);

// The other roles, such as Ignored, yield no names, so there is nothing to compare or quote for
// them.
bool isRead(LineRole role) { return role == LineRole::Schema || role == LineRole::Dependency; }


// The warnings about the whole file: its encoding and its line ends.
void checkDecoding(const LenientReading& reading, WarningList& warnings) {
  const DecodedInput& input = reading.storage->input;
  if (input.utf16 != Utf16Form::None && warnings.wants(kEncoding, 1)) {
    std::string form(input.utf16 == Utf16Form::LittleEndian ? translate("little-endian")
                                                            : translate("big-endian"));
    form += input.utf16Mark ? translate(", with byte-order mark")
                            : translate(", without byte-order mark");
    warnings.add(kEncoding, 1,
                 translate("UTF-16 text ({1}): read byte by byte, with NUL bytes in the names; "
                           "probably meant as the text it encodes",
                           {form}));
  }
  if (input.onlyCrLineEnds && warnings.wants(kLineEnds, 1)) {
    warnings.add(kLineEnds, 1,
                 translate("lines end with a CR alone (old Mac line ends): read as one line; "
                           "probably meant as {1}",
                           {translatePlural("{1} line", "{1} lines", reading.lines.size(),
                                            {std::to_string(reading.lines.size())})}));
  }
}

// The warnings of each line, in one pass over the lines.
class LineChecks {
 public:
  LineChecks(const LenientReading& reading, WarningList& warnings)
      : reading_(reading), warnings_(warnings) {
    for (std::size_t i = 0; i < reading.lines.size(); ++i) {
      const LineLayout& line = reading.lines[i];
      // Found before run() starts because checkForm has to look ahead. The last match wins: with
      // the lines at index 3 and 7 moved, this ends as 8; with none moved it stays 0.
      if (isRead(line.lenientRole) && line.strictRole != line.lenientRole) lastMoved_ = i + 1;
    }
  }

  // The NUL, lone-CR and case-variant lists are each walked by a cursor that only moves forward,
  // beside the line index. They must therefore be in ascending line order: an entry for a line
  // already passed would hold its cursor there and silence all that follow it.
  void run() {
    const DecodedInput& input = reading_.storage->input;
    auto loneCr = input.loneCrLines.begin();
    auto nul = input.nulLines.begin();
    auto variant = reading_.caseVariants.begin();
    for (std::size_t i = 0; i < reading_.lines.size(); ++i) {
      const LineLayout& line = reading_.lines[i];
      if (nul != input.nulLines.end() && *nul == i) {
        ++nul;
        add(kEncoding, i, translate("a NUL byte: read as part of a name; probably meant nothing"));
      }
      if (loneCr != input.loneCrLines.end() && *loneCr == i) {
        ++loneCr;
        if (!input.onlyCrLineEnds) {
          add(kLineEnds, i,
              translate("a line that ends with a CR alone: read as part of a name, together "
                        "with the next line; probably meant a line end"));
        }
      }
      checkForm(i, line);
      // Only content lines reach checkSection, so an empty line, a comment or a heading between
      // two moved lines does not end their run.
      if (line.form == LineForm::Content) checkSection(i, line);
      if (isRead(line.lenientRole)) checkNames(i, line);
      // One line may hold several variants, hence a loop where the NUL and CR checks take a single
      // step. Line indexes are 0-based, so 1 is added to firstLine for the text.
      for (; variant != reading_.caseVariants.end() && variant->line == i; ++variant) {
        std::string first = displayName(variant->first);
        add(kCase, i,
            translate("{1} and {2} (line {3}) differ only in letter case: read as two names; "
                      "probably meant one, {2}",
                      {displayName(variant->name), first, std::to_string(variant->firstLine + 1)}));
      }
      if (i == reading_.wholeRelation) {
        add(kWholeRelation, i,
            translate("the first schema {1} holds every attribute of the other schemas, so the "
                      "decomposition is lossless whatever the dependencies; probably meant as the "
                      "whole relation, not as a part",
                      {shownNames(reading_.lists.list(line.firstList))}));
      }
      // Updated after checkSection, so that a run starting at this line records only whether a
      // schema stood before it.
      schemaSeen_ = schemaSeen_ || line.lenientRole == LineRole::Schema;
    }
    // A run is otherwise reported when a later content line ends it; one that reaches the last
    // content line is reported here.
    endRun();
  }

 private:
  // Adds a warning at the 0-based line index, unless its kind has enough.
  template <class Text>
  void add(SlipKind kind, std::size_t index, Text&& text) {
    // The caller has already built the text by now. Checks whose text needs strictReading or
    // lenientReading therefore ask wants themselves first and do not come through here.
    if (warnings_.wants(kind, index + 1)) warnings_.add(kind, index + 1, std::string(text));
  }

  // Empty lines that end a section before it has a line, lines of blanks,
  // comment lines and lines without a name, where readInput reads them.
  void checkForm(std::size_t i, const LineLayout& line) {
    if (line.form == LineForm::Empty) {
      // Warned about only when a moved line follows. For an empty line at index 0 and a schema at
      // index 1 that the strict reading takes as a dependency, lastMoved_ is 2 and 0 + 1 < 2
      // holds. Without a later moved line the empty line did no harm and is passed over.
      if (section_ < 2 && sectionLines_ == 0 && i + 1 < lastMoved_) {
        add(kBlankLine, i,
            section_ == 0
                ? translate("an empty line before the schemas: read as the end of the schemas, "
                            "so that there are none and the lines that follow are read as "
                            "dependencies; probably meant to be skipped")
                : translate("a second empty line: read as the end of the dependencies before "
                            "any, so that what follows is ignored; probably meant as one empty "
                            "line"));
      }
      // Stops at 2, as nothing ends the ignored section.
      if (section_ < 2) ++section_;
      sectionLines_ = 0;
      return;
    }
    // Lines of blanks, comments and headings count too, since the strict reading takes them as
    // lines of the section; an empty line after one of them is then an ordinary section end.
    ++sectionLines_;
    // A line the strict reading ignores was not misread, so its form needs no warning.
    if (!isRead(line.strictRole)) return;
    if (line.form == LineForm::Blank && warnings_.wants(kBlankLine, i + 1)) {
      warnings_.add(kBlankLine, i + 1,
                    translate("a line of only spaces or tabs: read as {1}; probably meant as an "
                              "empty line",
                              {strictReading(line.text(reading_.text()), line.strictRole)}));
    } else if (line.form == LineForm::Comment && warnings_.wants(kComment, i + 1)) {
      warnings_.add(kComment, i + 1,
                    translate("a comment line: read as {1}; probably meant to be skipped",
                              {strictReading(line.text(reading_.text()), line.strictRole)}));
    } else if (line.form == LineForm::Heading && warnings_.wants(kHeading, i + 1)) {
      warnings_.add(kHeading, i + 1,
                    translate("a heading line: read as {1}; probably meant to be skipped",
                              {strictReading(line.text(reading_.text()), line.strictRole)}));
    } else if (line.form == LineForm::NoName && warnings_.wants(kSeparator, i + 1)) {
      warnings_.add(kSeparator, i + 1,
                    translate("a line without a name: read as {1}; probably meant to be skipped",
                              {strictReading(line.text(reading_.text()), line.strictRole)}));
    }
  }

  // Runs of lines that the two readings put in different sections.
  void checkSection(std::size_t i, const LineLayout& line) {
    // A content line the lenient reading does not take as a schema or dependency never counts as
    // moved.
    bool differs = isRead(line.lenientRole) && line.strictRole != line.lenientRole;
    // A run goes on only while both roles match those of its first line. Three lines in a row
    // ignored strictly but meant as dependencies give one warning, not three.
    if (differs && runLength_ > 0 && line.strictRole == reading_.lines[runStart_].strictRole &&
        line.lenientRole == reading_.lines[runStart_].lenientRole) {
      ++runLength_;
      return;
    }
    // Either the line agrees in both readings or it is moved in another way; both end the run
    // before it.
    endRun();
    if (!differs) return;
    runStart_ = i;
    runLength_ = 1;
    // Kept from the start of the run, because schemaSeen_ may have changed by the time endRun
    // writes the text.
    runAfterSchema_ = schemaSeen_;
  }

  // Reports the open run at its first line and closes it; does nothing when none is open, so it
  // may be called at any time.
  void endRun() {
    if (runLength_ == 0) return;
    std::size_t i = runStart_;
    std::size_t more = runLength_ - 1;
    // Cleared before the wants test, so that the run is closed even when its warning is not
    // wanted.
    runLength_ = 0;
    if (!warnings_.wants(kSection, i + 1)) return;
    const LineLayout& line = reading_.lines[i];
    std::string meant = lenientReading(line, reading_.lists);
    std::string text;
    // Left empty for an ignored line, which has no strict reading to quote.
    std::string read = line.strictRole == LineRole::Ignored
                           ? std::string()
                           : strictReading(line.text(reading_.text()), line.strictRole);
    if (line.strictRole == LineRole::Ignored) {
      text = translate("a line after the empty line that ends the dependencies: ignored; "
                       "probably meant as {1}",
                       {meant});
    } else if (line.lenientRole == LineRole::Dependency) {
      text = runAfterSchema_
                 ? translate("no empty line before the dependencies: read as {1}; probably "
                             "meant as {2}",
                             {read, meant})
                 : translate("dependencies before the schemas: read as {1}; probably meant as {2}",
                             {read, meant});
    } else {
      text = translate("schemas after an empty line: read as {1}; probably meant as {2}",
                       {read, meant});
    }
    // The first line is quoted in full and the others only counted: a run of 3 lines adds that
    // there are 2 more like it.
    if (more > 0) {
      text += translatePlural(" (and {1} more line like it)", " (and {1} more lines like it)",
                              more, {std::to_string(more)});
    }
    warnings_.add(kSection, i + 1, std::move(text));
  }

  // The ways the names of the line differ from readInput's.
  void checkNames(std::size_t i, const LineLayout& line) {
    // Letter case is left out because run() reports it from caseVariants; a line with that slip
    // alone stops here.
    if ((line.slips & ~kCaseSlip) == 0) return;
    std::string read;
    std::string meant;
    for (const NameSlip& slip : kNameSlips) {
      if ((line.slips & slip.flag) == 0) continue;
      // The blanks before a comment at the line's end go with the comment.
      if (slip.flag == kSpaceSlip && (line.slips & kCommentSlip) != 0) continue;
      if (!warnings_.wants(slip.kind, i + 1)) continue;
      // Both readings are built at the first wanted slip and shared by the line's later ones, so a
      // line with nothing to report costs neither.
      if (read.empty()) {
        // The strict reading is made in the lenient role, so that the two texts differ only in
        // their names; a difference of role is checkSection's to report.
        read = strictReading(line.text(reading_.text()), line.lenientRole);
        meant = lenientReading(line, reading_.lists);
      }
      std::string what = slip.flag == kSchemaListSlip ? schemaListSlip(line)
                                                      : std::string(translate(slip.what));
      warnings_.add(slip.kind, i + 1,
                    translate("{1}: read as {2}; probably meant as {3}", {what, read, meant}));
    }
  }

  // What the schema-list slip is, with how to write the line's other reading: runs of capital
  // letters in braces ("{ABC, CDE}") are one schema's names when written without the braces.
  std::string schemaListSlip(const LineLayout& line) const {
    // The line is split again because the items are needed as written; the slips this call sets
    // are not used.
    std::vector<std::string_view> items;
    std::uint16_t slips = 0;
    splitSchemas(line.meant(reading_.text()), items, slips);
    auto capitals = [](std::string_view item) {
      return std::all_of(item.begin(), item.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    // A single item with any other character, such as the digit in "R1", gives the table's general
    // wording.
    if (!std::all_of(items.begin(), items.end(), capitals)) {
      return std::string(translate(kNameSlips[kSchemaListIndex].what));
    }
    return translate(
        "several schemas on one line (written {1}, without braces, they are one schema's names)",
        {shownNames(items)});
  }

  // Held by reference, like the warning list, so both must outlive this object.
  const LenientReading& reading_;
  WarningList& warnings_;
  int section_ = 0;               // readInput's section: 0 schemas, 1 dependencies, 2 ignored
  std::size_t sectionLines_ = 0;  // lines in it so far
  std::size_t lastMoved_ = 0;     // 1 + the last line the readings put in different sections
  bool schemaSeen_ = false;       // a line before was taken as a schema
  std::size_t runStart_ = 0;      // the current run of lines put in another section
  // 0 when no run is open; runStart_ and runAfterSchema_ mean something only above 0.
  std::size_t runLength_ = 0;
  bool runAfterSchema_ = false;
};

}  // namespace

// One list goes through both steps, so whole-file and line warnings of the same kind, such as
// kEncoding for UTF-16 and for NUL bytes, are weighed together by wants.
std::vector<Warning> findSlips(const LenientReading& reading) {
  WarningList warnings;
  checkDecoding(reading, warnings);
  LineChecks(reading, warnings).run();
  return warnings.take();
}

std::vector<Warning> findSlips(std::string_view fileBytes) {
  // The temporary reading lives until the inner call has returned, which is as long as LineChecks
  // refers to it.
  return findSlips(readLeniently(fileBytes));
}

}  // namespace lossless
