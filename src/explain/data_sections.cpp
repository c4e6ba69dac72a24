// The sections of --data.
#include "explain/data_sections.hpp"

#include <algorithm>
#include <string>

#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/name_display.hpp"

namespace lossless {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text.append(text.empty() ? "" : ",").append(displayName(name));
  }
  return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string missingSentence(const DataReport& data) {
  // The empty text has wording of its own, because the other sentences quote the text itself. Each
  // of the four cases is a complete message for translation, not one put together from fragments.
  if (data.nullText.empty()) {
    return std::string(
        data.nullEqual
            ? translate("A missing value is an empty field (--null \"\"); two missing values are "
                        "equal (--null-equal yes).")
            : translate("A missing value is an empty field (--null \"\"); two missing values are "
                        "never equal (--null-equal no): each is a value of its own."));
  }
  // The one argument fills both places of {1}: for the text NA the English sentence reads: the
  // text "NA" (--null "NA").
  return data.nullEqual
             ? translate(
                   "A missing value is the text {1} (--null {1}); two missing values are "
                   "equal (--null-equal yes).",
                   {quoted(data.nullText)})
             : translate(
                   "A missing value is the text {1} (--null {1}); two missing values are "
                   "never equal (--null-equal no): each is a value of its own.",
                   {quoted(data.nullText)});
}

DocSection theData(const DataReport& data) {
  DocSection section;
  section.heading = translate("The data");
  const std::string rows = std::to_string(data.rows);
  // The row count chooses between singular and plural, while the distinct and column counts have
  // no influence on the form.
  section.blocks.push_back(DocBlock::paragraph(
      translatePlural("{1}: {2} row ({3} distinct); the columns ({4}): {5}.",
                      "{1}: {2} rows ({3} distinct); the columns ({4}): {5}.", data.rows,
                      {displayFileName(data.file), rows, std::to_string(data.distinctRows),
                       std::to_string(data.columns.size()), joined(data.columns)})));
  section.blocks.push_back(DocBlock::paragraph(missingSentence(data)));
  const std::string count = std::to_string(data.dependencies.size());
  // Only a complete search may claim "every one". Otherwise the promise is limited to left sides
  // of up to completeUpTo names, and it is that number, not the count of dependencies, that
  // selects the singular or plural text.
  if (data.complete) {
    section.blocks.push_back(DocBlock::paragraph(translate(
        "Dependencies that hold on the rows (minimal, non-trivial, one name on the right; the "
        "empty left side for a constant column): {1}, every one. They are added to the "
        "dependencies of the problem.",
        {count})));
  } else {
    section.blocks.push_back(DocBlock::paragraph(translatePlural(
        "Dependencies that hold on the rows (minimal, non-trivial, one name on the right; the "
        "empty left side for a constant column): {1}. The search hit its bound (--max-work "
        "raises it): every dependency with a left side of up to {2} name is listed; some with "
        "more may be missing. Those listed are added to the dependencies of the problem.",
        "Dependencies that hold on the rows (minimal, non-trivial, one name on the right; the "
        "empty left side for a constant column): {1}. The search hit its bound (--max-work "
        "raises it): every dependency with a left side of up to {2} names is listed; some with "
        "more may be missing. Those listed are added to the dependencies of the problem.",
        data.completeUpTo, {count, std::to_string(data.completeUpTo)})));
  }
  if (!data.dependencies.empty()) {
    // The cap keeps the end iterator within the list. When something is cut off, one more item
    // gives the full count: with a cap of 50, 60 dependencies would give 50 items and then "...
    // (60 in all)".
    const std::size_t shown = std::min(data.dependencies.size(), kListedItems);
    std::vector<std::string> items(data.dependencies.begin(),
                                   data.dependencies.begin() + static_cast<std::ptrdiff_t>(shown));
    if (shown < data.dependencies.size()) items.push_back(translate("... ({1} in all)", {count}));
    section.blocks.push_back(DocBlock::list(std::move(items)));
  }
  return section;
}

// How the rows relate to the chase's verdict.
std::string relation(const JoinOnRows& join, std::optional<bool> lossless) {
  // This test comes first because partial counts prove nothing: zero spurious rows so far may not
  // stay zero, so no comparison with the verdict is made.
  if (!join.decided) {
    return std::string(translate(
        "The join was not finished within the work bound (--max-work raises it): the counts are "
        "those reached so far."));
  }
  // This asks whether there is a verdict at all, not whether it is lossy. The tests below
  // dereference lossless and rely on this return.
  if (!lossless) {
    return std::string(
        translate("The chase was not decided within its bound, so the rows cannot "
                  "be set beside its verdict."));
  }
  if (*lossless && join.spuriousRows == 0) {
    return std::string(
        translate("As the chase's verdict says (lossless), the join gives back "
                  "exactly the rows: no spurious row."));
  }
  // Spurious rows beside a lossless verdict are no contradiction: the verdict covers only rows
  // that satisfy the dependencies, so these rows must break at least one.
  if (*lossless) {
    return std::string(translate(
        "A lossless verdict means no spurious row on rows that satisfy the dependencies. There "
        "are spurious rows, so the dependencies given do not all hold on these rows."));
  }
  // Lossy means that some table satisfying the dependencies gains rows in the join, not that every
  // such table does, so a clean join here leaves the verdict standing.
  if (join.spuriousRows == 0) {
    return std::string(
        translate("The chase says lossy: some rows that satisfy the dependencies "
                  "do not join back. These rows do: the join adds none to them."));
  }
  return std::string(translate(
      "As the chase's verdict says (lossy), the join adds rows that the table does not hold."));
}

