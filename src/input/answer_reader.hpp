// Reading an answer file: the items given as the answer to a decomposition problem.
//
// The answer, as UTF-8 text (decoded like an input file), is read by these rules:
//  1. A line ends at a line feed. Blanks are spaces and tabs.
//  2. A line whose first non-blank character is "#" is a comment, and so is the rest of a line
//     from a "#" that follows a blank. A line of blanks only is skipped.
//  3. Any other line is "item: value": the item is the text before the first ":", trimmed of
//     blanks and compared without regard to ASCII letter case; the value is the rest, trimmed.
//  4. lossless and preserving take yes or no (any case). forms takes normal forms (1NF, 2NF,
//     3NF, BCNF, any case) separated by ";". keys, 3nf and bcnf take sets of names: the sets
//     separated by ";", the names of a set by ",". cover takes dependencies separated by ";",
//     each X->Y with its names separated by "," (X may be empty: "->A").
//  5. A part of only blanks between ";" is skipped, so an empty value is the empty list. Names
//     are trimmed of blanks and otherwise taken byte for byte, as in the problem; an empty name
//     cannot be read.
//  6. An item given twice is read once: the first counts, the second cannot be read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class AnswerItemKind { Lossless, Preserving, Keys, Forms, Cover, ThirdNormalForm, BoyceCodd };

// The items' names as an answer writes them, in the order of AnswerItemKind.
inline constexpr std::array<std::string_view, 7> kAnswerItemNames = {
    "lossless", "preserving", "keys", "forms", "cover", "3nf", "bcnf"};

// Why a line cannot be read.
enum class AnswerFault {
  None,
  NotAnItem,    // the line has no ":"
  UnknownItem,  // the item is none of kAnswerItemNames
  Repeated,     // the item was given before, on firstLine
  NotYesNo,     // the value of lossless or preserving
  NotAForm,     // a part of forms
  NoArrow,      // a part of cover without "->"
  EmptyName,    // a part with an empty name
};

struct AnswerDependency {
  std::vector<std::string> lhs;
  std::vector<std::string> rhs;
};

// One line that is not a comment, read.
struct AnswerItem {
  std::size_t line = 0;                // 1-based, as an editor counts
  std::string item;                    // as written, trimmed
  std::optional<AnswerItemKind> kind;  // nothing when the item is not known
  AnswerFault fault = AnswerFault::None;
  std::string faultText;        // the text the fault is about: the line, value or part
  std::size_t firstLine = 0;    // Repeated: the line of the item that counts
  bool yes = false;             // lossless, preserving
  std::vector<unsigned> forms;  // 1 to 3 for 1NF to 3NF, 4 for BCNF
  std::vector<std::vector<std::string>> sets;  // keys, 3nf, bcnf
  std::vector<AnswerDependency> dependencies;  // cover
};

struct AnswerSheet {
  std::vector<AnswerItem> items;  // in line order
};

// Reads an answer; never fails: what cannot be read is an item with its fault.
AnswerSheet readAnswer(std::string_view text);

// What an item is called in a grade: its name, what was written for an unknown one, or
// "line N" for a line that names no item.
std::string answerItemLabel(const AnswerItem& item);

}  // namespace lossless
