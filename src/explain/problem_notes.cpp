// Remarks on an input that a user may not have meant.
#include "explain/problem_notes.hpp"

#include <algorithm>
#include <map>

#include "explain/wording.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Where the empty name stands: rows, and dependency sides such as "D1 left".
void noteEmptyNames(const InputModel& model, std::vector<std::string>& notes) {
  NameId empty = model.names.find("");
  if (empty == kNotFound) return;
  // The id is looked up once, so each side below is searched for a number rather than by comparing
  // text.
  auto holds = [&](NameList names) {
    return std::find(names.begin(), names.end(), empty) != names.end();
  };
  std::vector<std::string> places;
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    if (holds(model.schemas[i].names)) places.push_back(rowLabel(i));
  }
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    // The two sides are tested separately, so a dependency with the empty name on both gives two
    // places, its left and its right.
    if (holds(model.dependencies[d].lhs)) places.push_back(dependencyLabel(d) + " left");
    if (holds(model.dependencies[d].rhs)) places.push_back(dependencyLabel(d) + " right");
  }
  for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
    if (holds(model.multivalued[m].lhs)) places.push_back(multivaluedLabel(m) + " left");
    if (holds(model.multivalued[m].rhs)) places.push_back(multivaluedLabel(m) + " right");
  }
  notes.push_back("Empty name (shown as \"\"), from a leading \",\" or from \",,\": in " +
                  listText(places, places.size()) + ".");
}

// Ids from columnCount on belong to names that no schema holds, so uses[k] collects the labels of
// the dependencies that use id columnCount + k. With 3 columns and 5 names there are two lists,
// and id 4 fills uses[1]. The subtraction is unsigned and relies on names.size() being at least
// columnCount.
void noteDependencyOnlyNames(const InputModel& model, std::vector<std::string>& notes) {
  std::vector<std::vector<std::string>> uses(model.names.size() - model.columnCount);
  auto note = [&](NameList side, const std::string& label) {
    for (NameId name : side) {
      if (name < model.columnCount) continue;
      auto& list = uses[name - model.columnCount];
      // Comparing with the last label is enough to avoid repeats: both sides of one dependency are
      // noted before the next begins, so a name used twice in it meets its own label at the back.
      if (list.empty() || list.back() != label) list.push_back(label);
    }
  };
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    for (NameList side : {model.dependencies[d].lhs, model.dependencies[d].rhs}) {
      note(side, dependencyLabel(d));
    }
  }
  for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
    for (NameList side : {model.multivalued[m].lhs, model.multivalued[m].rhs}) {
      note(side, multivaluedLabel(m));
    }
  }
  for (std::size_t k = 0; k < uses.size() && k < kListedItems; ++k) {
    // Turns the list index back into an id. Ids count from 0 and the sentence counts columns from
    // 1: with 3 columns, k = 0 is id 3, told as column 4.
    auto column = static_cast<NameId>(model.columnCount + k);
    notes.push_back(nameText(model.names.name(column)) + " stands only in dependencies (" +
                    listText(uses[k], uses[k].size()) +
                    "): no schema holds it, so it gets column " + std::to_string(column + 1) +
                    ", marked " + columnHeading(model, column) +
                    ", with a non-distinguished symbol in every row. The verdict looks only at "
                    "the attribute columns.");
  }
  if (uses.size() > kListedItems) {
    notes.push_back("... and " + countText(uses.size() - kListedItems, "more name") +
                    " that stand only in dependencies.");
  }
}

// Reads layout.dependencyHasArrow by the index of the model's dependency, so both must come from
// the same text and leave out the same lines.
void noteDependencySides(const InputModel& model, const InputLayout& layout,
                         std::vector<std::string>& notes) {
  std::vector<std::string> noArrow, emptyRight, emptyLeft;
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    const FunctionalDependency& dependency = model.dependencies[d];
    // Tested before the empty right side, because a line without an arrow has one too and would
    // otherwise be told twice.
    if (!layout.dependencyHasArrow[d]) {
      noArrow.push_back(dependencyLabel(d));
    } else if (dependency.rhs.empty()) {
      emptyRight.push_back(dependencyLabel(d));
    }
    // Not part of the chain above: a dependency with an arrow and nothing on either side belongs
    // in both emptyRight and emptyLeft.
    if (dependency.lhs.empty()) emptyLeft.push_back(dependencyLabel(d));
  }
  if (!noArrow.empty()) {
    notes.push_back("Lines without \"->\": " + listText(noArrow, noArrow.size()) +
                    ". All names of such a line are left-hand names and its right-hand side is "
                    "empty, so it never changes the tableau.");
  }
  if (!emptyRight.empty()) {
    notes.push_back("Nothing after \"->\": " + listText(emptyRight, emptyRight.size()) +
                    ". Such a dependency never changes the tableau.");
  }
  if (!emptyLeft.empty()) {
    notes.push_back("Empty left-hand side: " + listText(emptyLeft, emptyLeft.size()) +
                    ". All rows agree on it, so each of its right-hand columns ends with one "
                    "symbol in every row.");
  }
}

