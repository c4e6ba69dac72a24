// The lenient reading of one line: its arrows, the brackets around its names,
// and the names themselves, with a note of every way this differs from how
// readInput cuts the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/lenient_lines.hpp"

namespace lossless {

// The probable slips found in one line, as bits.
enum SlipFlag : std::uint16_t {
  kSpaceSlip = 1,      // blanks around a name
  kSeparatorSlip = 2,  // ";" or blanks between names, or an empty name
  kLettersSlip = 4,    // letters run together for one-letter names
  kArrowSlip = 8,      // "=>", "→", "⇒", or several arrows in a line
  kBracketsSlip = 16,  // braces, or a name and brackets around the list
  kCaseSlip = 32,      // a name spelled in another letter case before
  kCommentSlip = 64,   // a comment at the end of the line
  kListSlip = 128,     // several dependencies on one line
  kMultivaluedSlip = 256,  // "->>" or "↠": a multivalued dependency
  kSchemaListSlip = 512,   // several schemas on one line
};

// One list of the lenient reading's names, as views into the decoded text.
class PlacedNames {
 public:
  PlacedNames(std::string_view text, std::span<const TextPlace> places)
      : text_(text), places_(places) {}

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  std::string_view operator[](std::size_t i) const { return places_[i].in(text_); }

  class Iterator {
   public:
    Iterator(const PlacedNames* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const PlacedNames* list_;
    std::size_t index_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

 private:
  std::string_view text_;
  std::span<const TextPlace> places_;
};

// Lists of names, one after another in one store; each name is a piece of
// the decoded text.
class NameLists {
 public:
  explicit NameLists(std::string_view text = {}) : text_(text) {}

  std::string_view text() const { return text_; }
  std::size_t size() const { return ends_.size(); }  // the number of lists
  PlacedNames list(std::size_t i) const {
    std::size_t begin = firstName(i);
    return {text_, std::span<const TextPlace>(names_).subspan(begin, endName(i) - begin)};
  }

  // Every name of every list, by its index in the store.
  std::size_t nameCount() const { return names_.size(); }
  std::size_t firstName(std::size_t list) const { return list == 0 ? 0 : ends_[list - 1]; }
  std::size_t endName(std::size_t list) const { return ends_[list]; }
  std::string_view name(std::size_t index) const { return names_[index].in(text_); }
  // name must be a piece of the text.
  void rename(std::size_t index, std::string_view name) {
    names_[index] = TextPlace::of(name, text_);
  }

  // Adds a name, a piece of the text, to the list being built; endList closes it.
  void add(std::string_view name) { names_.push_back(TextPlace::of(name, text_)); }
  void endList() { ends_.push_back(static_cast<std::uint32_t>(names_.size())); }
  void reserve(std::size_t lists, std::size_t names) {
    ends_.reserve(lists);
    names_.reserve(names);
  }

 private:
  std::string_view text_;
  std::vector<TextPlace> names_;
  std::vector<std::uint32_t> ends_;  // list i holds names_[firstName(i), ends_[i])
};

// A dependency line cut into its dependencies: sides gets the left side and
// the right side of each, in order (one side when the line has no arrow).
//  1. A label before the first left side, "F =", "F:", "F := {", is dropped
//     (kBracketsSlip): a name, then "=", ":" or ":=", then a blank or a
//     bracket; on a line of one dependency only before "{" ("F = {A->B}").
//  2. Between two arrows, the text is cut where the next left side starts: at
//     the first ";", else at the first "," with a blank beside it, else at the
//     first run of blanks, else at the first ","; "A->B, C->D" and
//     "A->B;B->C" are two dependencies each (kListSlip).
//  3. With nothing to cut at, the line is a chain: A->B->C is A->B and B->C,
//     the middle side given twice (kArrowSlip).
// Adds kArrowSlip too when an arrow is not "->", "->>" or "↠"; kMultivaluedSlip
// when one is multivalued (see multivaluedArrows; dependency k is arrow k).
void splitDependencies(std::string_view line, std::vector<std::string_view>& sides,
                       std::uint16_t& slips);

// A schema line cut into its schemas: sides gets each schema's text, or the whole line when
// it holds one. A line holds several when, once a label and brackets around it all are
// dropped ("ρ = {...}", "{...}"), it is a list (cut at "," and ";" outside brackets) of two
// items or more and either every item is labelled, "R1(A,B)", "R1 = ABC", "R1: A B", or the
// list was in bare braces (no label before them) and every item is a run of capital letters,
// none twice, one of them two letters or longer, some letter in two of them ("{ABC, CDE}";
// "{ID, NAME}" and "R = {AB, CD}" are one schema's names). Then kSchemaListSlip.
void splitSchemas(std::string_view line, std::vector<std::string_view>& sides,
                  std::uint16_t& slips);

// True when a line without an arrow is a heading that names what follows:
// once unwrapped (unwrapSide), a name (words, no separator, bracket or
// quote), then ":", "=" or ":=", perhaps an opening bracket, and nothing else
// ("Schemas:", "FDs:", "Functional dependencies:", "F = {").
bool isHeading(std::string_view line);

// One side (a line without an arrow, or one side of a dependency) without
// what wraps its names: blanks, "," and ";" at either end; brackets around the
// whole side, "{A,B}", "(A,B)", "[A,B]", on an arrowless line also after a
// name, "R1(A,B)", "R1 = {A,B}", "R1: (A,B)"; on an arrowless line a label,
// one word followed by "=" or ":=" ("R = ABCDE"), or by ":" and a blank
// ("R1: A B"); any brace at either end.
// Repeated while anything changes. Braces left inside separate names (see
// appendNames).
std::string_view unwrapSide(std::string_view side, bool arrowless, std::uint16_t& slips);

// True when a line without an arrow gives no name at all: nothing but separators,
// blanks and brackets ("," or "{}" or "R1()").
bool holdsNoName(std::string_view line);

// True when the side holds two names or more between "," and ";", and one of
// them has a space inside ("first name,last name"): names then keep their
// inner blanks.
bool holdsNamesWithBlanks(std::string_view side);

// About how many names appendNames finds in the side, for reserving room:
// the places where a name may start after a separator or an ASCII blank.
std::size_t countNameStarts(std::string_view side);

// Cuts an unwrapped side into names and adds them as a new list: ",", ";",
// "{" and "}" separate names (a brace that was dropped could join "-" and ">"
// into an arrow), and so do runs of blanks when blanksSeparate; names are
// trimmed of blanks, and empty names dropped.
void appendNames(std::string_view side, bool blanksSeparate, NameLists& lists,
                 std::uint16_t& slips);

}  // namespace lossless
