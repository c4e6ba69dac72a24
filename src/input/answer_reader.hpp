// Reading an answer file: the items given as the answer to a decomposition problem.
//
// The answer, as UTF-8 text (decoded like an input file), is read by these rules:
//  1. A line ends at a line feed. Blanks are spaces and tabs.
//  2. A line whose first non-blank character is "#" is a comment, and so is the rest of a line
//     from a "#" that follows a blank. A line of blanks only is skipped.
//  3. Any other line is "item: value": the item is the text before the first ":", trimmed of
//     blanks and compared without regard to ASCII letter case, in English or Hungarian
//     (veszteségmentes, függőségőrző, kulcsok, normálformák, fedés); the value is the rest,
//     trimmed. A line without ":" after an item that takes a list (keys, forms, cover, 3nf,
//     bcnf, 4nf) goes on that list, so a list may be written one part per line.
//  4. lossless and preserving take yes or no, also true/false, igen/nem, igaz/hamis, ✓/✗ (any
//     ASCII case). forms takes normal forms (1NF, 2NF, 3NF, BCNF or Boyce-Codd, 4NF, any case)
//     separated by ";", "," or "|". keys, 3nf, bcnf and 4nf take sets of names: the sets
//     separated by ";" or "|", or each in braces ("{A,B}, {C}"), the names of a set by ",".
//     cover takes dependencies separated by ";" or "|" (or by "," before a left side: "A->B,
//     C->D"), each X->Y (also X→Y or X=>Y) with its names separated by "," (X may be empty).
//  5. A part of only blanks between separators is skipped, so an empty value is the empty
//     list. Names are trimmed of blanks and otherwise taken byte for byte, as in the problem;
//     an empty name cannot be read. A name the problem does not have may still stand for
//     several: see the grading.
//  6. An item given twice is read once: the first counts, the second cannot be read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class AnswerItemKind {
  Lossless,
  Preserving,
  Keys,
  Forms,
  Cover,
  ThirdNormalForm,
  BoyceCodd,
  FourthNormalForm
};

// The items' names as an answer writes them, in the order of AnswerItemKind.
inline constexpr std::array<std::string_view, 8> kAnswerItemNames = {
    "lossless", "preserving", "keys", "forms", "cover", "3nf", "bcnf", "4nf"};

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
  std::vector<unsigned> forms;  // 1 to 3 for 1NF to 3NF, 4 for BCNF, 5 for 4NF
  std::vector<std::vector<std::string>> sets;  // keys, 3nf, bcnf, 4nf
  std::vector<AnswerDependency> dependencies;  // cover
};

struct AnswerSheet {
  std::vector<AnswerItem> items;  // in line order
};

// Reads an answer; never fails: what cannot be read is an item with its fault.
AnswerSheet readAnswer(std::string_view text);

// The item an item name stands for: an English one (any ASCII case) or a Hungarian one;
// nothing for another name.
std::optional<AnswerItemKind> answerItemKind(std::string_view name);

// What an item is called in a grade: its name, what was written for an unknown one, or
// "line N" for a line that names no item.
std::string answerItemLabel(const AnswerItem& item);

}  // namespace lossless
