// Remarks on an input that a user may not have meant.
#include "explain/problem_notes.hpp"

#include <algorithm>
#include <map>

#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// Where the empty name stands: rows, and dependency sides such as "D1 left".
void noteEmptyNames(const InputModel& model, std::vector<std::string>& notes) {
  // Looked up once, so the scans below compare ids instead of text. With no such id in the model
  // there is nothing to report.
  NameId empty = model.names.find("");
  if (empty == kNotFound) return;
  auto holds = [&](NameList names) {
    return std::find(names.begin(), names.end(), empty) != names.end();
  };
  std::vector<std::string> places;
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    if (holds(model.schemas[i].names)) places.push_back(rowLabel(i));
  }
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    // Each side is tested by itself, so a dependency with the name on both sides gives two places,
    // "left" before "right". A side that repeats the name still gives one, because the search
    // stops at the first match.
    if (holds(model.dependencies[d].lhs)) places.push_back(translate("{1} left", {dependencyLabel(d)}));
    if (holds(model.dependencies[d].rhs)) {
      places.push_back(translate("{1} right", {dependencyLabel(d)}));
    }
  }
  for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
    if (holds(model.multivalued[m].lhs)) places.push_back(translate("{1} left", {multivaluedLabel(m)}));
    if (holds(model.multivalued[m].rhs)) {
      places.push_back(translate("{1} right", {multivaluedLabel(m)}));
    }
  }
  notes.push_back(translate("Empty name (shown as \"\"), from a leading \",\" or from \",,\": in {1}.",
                            {listText(places, places.size())}));
}

// Names that no schema holds have the ids from columnCount upwards, and this remark rests on that
// numbering. The labels of the dependencies using such a name are gathered in the slot id -
// columnCount. With columnCount 3 and 5 names there are two slots, and id 4 uses slot 1.
// names.size() must not be below columnCount, or the unsigned subtraction that sizes the list
// wraps.
void noteDependencyOnlyNames(const InputModel& model, std::vector<std::string>& notes) {
  std::vector<std::vector<std::string>> uses(model.names.size() - model.columnCount);
  auto note = [&](NameList side, const std::string& label) {
    for (NameId name : side) {
      if (name < model.columnCount) continue;
      auto& list = uses[name - model.columnCount];
      // Labels arrive grouped by dependency, so comparing with the last one is enough to drop
      // repeats, such as a name on both sides of one dependency. Visiting the dependencies in
      // another grouping would need a full search here.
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
  // At most kListedItems names get a sentence of their own, in id order; the remainder is counted
  // in one closing line. Ids are 0-based and the column number in the sentence is 1-based, hence
  // the column + 1.
  for (std::size_t k = 0; k < uses.size() && k < kListedItems; ++k) {
    auto column = static_cast<NameId>(model.columnCount + k);
    notes.push_back(translate(
        "{1} stands only in dependencies ({2}): no schema holds it, so it gets column {3}, marked "
        "{4}, with a non-distinguished symbol in every row. The verdict looks only at the "
        "attribute columns.",
        {nameText(model.names.name(column)), listText(uses[k], uses[k].size()),
         std::to_string(column + 1), columnHeading(model, column)}));
  }
  if (uses.size() > kListedItems) {
    notes.push_back(translate("... and {1} that stand only in dependencies.",
                              {countText(uses.size() - kListedItems, "{1} more name", "{1} more names")}));
  }
}

// Reads dependencyHasArrow[d] beside dependencies[d], so the layout must come from the same text
// as the model and leave out multivalued lines exactly when the model keeps them apart. Otherwise
// the arrows shift onto other dependencies.
void noteDependencySides(const InputModel& model, const InputLayout& layout,
                         std::vector<std::string>& notes) {
  std::vector<std::string> noArrow, emptyRight, emptyLeft;
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    const FunctionalDependency& dependency = model.dependencies[d];
    // A line without an arrow also has an empty right side, so it is sorted out first and gets
    // just the more exact remark.
    if (!layout.dependencyHasArrow[d]) {
      noArrow.push_back(dependencyLabel(d));
    } else if (dependency.rhs.empty()) {
      emptyRight.push_back(dependencyLabel(d));
    }
    // Tested apart from the right side: a dependency with both sides empty and an arrow stands in
    // two remarks.
    if (dependency.lhs.empty()) emptyLeft.push_back(dependencyLabel(d));
  }
  if (!noArrow.empty()) {
    notes.push_back(translate(
        "Lines without \"->\": {1}. All names of such a line are left-hand names and its "
        "right-hand side is empty, so it never changes the tableau.",
        {listText(noArrow, noArrow.size())}));
  }
  if (!emptyRight.empty()) {
    notes.push_back(translate("Nothing after \"->\": {1}. Such a dependency never changes the tableau.",
                              {listText(emptyRight, emptyRight.size())}));
  }
  if (!emptyLeft.empty()) {
    notes.push_back(translate(
        "Empty left-hand side: {1}. All rows agree on it, so each of its right-hand columns ends "
        "with one symbol in every row.",
        {listText(emptyLeft, emptyLeft.size())}));
  }
}

void noteRepeatedSchemas(const InputModel& model, std::vector<std::string>& notes) {
  // For each first row, the later rows with the same names in the same order,
  // and those with the same set of names only.
  std::map<std::vector<NameId>, std::uint32_t> byOrder, bySet;
  // Keyed by the first row of each group, so the ordered map gives the remarks in row order.
  std::map<std::uint32_t, RowList> sameOrder, sameSet;
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    std::vector<NameId> names(model.schemas[i].names.begin(), model.schemas[i].names.end());
    // The key is a copy of the names as written, repeats included. It has to be taken before the
    // sort below turns the same vector into the key for the set.
    auto [order, newOrder] = byOrder.try_emplace(names, i);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    auto [set, newSet] = bySet.try_emplace(names, i);
    // A row goes into one group at most, and equal order wins. For the schemas AB, BA, BA, the
    // second row joins the first by its set, while the third joins the second by its order and is
    // not listed under the first again.
    if (!newOrder) {
      sameOrder[order->second].push_back(i);
    } else if (!newSet) {
      sameSet[set->second].push_back(i);
    }
  }
  // One count for both kinds of group. The break leaves just the inner loop, but in the second
  // kind the count is already past the limit, so its first group breaks too. The count passes
  // kListedItems exactly when some group was left out, which the closing line relies on.
  std::size_t told = 0;
  for (auto& [groups, wording] :
       {std::pair{&sameOrder, translatable("Same schema as {1} (the same names in the same "
                                           "order): {2}.")},
        std::pair{&sameSet, translatable("Same schema as {1} (the same set of names, in another "
                                         "order or with a name repeated): {2}.")}}) {
    for (const auto& [first, rows] : *groups) {
      if (++told > kListedItems) break;
      notes.push_back(fillPlaceholders(translate(wording), {rowLabel(first), rowListText(rows)}));
    }
  }
  if (told > kListedItems) notes.emplace_back(translate("... and more repeated schemas."));
}

}  // namespace

