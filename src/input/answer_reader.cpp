// Reading an answer file into its items, each with what could not be read.
#include "input/answer_reader.hpp"

#include <algorithm>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Turns the text of an answer into a sheet of items, one line at a time. readAnswer cuts the
// comment, splits the line at its first colon and finds the kind, and readValue then fills the
// fields of the item that belong to that kind. A problem is recorded in the item by fail, and
// reading goes on with the next line. The helpers pass views into the text, but what an item keeps
// is copied into strings, so the sheet does not depend on the text.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes ASCII letters only. The bytes of accented letters in UTF-8 lie outside A to Z and pass
// through, so an accented capital does not match its small letter.
std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The line without its comment: from a "#" that starts it or follows a blank.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The blank before "#" matters: "C#" keeps its sign, while "C #x" is cut to "C ".
    if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The parts of a value between any of separators, each trimmed; parts of only blanks are left
// out.
std::vector<std::string_view> parts(std::string_view value, std::string_view separators = ";|") {
  std::vector<std::string_view> out;
  for (;;) {
    std::size_t cut = value.find_first_of(separators);
    std::string_view part = trimmed(value.substr(0, cut));
    if (!part.empty()) out.push_back(part);
    if (cut == std::string_view::npos) return out;
    value.remove_prefix(cut + 1);
  }
}