void noteRepeatedSchemas(const InputModel& model, std::vector<std::string>& notes) {
  // For each first row, the later rows with the same names in the same order,
  // and those with the same set of names only.
  std::map<std::vector<NameId>, std::uint32_t> byOrder, bySet;
  // Keyed by the first row of a group, so the ordered maps give the remarks by ascending first
  // row, and the rows within each group ascend as well.
  std::map<std::uint32_t, RowList> sameOrder, sameSet;
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    std::vector<NameId> names(model.schemas[i].names.begin(), model.schemas[i].names.end());
    // try_emplace keeps the row already stored, so order->second stays the first row with this
    // list. The key is a copy, which the sorting of names below leaves alone.
    auto [order, newOrder] = byOrder.try_emplace(names, i);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    auto [set, newSet] = bySet.try_emplace(names, i);
    // A row joins at most one group, and the same order wins. For the schemas A,B then B,A then
    // B,A, row index 1 goes under sameSet[0], but row index 2 goes under sameOrder[1], not under
    // row 0.
    if (!newOrder) {
      sameOrder[order->second].push_back(i);
    } else if (!newSet) {
      sameSet[set->second].push_back(i);
    }
  }
  // One count for both kinds of group, so they share the limit. It passes kListedItems only when a
  // further group exists, so exactly kListedItems groups bring no closing remark.
  std::size_t told = 0;
  for (auto& [groups, wording] : {std::pair{&sameOrder, " (the same names in the same order): "},
                                  std::pair{&sameSet,
                                            " (the same set of names, in another order "
                                            "or with a name repeated): "}}) {
    for (const auto& [first, rows] : *groups) {
      if (++told > kListedItems) break;
      notes.push_back("Same schema as " + rowLabel(first) + wording + rowListText(rows) + ".");
    }
  }
  if (told > kListedItems) notes.push_back("... and more repeated schemas.");
}

}  // namespace

// Walks the text again by the reader's line rules, since the model does not tell a missing arrow
// from an empty right side.
InputLayout inputLayout(std::string_view decodedText, bool multivalued) {
  InputLayout layout;
  std::string_view rest = withoutByteOrderMark(decodedText);
  // Past the schemas and the empty line that ends them.
  while (!rest.empty() && !takeLine(rest).empty()) continue;
  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    DependencyText parts = splitAtArrow(line);
    // Splitting "A->>B" at its arrow leaves ">B" on the right. Such a line must add no entry, or
    // the later entries would no longer match the indexes of model.dependencies.
    if (multivalued && parts.rhs.starts_with('>')) continue;
    // Without an arrow the left part is the whole line: "A,B" gives 3 and 3, so false, while
    // "A->B" gives 1 and 4, so true.
    layout.dependencyHasArrow.push_back(parts.lhs.size() != line.size());
  }
  if (!rest.empty()) {
    // Counts line ends, then adds one for a last line that has none: "X\nY" and "X\nY\n" both give
    // 2.
    layout.ignoredLines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n'));
    if (rest.back() != '\n') ++layout.ignoredLines;
  }
  return layout;
}

std::vector<std::string> problemNotes(const InputModel& model) {
  // Dereferences model.text, so the model must still hold its decoded text. Lines with "->>" are
  // skipped just when the model keeps some apart.
  InputLayout layout = inputLayout(*model.text, !model.multivalued.empty());
  std::vector<std::string> notes;
  noteDependencyOnlyNames(model, notes);
  noteEmptyNames(model, notes);
  noteDependencySides(model, layout, notes);
  noteRepeatedSchemas(model, notes);
  if (layout.ignoredLines > 0) {
    notes.push_back("Ignored: " + countText(layout.ignoredLines, "line") +
                    " after the empty line that ends the dependencies.");
  }
  return notes;
}

}  // namespace lossless