DocSection theJoin(const DataReport& data, const JoinOnRows& join, std::optional<bool> lossless) {
  DocSection section;
  section.heading = translate("The join on the rows");
  std::vector<std::string> schemas;
  for (std::size_t s = 0; s < join.schemas.size(); ++s) {
    // Schemas are numbered from 1 in the order of join.schemas, giving for example S1(A,B) and
    // S2(B,C). The "made from" cells further down use the same numbers.
    schemas.push_back("S" + std::to_string(s + 1) + "(" + joined(join.schemas[s]) + ")");
  }
  section.blocks.push_back(DocBlock::paragraph(
      translate("The rows projected on each schema ({1}), the projections joined, and the join "
                "compared with the rows:",
                {joined(schemas)})));
  DocTable counts;
  counts.headings = {std::string(translate("rows")), std::string(translate("distinct rows")),
                     std::string(translate("rows of the join")),
                     std::string(translate("spurious rows"))};
  // The counts are shown even when the join was cut short; the paragraph after the table then says
  // that they are only those reached so far.
  counts.rows.push_back({std::to_string(data.rows), std::to_string(data.distinctRows),
                         std::to_string(join.joinRows), std::to_string(join.spuriousRows)});
  section.blocks.push_back(DocBlock::tabular(std::move(counts)));
  section.blocks.push_back(DocBlock::paragraph(relation(join, lossless)));
  if (!join.examples.empty()) {
    // The examples may be just a part of the spurious rows. With 10 examples out of 37 the text
    // says "The first 10 spurious rows"; when the numbers are equal it speaks of them all.
    section.blocks.push_back(DocBlock::paragraph(
        join.examples.size() < join.spuriousRows
            ? translate("The first {1} spurious rows, each with the lines of the rows whose "
                        "projections make it:",
                        {std::to_string(join.examples.size())})
            : std::string(translate("The spurious rows, each with the lines of the rows whose "
                                    "projections make it:"))));
    DocTable rows;
    // One heading per data column and a last one for the sources. Each row below follows the same
    // layout, so an example's values must be in the order of data.columns.
    rows.headings = data.columns;
    rows.headings.emplace_back(translate("made from"));
    for (const SpuriousRow& example : join.examples) {
      std::vector<std::string> cells;
      for (const auto& value : example.values) {
        // A value that is absent is written as "(missing)", which keeps it distinct from a value
        // that is present but empty.
        cells.push_back(value ? *value : std::string(translate("(missing)")));
      }
      std::string from;
      for (std::size_t s = 0; s < example.sourceLines.size(); ++s) {
        from.append(s == 0 ? "" : ", ")
            .append(translate("S{1} line {2}",
                              {std::to_string(s + 1), std::to_string(example.sourceLines[s])}));
      }
      cells.push_back(from);
      rows.rows.push_back(std::move(cells));
    }
    section.blocks.push_back(DocBlock::tabular(std::move(rows)));
  }
  // This part depends neither on the verdict nor on there being examples. Each item names two
  // lines that prove the violation: for A -> B, two rows with the same A and different B.
  if (!join.broken.empty()) {
    std::vector<std::string> items;
    for (const BrokenDependency& broken : join.broken) {
      items.push_back(
          translate("{1}: the rows of lines {2} and {3} agree on its left side and not "
                    "on its right side",
                    {broken.dependency, std::to_string(broken.firstLine),
                     std::to_string(broken.secondLine)}));
    }
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(
        "Dependencies of the input that do not hold on the rows (the chase assumed them):"))));
    section.blocks.push_back(DocBlock::list(std::move(items)));
  }
  return section;
}

}  // namespace

// The section on the data always comes first. The join section follows only when a join was made,
// and the verdict is used there alone.
std::vector<DocSection> dataSections(const DataReport& data, std::optional<bool> lossless) {
  std::vector<DocSection> sections{theData(data)};
  if (data.join) sections.push_back(theJoin(data, *data.join, lossless));
  return sections;
}

}  // namespace lossless
