// Reading an answer file into its items, each with what could not be read.
#include "input/answer_reader.hpp"

#include <algorithm>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text, so it is valid only as long as that text is.
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change. The bytes of longer UTF-8 characters are all above 0x7F and pass
    // through untouched, whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The line without its comment: from a "#" that starts it or follows a blank.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A "#" inside a word is kept: "A#,B" stays whole, while "A #x" is cut to "A ".
    if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The parts of a value between ";", each trimmed; parts of only blanks are left out.
std::vector<std::string_view> parts(std::string_view value) {
  std::vector<std::string_view> out;
  for (;;) {
    std::size_t semicolon = value.find(';');
    std::string_view part = trimmed(value.substr(0, semicolon));
    if (!part.empty()) out.push_back(part);
    // Tested after the part is stored, so the text behind the last ";" counts as well: "A;;B"
    // gives A and B.
    if (semicolon == std::string_view::npos) return out;
    value.remove_prefix(semicolon + 1);
  }
}

// The names of a list separated by ","; false when one is empty. An empty list has no names.
bool names(std::string_view list, std::vector<std::string>& out) {
  list = trimmed(list);
  // Lets a dependency have an empty side, as in "->A".
  if (list.empty()) return true;
  for (;;) {
    std::size_t comma = list.find(',');
    std::string_view name = trimmed(list.substr(0, comma));
    // Catches "A,,B" and also "A,", whose rest after the comma is empty. out then already holds
    // the earlier names, so callers drop it on false.
    if (name.empty()) return false;
    out.emplace_back(name);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

void fail(AnswerItem& item, AnswerFault fault, std::string_view text) {
  item.fault = fault;
  item.faultText = std::string(text);
}

// item.kind must be set before the call. Reading stops at the first bad part, but the parts before
// it stay in the item: "1NF;x" leaves forms with 1 and a fault, so a reader of the item has to
// look at fault first.
void readValue(AnswerItem& item, std::string_view value) {
  switch (*item.kind) {
    case AnswerItemKind::Lossless:
    case AnswerItemKind::Preserving: {
      std::string word = lowered(value);
      if (word != "yes" && word != "no") return fail(item, AnswerFault::NotYesNo, value);
      item.yes = word == "yes";
      return;
    }
    case AnswerItemKind::Forms:
      for (std::string_view part : parts(value)) {
        std::string word = lowered(part);
        static constexpr std::array<std::string_view, 4> kForms = {"1nf", "2nf", "3nf", "bcnf"};
        auto found = std::find(kForms.begin(), kForms.end(), word);
        if (found == kForms.end()) return fail(item, AnswerFault::NotAForm, part);
        // The position in kForms plus one is the stored number, so the order of that array
        // matters: "bcnf" at position 3 gives 4. A form written twice is stored twice.
        item.forms.push_back(static_cast<unsigned>(found - kForms.begin()) + 1);
      }
      return;
    case AnswerItemKind::Cover:
      for (std::string_view part : parts(value)) {
        // The first arrow splits the part, so "A->B->C" has the left name A and the right name
        // "B->C".
        std::size_t arrow = part.find("->");
        if (arrow == std::string_view::npos) return fail(item, AnswerFault::NoArrow, part);
        AnswerDependency dependency;
        if (!names(part.substr(0, arrow), dependency.lhs) ||
            !names(part.substr(arrow + 2), dependency.rhs)) {
          return fail(item, AnswerFault::EmptyName, part);
        }
        item.dependencies.push_back(std::move(dependency));
      }
      return;
    case AnswerItemKind::Keys:
    case AnswerItemKind::ThirdNormalForm:
    case AnswerItemKind::BoyceCodd:
      for (std::string_view part : parts(value)) {
        std::vector<std::string> set;
        if (!names(part, set)) return fail(item, AnswerFault::EmptyName, part);
        item.sets.push_back(std::move(set));
      }
      return;
  }
}

}  // namespace

AnswerSheet readAnswer(std::string_view text) {
  AnswerSheet sheet;
  // The line on which each kind was first given, indexed like kAnswerItemNames. Lines count from
  // 1, so 0 can mean not seen yet.
  std::array<std::size_t, kAnswerItemNames.size()> seenOn{};
  // number also advances on skipped blank and comment lines, because continue still runs the
  // increment.
  for (std::size_t number = 1; !text.empty(); ++number) {
    std::string_view line = takeLine(text);
    // The last line may end without a line feed, hence the test.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::string_view content = trimmed(withoutComment(line));
    if (content.empty()) continue;
    AnswerItem item;
    item.line = number;
    std::size_t colon = content.find(':');
    if (colon == std::string_view::npos) {
      fail(item, AnswerFault::NotAnItem, content);
      sheet.items.push_back(std::move(item));
      continue;
    }
    item.item = std::string(trimmed(content.substr(0, colon)));
    std::string key = lowered(item.item);
    auto known = std::find(kAnswerItemNames.begin(), kAnswerItemNames.end(), key);
    if (known == kAnswerItemNames.end()) {
      fail(item, AnswerFault::UnknownItem, item.item);
    } else {
      // The position becomes the enum value, so kAnswerItemNames and AnswerItemKind must keep the
      // same order: "3nf" at position 5 is ThirdNormalForm.
      auto index = static_cast<std::size_t>(known - kAnswerItemNames.begin());
      item.kind = static_cast<AnswerItemKind>(index);
      // A repeated item keeps its kind, but its value is not read. seenOn stays as it was, so a
      // third occurrence also points to the first line.
      if (seenOn[index] != 0) {
        item.firstLine = seenOn[index];
        fail(item, AnswerFault::Repeated, item.item);
      } else {
        // Recorded before the value is read, so a first item with an unreadable value still makes
        // later ones repeats.
        seenOn[index] = number;
        readValue(item, trimmed(content.substr(colon + 1)));
      }
    }
    sheet.items.push_back(std::move(item));
  }
  return sheet;
}

std::string answerItemLabel(const AnswerItem& item) {
  // A known item gets the table's spelling, so "KEYS" is labelled "keys".
  if (item.kind) return std::string(kAnswerItemNames[static_cast<std::size_t>(*item.kind)]);
  if (!item.item.empty()) return item.item;
  // Reached for a line without ":" and for one like ": yes", whose item text is empty.
  return "line " + std::to_string(item.line);
}

}  // namespace lossless