// The names of a list separated by ","; false when one is empty. An empty list has no names.
bool names(std::string_view list, std::vector<std::string>& out) {
  // "A,,B" and "A," both give false, and the names before the gap are already in out by then. The
  // empty list is accepted so that "->B" can have no left side.
  list = trimmed(list);
  if (list.empty()) return true;
  for (;;) {
    std::size_t comma = list.find(',');
    std::string_view name = trimmed(list.substr(0, comma));
    if (name.empty()) return false;
    out.emplace_back(name);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

// Parts read before the fault stay in the item, so its lists may be partly filled.
void fail(AnswerItem& item, AnswerFault fault, std::string_view text) {
  item.fault = fault;
  item.faultText = std::string(text);
}

// The words for yes and for no.
constexpr std::array<std::string_view, 6> kYes = {"yes", "true", "igen", "igaz", "\u2713", "\u2714"};
constexpr std::array<std::string_view, 6> kNo = {"no", "false", "nem", "hamis", "\u2717", "\u2718"};

// The forms as written, lowered, with their number (1NF to BCNF 1 to 4, 4NF 5).
struct FormWord {
  std::string_view word;
  unsigned form;
};
constexpr std::array<FormWord, 8> kFormWords = {{{"1nf", 1},
                                                 {"2nf", 2},
                                                 {"3nf", 3},
                                                 {"bcnf", 4},
                                                 {"boyce-codd", 4},
                                                 {"boyce-codd nf", 4},
                                                 {"boyce codd", 4},
                                                 {"4nf", 5}}};

// The arrows of a dependency: where the first one is and how long it is.
std::pair<std::size_t, std::size_t> findArrow(std::string_view text) {
  // npos is the largest size_t, so an arrow that is not found never beats best. The length is
  // returned too because the arrows differ in bytes: two for "->", three for "→" in UTF-8.
  std::size_t best = std::string_view::npos, length = 0;
  for (std::string_view arrow : {std::string_view("->"), std::string_view("\u2192"),
                                 std::string_view("=>")}) {
    std::size_t at = text.find(arrow);
    if (at < best) {
      best = at;
      length = arrow.size();
    }
  }
  return {best, length};
}

// A part of a cover with several arrows, "A->B, C->D", split at the last "," before each arrow
// after the first.
std::vector<std::string_view> dependencyParts(std::string_view part) {
  std::vector<std::string_view> out;
  for (;;) {
    auto [arrow, length] = findArrow(part);
    if (arrow == std::string_view::npos) break;
    auto [next, nextLength] = findArrow(part.substr(arrow + length));
    if (next == std::string_view::npos) break;
    // For "A->B, C->D" the arrows are at 1 and 7, and the last comma before the second is at 4,
    // giving "A->B" and "C->D". Taking the last comma means a later left side has one name: "A->B,
    // C, D->E" splits into "A->B, C" and "D->E".
    std::size_t comma = part.substr(0, arrow + length + next).rfind(',');
    // The comma has to lie between the two arrows; one inside the left side, as in "A,B->C",
    // separates names and not dependencies.
    if (comma == std::string_view::npos || comma < arrow) break;
    out.push_back(trimmed(part.substr(0, comma)));
    part = trimmed(part.substr(comma + 1));
  }
  out.push_back(part);
  return out;
}

// The sets of a part: each "{...}" group when it has braces, otherwise the part.
bool readSets(AnswerItem& item, std::string_view part) {
  // Without braces the whole part is one set, so "A,B" is a single set of two names.
  if (part.find('{') == std::string_view::npos) {
    std::vector<std::string> set;
    if (!names(part, set)) return false;
    item.sets.push_back(std::move(set));
    return true;
  }
  while (!part.empty()) {
    std::size_t open = part.find('{');
    std::string_view before = trimmed(part.substr(0, open));
    // Between groups only blanks and one comma may stand: "{A,B}, {C}" gives two sets, "{A} B"
    // fails. A comma after the last group passes, and "{}" adds an empty set.
    if (!before.empty() && before != ",") return false;
    if (open == std::string_view::npos) return true;
    std::size_t close = part.find('}', open);
    if (close == std::string_view::npos) return false;
    std::vector<std::string> set;
    if (!names(part.substr(open + 1, close - open - 1), set)) return false;
    item.sets.push_back(std::move(set));
    part = trimmed(part.substr(close + 1));
  }
  return true;
}

// item.kind must be set before the call. The list kinds append to what the item holds, which lets
// readAnswer call this again for each continuation line.
void readValue(AnswerItem& item, std::string_view value) {
  switch (*item.kind) {
    case AnswerItemKind::Lossless:
    case AnswerItemKind::Preserving: {
      std::string word = lowered(value);
      bool yes = std::find(kYes.begin(), kYes.end(), word) != kYes.end();
      if (!yes && std::find(kNo.begin(), kNo.end(), word) == kNo.end()) {
        return fail(item, AnswerFault::NotYesNo, value);
      }
      item.yes = yes;
      return;
    }
    case AnswerItemKind::Forms:
      // Only here is a comma a separator between parts, as a form has no names inside it: "1NF,
      // BCNF" gives 1 and 4.
      for (std::string_view part : parts(value, ";,|")) {
        std::string word = lowered(part);
        auto found = std::find_if(kFormWords.begin(), kFormWords.end(),
                                  [&](const FormWord& form) { return form.word == word; });
        if (found == kFormWords.end()) return fail(item, AnswerFault::NotAForm, part);
        item.forms.push_back(found->form);
      }
      return;
    case AnswerItemKind::Cover:
      for (std::string_view group : parts(value)) {
        // Separators ";" and "|" are cut first, then each group is split at the commas that start
        // a new dependency.
        for (std::string_view part : dependencyParts(group)) {
          auto [arrow, length] = findArrow(part);
          if (arrow == std::string_view::npos) return fail(item, AnswerFault::NoArrow, part);
          AnswerDependency dependency;
          if (!names(part.substr(0, arrow), dependency.lhs) ||
              !names(part.substr(arrow + length), dependency.rhs)) {
            return fail(item, AnswerFault::EmptyName, part);
          }
          item.dependencies.push_back(std::move(dependency));
        }
      }
      return;
    case AnswerItemKind::Keys:
    case AnswerItemKind::ThirdNormalForm:
    case AnswerItemKind::BoyceCodd:
    case AnswerItemKind::FourthNormalForm:
      for (std::string_view part : parts(value)) {
        if (!readSets(item, part)) return fail(item, AnswerFault::EmptyName, part);
      }
      return;
  }
}

}  // namespace

std::optional<AnswerItemKind> answerItemKind(std::string_view written) {
  std::string key = lowered(written);
  auto known = std::find(kAnswerItemNames.begin(), kAnswerItemNames.end(), key);
  // The position in kAnswerItemNames is cast to the kind, so the array and the enum must keep the
  // same order.
  if (known != kAnswerItemNames.end()) {
    return static_cast<AnswerItemKind>(known - kAnswerItemNames.begin());
  }
  // Compared with the lowered key, so these names must be written in small letters.
  static constexpr std::pair<std::string_view, AnswerItemKind> kHungarian[] = {
      {"veszteségmentes", AnswerItemKind::Lossless},
      {"függőségőrző", AnswerItemKind::Preserving},
      {"kulcsok", AnswerItemKind::Keys},
      {"normálformák", AnswerItemKind::Forms},
      {"fedés", AnswerItemKind::Cover}};
  for (const auto& [name, kind] : kHungarian) {
    if (key == name) return kind;
  }
  return {};
}

namespace {

bool takesList(AnswerItemKind kind) {
  // Any kind other than these two accepts continuation lines, including one added later, so its
  // readValue case must append.
  return kind != AnswerItemKind::Lossless && kind != AnswerItemKind::Preserving;
}

}  // namespace

AnswerSheet readAnswer(std::string_view text) {
  AnswerSheet sheet;
  // The line on which each kind was first given; 0 means not yet, which works because lines count
  // from 1.
  std::array<std::size_t, kAnswerItemNames.size()> seenOn{};
  // The item a line without ":" goes on: the last one read, when it takes a list.
  std::optional<std::size_t> listItem;
  // The number also advances over blank and comment lines, so it matches the line in the file.
  for (std::size_t number = 1; !text.empty(); ++number) {
    std::string_view line = takeLine(text);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::string_view content = trimmed(withoutComment(line));
    if (content.empty()) continue;
    std::size_t colon = content.find(':');
    if (colon == std::string_view::npos && listItem) {
      AnswerItem& item = sheet.items[*listItem];
      // Once the item has a fault its further lines are dropped, which keeps the first fault and
      // adds no new items for them.
      if (item.fault == AnswerFault::None) readValue(item, content);
      continue;
    }
    AnswerItem item;
    item.line = number;
    // Any line that gets here ends the open list. After "lossless: yes" a line without a colon is
    // therefore NotAnItem.
    listItem.reset();
    if (colon == std::string_view::npos) {
      fail(item, AnswerFault::NotAnItem, content);
      sheet.items.push_back(std::move(item));
      continue;
    }
    item.item = std::string(trimmed(content.substr(0, colon)));
    std::optional<AnswerItemKind> kind = answerItemKind(item.item);
    if (!kind) {
      fail(item, AnswerFault::UnknownItem, item.item);
    } else {
      auto index = static_cast<std::size_t>(*kind);
      item.kind = kind;
      if (seenOn[index] != 0) {
        item.firstLine = seenOn[index];
        fail(item, AnswerFault::Repeated, item.item);
      } else {
        // Noted before the value is read, so a first item with a bad value still counts and a
        // second one is Repeated.
        seenOn[index] = number;
        readValue(item, trimmed(content.substr(colon + 1)));
        // The item is not in the sheet yet; size() is the index that the push_back below gives it.
        // An index also stays valid when the vector grows.
        if (takesList(*kind)) listItem = sheet.items.size();
      }
    }
    sheet.items.push_back(std::move(item));
  }
  return sheet;
}

std::string answerItemLabel(const AnswerItem& item) {
  if (item.kind) return std::string(kAnswerItemNames[static_cast<std::size_t>(*item.kind)]);
  // An unknown item can have an empty name, as in ": yes", and is then labelled by its line.
  if (!item.item.empty()) return item.item;
  return "line " + std::to_string(item.line);
}

}  // namespace lossless
