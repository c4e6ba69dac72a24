// How names, symbols, rows and dependencies are written in an explanation,
// the same in the text and the HTML form.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.hpp"

namespace lossless {

// Lists longer than this are cut short with "... (N in all)".
inline constexpr std::size_t kListedItems = 64;

// aJ for a distinguished symbol; bIJ for another, or b_I_J when I or J has
// more than one digit (b113 could be row 11 or column 13).
std::string symbolText(const TableauCell& cell);
// A UTF-8 name as shown (displayName): quoted when it is empty or starts or
// ends with a space or a tab, control characters written visibly.
std::string nameText(std::string_view name);
// "lossless (veszteségmentes)" or "not lossless (nem veszteségmentes)", in
// UTF-8: the verdict and the word lossless writes for it.
std::string verdictWords(bool lossless);
// A symbol in HTML, its numbers as subscripts: a<sub>1</sub>, b<sub>13</sub>,
// b<sub>1,13</sub> when a number has more than one digit.
std::string symbolHtml(const TableauCell& cell);
// A symbol inside a sentence that goes through HTML escaping: the letter, then
// the subscript between the control characters kSubscriptStart and
// kSubscriptEnd, which no shown name holds (displayName writes controls as
// escapes); withSubscripts turns them into <sub> elements after escaping.
inline constexpr char kSubscriptStart = '\x02';
inline constexpr char kSubscriptEnd = '\x03';
std::string symbolMarked(const TableauCell& cell);
std::string withSubscripts(std::string escaped);
// Names joined by ",", as in the input; all of them in quotes when one needs them.
std::string nameListText(const InputModel& model, std::span<const NameId> names);
// "B,C -> A"; "-> A" and "B ->" when a side is empty.
std::string dependencyText(const InputModel& model, const FunctionalDependency& dependency);
// A dependency line of the problem: as dependencyText, or "B,C (no arrow)" for a line
// without "->", which the tool reads as left-hand names only.
std::string dependencyLineText(const InputModel& model, const FunctionalDependency& dependency,
                               bool arrow);
// "D2".
std::string dependencyLabel(std::size_t index);
// A column heading: the name, with "*" when no schema holds it.
std::string columnHeading(const InputModel& model, NameId column);
// The names of the columns begin to end joined by ",", all of them in quotes when one needs
// them, each marked "*" when no schema holds it; "... (N in all)" after kListedItems.
std::string columnListText(const InputModel& model, NameId begin, NameId end);
// "R1" for row 0.
std::string rowLabel(std::uint32_t row);
// rowLabel for a schema's row; "row 4" for a row a multivalued dependency added.
std::string rowName(const InputModel& model, std::uint32_t row);
// rowName as a sentence begins with it: "R1", "Row 4".
std::string rowNameAtStart(const InputModel& model, std::uint32_t row);
// "R1, row 4": rowListText with rowName.
std::string rowNamesText(const InputModel& model, const RowList& rows);
// "Course ->> Teacher"; "->> A" and "B ->>" when a side is empty.
std::string multivaluedText(const InputModel& model, const MultivaluedDependency& dependency);
// "MVD2": the second multivalued dependency line.
std::string multivaluedLabel(std::size_t index);
// "A", "A and B", "A, B and C": names through nameText, at most kListedItems.
std::string namesInWords(const InputModel& model, const std::vector<NameId>& names);
// Items joined by separator, at most kListedItems of them; "... (total in
// all)" follows when total is more than that.
std::string listText(const std::vector<std::string>& items, std::size_t total,
                     std::string_view separator = ", ");
// "R1, R3".
std::string rowListText(const RowList& rows);
// prefix and number, as "R3"; appended rather than joined with +, which g++ 12
// reports falsely as overlapping copies (-Wrestrict).
std::string numbered(std::string_view prefix, std::size_t number);
// "1 line", "3 lines" from "{1} line" and "{1} lines": the form the language's plural rule picks
// for count (Hungarian keeps the noun singular after a numeral).
std::string countText(std::size_t count, std::string_view singular, std::string_view plural);
// "... (12 in all)", for a list cut short.
std::string inAllText(std::size_t total);

}  // namespace lossless
