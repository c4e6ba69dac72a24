// The sections of --data.
#include "explain/data_sections.hpp"

#include <algorithm>
#include <string>

#include "explain/wording.hpp"

namespace lossless {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text.append(text.empty() ? "" : ",").append(name);
  return text;
}

std::string plural(std::uint64_t count, const std::string& one, const std::string& more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

DocSection theData(const DataReport& data) {
  DocSection section;
  section.heading = "The data";
  section.blocks.push_back(DocBlock::paragraph(
      data.file + ": " + plural(data.rows, "row", "rows") + " (" +
      plural(data.distinctRows, "distinct", "distinct") + "), " +
      plural(data.columns.size(), "column", "columns") + ": " + joined(data.columns) + "."));
  std::string missing = data.nullText.empty()
                            ? "A missing value is an empty field (--null \"\")"
                            : "A missing value is the text " + quoted(data.nullText) + " (--null " +
                                  quoted(data.nullText) + ")";
  missing += data.nullEqual
                 ? "; two missing values are equal (--null-equal yes)."
                 : "; two missing values are never equal (--null-equal no): each is a value of "
                   "its own.";
  section.blocks.push_back(DocBlock::paragraph(missing));
  std::string found =
      "Dependencies that hold on the rows (minimal, non-trivial, one name on the "
      "right; the empty left side for a constant column): " +
      std::to_string(data.dependencies.size());
  if (data.complete) {
    found += ", every one. They are added to the dependencies of the problem.";
  } else {
    found +=
        ". The search hit its bound (--max-work raises it): every dependency with a left "
        "side of up to " +
        plural(data.completeUpTo, "name", "names") +
        " is listed; some with more may be missing. Those listed are added to the "
        "dependencies of the problem.";
  }
  section.blocks.push_back(DocBlock::paragraph(found));
  if (!data.dependencies.empty()) {
    const std::size_t shown = std::min(data.dependencies.size(), kListedItems);
    std::vector<std::string> items(data.dependencies.begin(),
                                   data.dependencies.begin() + static_cast<std::ptrdiff_t>(shown));
    if (shown < data.dependencies.size()) {
      items.push_back("... (" + std::to_string(data.dependencies.size()) + " in all)");
    }
    section.blocks.push_back(DocBlock::list(std::move(items)));
  }
  return section;
}

std::string valueText(const std::optional<std::string>& value) {
  return value ? *value : "(missing)";
}

// How the rows relate to the chase's verdict.
std::string relation(const JoinOnRows& join, std::optional<bool> lossless) {
  if (!join.decided) {
    return "The join was not finished within the work bound (--max-work raises it): the counts "
           "are those reached so far.";
  }
  if (!lossless) {
    return "The chase was not decided within its bound, so the rows cannot be set beside its "
           "verdict.";
  }
  if (*lossless && join.spuriousRows == 0) {
    return "As the chase's verdict says (lossless), the join gives back exactly the rows: no "
           "spurious row.";
  }
  if (*lossless) {
    return "A lossless verdict means no spurious row on rows that satisfy the dependencies. "
           "There are spurious rows, so the dependencies given do not all hold on these rows.";
  }
  if (join.spuriousRows == 0) {
    return "The chase says lossy: some rows that satisfy the dependencies do not join back. "
           "These rows do: the join adds none to them.";
  }
  return "As the chase's verdict says (lossy), the join adds rows that the table does not hold.";
}

DocSection theJoin(const DataReport& data, const JoinOnRows& join, std::optional<bool> lossless) {
  DocSection section;
  section.heading = "The join on the rows";
  std::vector<std::string> schemas;
  for (std::size_t s = 0; s < join.schemas.size(); ++s) {
    schemas.push_back("S" + std::to_string(s + 1) + "(" + joined(join.schemas[s]) + ")");
  }
  section.blocks.push_back(
      DocBlock::paragraph("The rows projected on each schema (" + joined(schemas) +
                          "), the projections joined, and the join compared with the rows:"));
  DocTable counts;
  counts.headings = {"rows", "distinct rows", "rows of the join", "spurious rows"};
  counts.rows.push_back({std::to_string(data.rows), std::to_string(data.distinctRows),
                         std::to_string(join.joinRows), std::to_string(join.spuriousRows)});
  section.blocks.push_back(DocBlock::tabular(std::move(counts)));
  section.blocks.push_back(DocBlock::paragraph(relation(join, lossless)));
  if (!join.examples.empty()) {
    section.blocks.push_back(DocBlock::paragraph(
        join.examples.size() < join.spuriousRows
            ? "The first " + std::to_string(join.examples.size()) +
                  " spurious rows, each with the lines of the rows whose projections make it:"
            : "The spurious rows, each with the lines of the rows whose projections make it:"));
    DocTable rows;
    rows.headings = data.columns;
    rows.headings.push_back("made from");
    for (const SpuriousRow& example : join.examples) {
      std::vector<std::string> cells;
      for (const auto& value : example.values) cells.push_back(valueText(value));
      std::string from;
      for (std::size_t s = 0; s < example.sourceLines.size(); ++s) {
        from.append(s == 0 ? "" : ", ")
            .append("S" + std::to_string(s + 1) + " line " +
                    std::to_string(example.sourceLines[s]));
      }
      cells.push_back(from);
      rows.rows.push_back(std::move(cells));
    }
    section.blocks.push_back(DocBlock::tabular(std::move(rows)));
  }
  if (!join.broken.empty()) {
    std::vector<std::string> items;
    for (const BrokenDependency& broken : join.broken) {
      items.push_back(
          broken.dependency + ": the rows of lines " + std::to_string(broken.firstLine) + " and " +
          std::to_string(broken.secondLine) + " agree on its left side and not on its right side");
    }
    section.blocks.push_back(DocBlock::paragraph(
        "Dependencies of the input that do not hold on the rows (the chase assumed them):"));
    section.blocks.push_back(DocBlock::list(std::move(items)));
  }
  return section;
}

}  // namespace

std::vector<DocSection> dataSections(const DataReport& data, std::optional<bool> lossless) {
  std::vector<DocSection> sections{theData(data)};
  if (data.join) sections.push_back(theJoin(data, *data.join, lossless));
  return sections;
}

}  // namespace lossless