// Walks the text by the same sections as the model: schemas, an empty line, dependencies, an empty
// line, ignored lines. takeLine shortens rest as it goes, so each loop starts where the one before
// stopped.
InputLayout inputLayout(std::string_view decodedText, bool multivalued) {
  InputLayout layout;
  std::string_view rest = withoutByteOrderMark(decodedText);
  // Past the schemas and the empty line that ends them.
  while (!rest.empty() && !takeLine(rest).empty()) continue;
  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.empty()) break;
    DependencyText parts = splitAtArrow(line);
    // Splitting "A->>B" at its arrow leaves a right side that starts with ">". Such lines are
    // skipped to keep the entries in step with model.dependencies; without the flag they count as
    // ordinary dependencies.
    if (multivalued && parts.rhs.starts_with('>')) continue;
    // Without an arrow the left part is the whole line. "A" has length 1 of 1, so false; "A->" has
    // 1 of 3, so true even though nothing follows the arrow.
    layout.dependencyHasArrow.push_back(parts.lhs.size() != line.size());
  }
  if (!rest.empty()) {
    // Counts line ends, then adds one for a last line that has none: "x\ny" and "x\ny\n" both give
    // 2.
    layout.ignoredLines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n'));
    if (rest.back() != '\n') ++layout.ignoredLines;
  }
  return layout;
}

std::vector<std::string> problemNotes(const InputModel& model) {
  // Needs model.text to be set. The flag follows from the model itself, so that the layout drops
  // "->>" lines just when the model holds multivalued dependencies.
  InputLayout layout = inputLayout(*model.text, !model.multivalued.empty());
  std::vector<std::string> notes;
  noteDependencyOnlyNames(model, notes);
  noteEmptyNames(model, notes);
  noteDependencySides(model, layout, notes);
  noteRepeatedSchemas(model, notes);
  if (layout.ignoredLines > 0) {
    notes.push_back(translate("Ignored: {1} after the empty line that ends the dependencies.",
                              {countText(layout.ignoredLines, "{1} line", "{1} lines")}));
  }
  return notes;
}

}  // namespace lossless
