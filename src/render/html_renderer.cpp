// The explanation as one self-contained HTML page: inline CSS, no scripts.
// Every text is UTF-8 (names were decoded when the file was read), and the
// page says so.
#include <algorithm>
#include <optional>

#include "explain/data_sections.hpp"
#include "explain/design_sections.hpp"
#include "explain/problem_notes.hpp"
#include "explain/reading_notes.hpp"
#include "explain/sentences.hpp"
#include "explain/textbook_views.hpp"
#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/name_display.hpp"
#include "render/document_writer.hpp"
#include "render/render.hpp"

namespace lossless {

namespace {

// Builds the page in one string: renderHtml writes the head, the headline and any verdict box, the
// helpers append their sections, and addContents finally gives the sections ids and puts a bar of
// links before them. Tables are drawn by appendSymbolTable, with Marks saying what to colour. The
// chase is replayed, not stored: appendChase changes a copy of the starting tableau step by step.
// Names are escaped on their way into markup, while symbolHtml and withSubscripts results go in as
// they are. This constant ends inside the open title element, which renderHtml completes.
constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";

// Tables scroll sideways inside their own box, so a phone shows the page's
// width; print drops the scrolling and keeps the colours.
constexpr std::string_view kStyle = R"(<style>
body{font:16px/1.45 system-ui,sans-serif;color:#1a1a1a;max-width:62rem;margin:0 auto;padding:0 1rem 2rem}
h1{font-size:1.5rem}h2{font-size:1.25rem;border-bottom:1px solid #ccc;margin-top:2rem}
h3{font-size:1.05rem}h4{font-size:1rem;margin:.8rem 0 .3rem}
h1,h4,p,li{white-space:pre-wrap;overflow-wrap:anywhere}
.verdict{font-weight:bold;font-size:1.15rem;padding:.5rem .8rem;border-left:.4rem solid}
.lossless{background:#e6f4ea;border-color:#1e8e3e}.lossy{background:#fce8e6;border-color:#d93025}
.beside{display:block;font-weight:normal;font-size:1rem}
.scroll{overflow-x:auto;max-width:100%;margin:.4rem 0 1rem}
table{border-collapse:collapse;font-family:ui-monospace,Menlo,Consolas,monospace}
th,td{border:1px solid #bbb;padding:.15rem .55rem;text-align:left;white-space:pre}
thead th{background:#f1f3f4}tbody th{background:#f8f9fa}th.x{font-style:italic}
td.a{font-weight:bold}.chg{background:#ffd54f}.agr{background:#cfe3ff}
tr.win th,tr.win td{background:#c8e6c9}
.step{border-left:3px solid #ddd;padding-left:.8rem;margin:.6rem 0}
.lenient{background:#fff4e5;border-left:.4rem solid #f29900;padding:.5rem .8rem}
.side{display:flex;flex-wrap:wrap;gap:0 2rem;align-items:flex-start}
table.wrap{font-family:inherit}table.wrap td,table.wrap th{white-space:pre-wrap;overflow-wrap:anywhere}
.toc{position:sticky;top:0;background:#fff;border-bottom:1px solid #ccc;padding:.3rem 0;z-index:1;
display:flex;flex-wrap:wrap;gap:.2rem 1rem;font-size:.92rem}
.embedded .toc{display:none}section{scroll-margin-top:3rem}
@media print{body{max-width:none;font-size:11pt}.scroll{overflow:visible}.toc{display:none}
.step,table{break-inside:avoid}h2,h3,h4{break-after:avoid}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}}
</style>
</head>
<body>
)";

// The verdict's paragraph opens green, red, or plain when the chase was not decided.
std::string_view verdictClass(const Explanation& explanation) {
  // The paragraph is left open for appendVerdictBox to fill and close. decided is tested first,
  // because lossless tells nothing about a chase that was not finished.
  if (!explanation.decided) return "<p class=\"verdict\">";
  return explanation.lossless ? "<p class=\"verdict lossless\">" : "<p class=\"verdict lossy\">";
}

// Escapes text but not tag, and repeats tag in the closing element, so tag must be a bare name.
// Elements with attributes, or with markup inside, are written by hand elsewhere for this reason.
void appendElement(std::string& out, std::string_view tag, std::string_view text) {
  out.append("<").append(tag).append(">").append(escapeHtml(text));
  out.append("</").append(tag).append(">\n");
}

// An empty vector would give an empty list element, so callers check for that first.
void appendList(std::string& out, const std::vector<std::string>& items) {
  out.append("<ul>\n");
  for (const auto& item : items) appendElement(out, "li", item);
  out.append("</ul>\n");
}

// What a table marks: the cells a step changed, the left-hand cells of the
// rows that agreed, the row that ends distinguished.
struct Marks {
  // Null when the table shows no step on a functional dependency; when set, dependency must be set
  // too, since cellClass dereferences it without a test.
  const ChaseStep* step = nullptr;
  std::optional<FunctionalDependency> dependency{};  // the step's, when there is one
  // Index of the row to colour as a whole; kNotFound matches no row.
  std::uint32_t witnessRow = kNotFound;
  const RowStep* added = nullptr;  // a row a multivalued dependency added, and that dependency
  // Must be set whenever added is, for the same reason as dependency with step.
  std::optional<MultivaluedDependency> multivalued{};
};

// Returns the complete attribute with a leading space, ready to follow the tag's name, or an empty
// string for a cell without classes. A distinguished cell that a step changed gets both classes,
// "a chg".
std::string cellClass(const TableauCell& cell, std::uint32_t row, NameId column,
                      const Marks& marks) {
  std::string classes = cell.distinguished ? "a" : "";
  auto add = [&](std::string_view name) {
    if (!classes.empty()) classes.push_back(' ');
    classes.append(name);
  };
  if (marks.added != nullptr) {
    const NameList lhs = marks.multivalued->lhs;
    // The new row is marked in every column, but the two rows it was made from only in the
    // left-hand columns where they agree.
    if (row == marks.added->row) {
      add("chg");
    } else if ((row == marks.added->first || row == marks.added->second) &&
               std::find(lhs.begin(), lhs.end(), column) != lhs.end()) {
      add("agr");
    }
  }
  if (marks.step != nullptr) {
    const ChaseStep& step = *marks.step;
    // The binary searches need changed and agreeing in ascending order. Say a step on A->B has
    // rows 0 and 2 agreeing and changes row 2: the cell of row 2 in B is marked as changed, and
    // the cells of rows 0 and 2 in A as agreeing. A changed cell is not marked as agreeing too.
    if (column == step.column &&
        std::binary_search(step.changed.begin(), step.changed.end(), row)) {
      add("chg");
    } else if (std::binary_search(step.agreeing.begin(), step.agreeing.end(), row) &&
               std::find(marks.dependency->lhs.begin(), marks.dependency->lhs.end(), column) !=
                   marks.dependency->lhs.end()) {
      add("agr");
    }
  }
  if (classes.empty()) return classes;
  std::string attribute = " class=\"";
  attribute.append(classes).push_back('"');
  return attribute;
}

// A table of symbols: column headings, then each row with its label.
void appendSymbolTable(std::string& out, const std::vector<NameId>& columns,
                       const InputModel& model, const std::vector<std::string>& labels,
                       const Tableau& rows, const Marks& marks) {
  out.append("<div class=\"scroll\"><table>\n<thead><tr><th></th>");
  for (NameId column : columns) {
    // Ids from columnCount on belong to names that only dependencies use; their headings are set
    // in italics.
    out.append(column < model.columnCount ? "<th>" : "<th class=\"x\">");
    out.append(escapeHtml(columnHeading(model, column))).append("</th>");
  }
  out.append("</tr></thead>\n<tbody>\n");
  for (std::uint32_t row = 0; row < rows.size(); ++row) {
    out.append(row == marks.witnessRow ? "<tr class=\"win\">" : "<tr>");
    // labels needs an entry for each row, or this reads past its end.
    out.append("<th>").append(escapeHtml(labels[row])).append("</th>");
    for (std::size_t j = 0; j < rows[row].size(); ++j) {
      const TableauCell& cell = rows[row][j];
      // j is the cell's place in the row, while columns[j] is the attribute's id, which is what
      // the marks compare. In a projection the two can differ, so columns must run parallel to the
      // cells.
      out.append("<td").append(cellClass(cell, row, columns[j], marks)).append(">");
      out.append(symbolHtml(cell)).append("</td>");
    }
    out.append("</tr>\n");
  }
  out.append("</tbody>\n</table></div>\n");
}

// Numbers from 1: a count of 3 with prefix "t" gives t1, t2 and t3.
std::vector<std::string> rowLabels(std::size_t count, std::string_view prefix) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= count; ++i) labels.emplace_back(prefix).append(std::to_string(i));
  return labels;
}

// The ids run from 0 and the attributes come first, so columnCount gives the attributes alone and
// names.size() adds the extra columns.
std::vector<NameId> firstColumns(std::size_t count) {
  std::vector<NameId> columns;
  for (NameId column = 0; column < count; ++column) columns.push_back(column);
  return columns;
}

// Rows of a tableau are R1, R2, ... for the schemas, then "row 4" for rows that multivalued
// dependencies added; rows of an instance are t1, t2, ...
void appendTable(std::string& out, const InputModel& model, const Tableau& rows,
                 std::string_view rowPrefix, const Marks& marks) {
  std::vector<std::string> labels = rowLabels(rows.size(), rowPrefix);
  // For a tableau the numbered labels are replaced one by one, since rows beyond the schemas are
  // named differently.
  if (rowPrefix == "R") {
    for (std::uint32_t row = 0; row < labels.size(); ++row) labels[row] = rowName(model, row);
  }
  appendSymbolTable(out, firstColumns(model.names.size()), model, labels, rows, marks);
}

// A tableau that is not shown is replaced by the sentence notShown, and this is tested before the
// case of no rows. Used for both the starting and the final tableau.
void appendTableau(std::string& out, const InputModel& model, bool shown,
                   const std::string& notShown, const Tableau& tableau, const Marks& marks) {
  if (!shown) {
    appendElement(out, "p", notShown);
  } else if (model.rowCount == 0) {
    appendElement(out, "p", std::string(translate("No schemas, so the tableau has no rows.")));
  } else {
    appendTable(out, model, tableau, "R", marks);
  }
}

void appendWarnings(std::string& out, const ReadingNotes& reading, bool lossless) {
  std::vector<std::string> lines;
  for (const Warning& warning : reading.warnings) lines.push_back(warningSentence(warning));
  std::string lenient = lenientVerdictSentence(reading, lossless);
  // Without warnings and without a lenient verdict not even the heading is written.
  if (lines.empty() && lenient.empty()) return;
  // Written by hand because appendElement takes no attributes; the id is the target of the link in
  // the verdict box.
  out.append("<h3 id=\"warnings\">").append(translate("Warnings")).append("</h3>\n");
  if (!lines.empty()) appendList(out, lines);
  if (!lenient.empty()) appendElement(out, "p", lenient);
}

void appendProblem(std::string& out, const InputModel& model, const ReadingNotes& reading,
                   bool lossless) {
  out.append("<section>\n<h2>").append(translate("The problem")).append("</h2>\n");
  out.append("<h3>").append(translate("Schemas")).append("</h3>\n");
  std::vector<std::string> lines;
  // Rows and schemas share their index here, so rowCount must not exceed the number of schemas.
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    lines.push_back(rowLabel(i) + ": " + nameListText(model, model.schemas[i].names));
  }
  lines.empty() ? appendElement(out, "p", std::string(translate("None."))) : appendList(out, lines);
  const auto columns = static_cast<NameId>(model.names.size());
  appendElement(out, "p",
                model.columnCount == 0
                    ? std::string(translate("Attributes, the tableau's columns: none"))
                    : translate("Attributes, the tableau's columns: {1}",
                                {columnListText(model, 0, model.columnCount)}));
  // With schemas over A, B and C and a dependency A->D, columnCount is 3 and there are 4 names, so
  // D is listed as an extra column.
  if (columns > model.columnCount) {
    appendElement(out, "p",
                  translate("Extra columns, for names only dependencies use: {1}",
                            {columnListText(model, model.columnCount, columns)}));
  }
  out.append("<h3>").append(translate("Dependencies")).append("</h3>\n");
  lines.clear();
  // The layout is read again from the model's text, which must be set, and its entries are matched
  // to the dependencies by index, so both must list them in the same order.
  std::vector<bool> arrows = inputLayout(*model.text).dependencyHasArrow;
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    lines.push_back(dependencyLabel(d) + ": " +
                    dependencyLineText(model, model.dependencies[d], arrows[d]));
  }
  lines.empty() ? appendElement(out, "p", std::string(translate("None."))) : appendList(out, lines);
  std::string profiled = profiledSentence(reading);
  if (!profiled.empty()) appendElement(out, "p", profiled);
  out.append("<h3>").append(translate("Notes")).append("</h3>\n");
  lines = problemNotes(model);
  if (!model.multivalued.empty()) {
    out.append("<h3>").append(translate("Multivalued dependencies")).append("</h3>\n");
    lines.clear();
    for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
      lines.push_back(multivaluedLabel(m) + ": " + multivaluedText(model, model.multivalued[m]));
    }
    appendList(out, lines);
  }
  lines.empty() ? appendElement(out, "p", std::string(translate("None."))) : appendList(out, lines);
  appendWarnings(out, reading, lossless);
  out.append("</section>\n");
}

void appendChase(std::string& out, const InputModel& model, const Explanation& explanation,
                 const RenderSettings& settings) {
  out.append("<section>\n<h2>").append(translate("The chase")).append("</h2>\n");
  // The limit counts the starting rows times all columns, extra ones included: 5 rows and 8 names
  // make 40 cells. Rows added later by multivalued dependencies do not count. Above the limit the
  // steps are still told in sentences, without their tables.
  bool stepTableaux = explanation.tableauxShown &&
                      explanation.start.size() * model.names.size() <= kMaxStepTableauCells;
  if (stepTableaux && !explanation.steps.empty()) {
    // Written by hand, as appendElement would escape the span tags that show the two colours.
    out.append("<p>")
        .append(translate("Each step's tableau: {1}, {2}.",
                          {"<span class=\"chg\">" + std::string(translate("changed cells")) +
                               "</span>",
                           "<span class=\"agr\">" +
                               std::string(translate("left-hand cells of the rows that agree")) +
                               "</span>"}))
        .append("</p>\n");
  }
  // A copy to replay the steps on; explanation itself stays as it was for the sections that
  // follow.
  Tableau tableau = explanation.start;
  std::size_t pass = 0;
  for (std::size_t i = 0; i < explanation.steps.size(); ++i) {
    const RecordedStep& recorded = explanation.steps[i];
    const ChaseStep& step = recorded.step;
    // A heading is written when the pass number changes. Since pass starts at 0, the first step of
    // pass 1 gets one as well.
    if (step.pass != pass) {
      pass = step.pass;
      appendElement(out, "h3", translate("Pass {1}", {std::to_string(pass)}));
    }
    StepSentences text = stepSentences(model, recorded, i + 1, true);
    out.append("<div class=\"step\">\n");
    appendElement(out, "h4", text.title);
    out.append("<ul>\n");
    // A step need not have all three sentences; empty ones would leave blank bullets.
    for (const auto* line : {&text.agreeing, &text.merged, &text.changed}) {
      if (line->empty()) continue;
      // Escaping comes first, since done last it would turn any tags from withSubscripts into
      // visible text.
      out.append("<li>").append(withSubscripts(escapeHtml(*line))).append("</li>\n");
    }
    out.append("</ul>\n");
    if (stepTableaux && recorded.added) {
      const RowStep& added = recorded.added->step;
      // The new row goes in before the table is drawn, so that it can be marked, and it stays
      // there for later steps that refer to it by index.
      tableau.push_back(recorded.added->cells);
      appendTable(
          out, model, tableau, "R",
          Marks{nullptr, std::nullopt, kNotFound, &added, model.multivalued[added.dependency]});
    } else if (stepTableaux) {
      // Each changed row gets the replacement in the step's one column before drawing, so the
      // table shows the state after the step. Steps must be applied in order and none skipped, or
      // all later tables would be wrong.
      for (std::uint32_t row : step.changed) tableau[row][step.column] = step.replacement;
      appendTable(out, model, tableau, "R", Marks{&step, model.dependencies[step.dependency]});
    }
    out.append("</div>\n");
  }
  appendElement(out, "p", chaseEnding(model, explanation, settings.maxSteps));
  out.append("</section>\n");
}

// The instance of a lossy chase beside the joined tuple it lacks, then its
// projections on the schemas.
void appendCounterexample(std::string& out, const InputModel& model,
                          const Explanation& explanation) {
  // There is a counterexample only when the chase was decided and found lossy; it also needs the
  // final rows to have been narrated and at least one schema.
  if (explanation.lossless || !explanation.decided || !explanation.narrated ||
      model.rowCount == 0) {
    return;
  }
  // This sentence stands in for the whole part, and returning here avoids building the instance.
  if (explanation.multivalued && !explanation.finalShown) {
    appendElement(out, "p", finalNotShown(model, explanation));
    return;
  }
  Tableau instance = counterexample(explanation.final);
  std::string caption = counterexampleCaption(model, explanation, instance.size());
  // Without the final tableau the caption alone is kept, and neither the instance nor its
  // projections are drawn.
  if (!explanation.finalShown) {
    appendElement(out, "p", caption);
    return;
  }
  out.append("<div class=\"side\">\n<div>\n");
  appendElement(out, "p", caption);
  appendTable(out, model, instance, "t", Marks{});
  out.append("</div>\n<div>\n");
  appendElement(out, "p", joinedTupleCaption());
  // One row, so one label, and just the attribute columns: the extra columns belong to no schema
  // and so are not in the join.
  appendSymbolTable(out, firstColumns(model.columnCount), model,
                    {std::string(translateIn("table row", "join"))},
                    {joinedTuple(model.columnCount)}, Marks{});
  out.append("</div>\n</div>\n");
  appendElement(out, "p", projectionsCaption());
  out.append("<div class=\"side\">\n");
  std::vector<Projection> projections = schemaProjections(model, instance);
  for (std::uint32_t i = 0; i < projections.size(); ++i) {
    out.append("<div>\n");
    appendElement(out, "h4", rowLabel(i));
    std::vector<std::string> labels;
    // sourceRows counts from 0 and the labels from 1, so source row 0 is labelled t1. This matches
    // the labels of the instance above, where a reader can look the row up.
    for (std::size_t row : projections[i].sourceRows) labels.push_back(numbered("t", row + 1));
    appendSymbolTable(out, projections[i].columns, model, labels, projections[i].rows, Marks{});
    out.append("</div>\n");
  }
  out.append("</div>\n");
}

// The verdict in its coloured box, with the warnings beside it, linked.
void appendVerdictBox(std::string& out, const std::string& headline, const Explanation& explanation,
                      const ReadingNotes& reading) {
  out.append(verdictClass(explanation));
  out.append(escapeHtml(headline));
  std::string beside = warningsBesideVerdict(reading, explanation.lossless);
  if (!beside.empty()) {
    // The count links to the warnings when the sentence begins with it.
    std::string count = warningCount(reading);
    // A span, because a paragraph cannot hold a block element; the style sheet puts it on a line
    // of its own.
    out.append("<span class=\"beside\">");
    // A translation may place the count elsewhere in the sentence, and then the sentence is
    // written whole, without a link. The count is cut off before escaping, so the lengths compared
    // are those of plain text.
    if (beside.starts_with(count)) {
      out.append("<a href=\"#warnings\">").append(escapeHtml(count)).append("</a>");
      out.append(escapeHtml(beside.substr(count.size())));
    } else {
      out.append(escapeHtml(beside));
    }
    out.append("</span>");
  }
  out.append("</p>\n");
}

// Writes the headline box, the reasons, the counterexample if there is one, and last the test for
// two schemas.
void appendVerdict(std::string& out, const InputModel& model, const Explanation& explanation,
                   const ReadingNotes& reading, bool chaseShown) {
  VerdictSentences text = verdictSentences(model, explanation);
  out.append("<section>\n<h2>").append(translate("Verdict")).append("</h2>\n");
  appendVerdictBox(out, text.headline, explanation, reading);
  for (const auto& paragraph : text.paragraphs) appendElement(out, "p", paragraph);
  if (!text.points.empty()) appendList(out, text.points);
  // Both sentences are optional, and an empty one would leave an empty paragraph.
  for (const auto* paragraph : {&text.closing, &text.aside}) {
    if (!paragraph->empty()) appendElement(out, "p", *paragraph);
  }
  appendCounterexample(out, model, explanation);
  // The test is left out when the page does not show the chase, and also when twoSchemaTest gives
  // no result for the model.
  if (auto test = chaseShown ? twoSchemaTest(model) : std::nullopt) {
    for (const auto& sentence : twoSchemaSentences(model, *test)) appendElement(out, "p", sentence);
  }
  out.append("</section>\n");
}

}  // namespace

// Numbers each section from `from` on (id "s1", "s2", ...) and puts a bar of links to them there,
// which stays at the top of the window while the page scrolls.
void addContents(std::string& out, std::size_t from) {
  // Has to match what the section writers emit, character for character, here and in
  // appendSectionHtml; a section opened in another way gets no id and no link. Escaped text cannot
  // match it, since its angle brackets are entities.
  constexpr std::string_view kOpen = "<section>\n<h2>";
  std::string body, links;
  std::size_t at = from, number = 0;
  // Copies the text between two openings unchanged and then writes the opening again with its id,
  // so sections titled "The problem" and "Verdict" become s1 and s2.
  for (std::size_t found; (found = out.find(kOpen, at)) != std::string::npos;
       at = found + kOpen.size()) {
    body.append(out, at, found - at);
    const std::string id = "s" + std::to_string(++number);
    body.append("<section id=\"" + id + "\">\n<h2>");
    const std::size_t end = out.find("</h2>", found);
    // The title is copied from the page as it stands, so it is already HTML and must not be
    // escaped again.
    links.append("<a href=\"#" + id + "\">")
        .append(out, found + kOpen.size(), end - found - kOpen.size())
        .append("</a>");
  }
  // Without sections the page is left untouched and gets no bar.
  if (number == 0) return;
  body.append(out, at, std::string::npos);
  // Cutting the page back must wait until body holds everything after from, because body is copied
  // out of this same string.
  out.resize(from);
  out.append("<nav class=\"toc\" aria-label=\"Sections\">").append(links).append("</nav>\n");
  out.append(body);
}

// Returns plain text, the file name included, so whoever puts it into HTML has to escape it.
std::string documentHeadline(const RenderSettings& settings) {
  if (settings.oneRelation) {
    return settings.inputName.empty()
               ? std::string(translate("What are the keys and the normal form of the relation?"))
               : translate("What are the keys and the normal form of the relation in {1}?",
                           {displayFileName(settings.inputName)});
  }
  return settings.inputName.empty()
             ? std::string(translate("Is the decomposition lossless?"))
             : translate("Is the decomposition in {1} lossless?",
                         {displayFileName(settings.inputName)});
}

// The parts are appended in reading order. Settings choose among them: oneRelation drops the
// verdict, chaseShown adds the tableaux and steps, and data and design, when not null, add their
// own sections.
std::string renderHtml(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings) {
  std::string out(kHead);
  // Old and new text are both 9 characters long. The search relies on kHead holding exactly this
  // attribute; if it did not, replace would throw.
  if (currentLanguage() == Language::kHungarian) out.replace(out.find("lang=\"en\""), 9, "lang=\"hu\"");
  out.append("lossless-explain: ").append(escapeHtml(displayFileName(settings.inputName))).append("</title>\n");
  out.append(kStyle);
  appendElement(out, "h1", documentHeadline(settings));
  std::string banner = lenientBanner(settings.reading);
  if (!banner.empty()) {
    out.append("<p class=\"lenient\">").append(escapeHtml(banner)).append("</p>\n");
  }
  // The verdict is put at the top as well, ahead of the links, and comes again with its reasons in
  // the section near the end.
  if (!settings.oneRelation) {
    appendVerdictBox(out, verdictSentences(model, explanation).headline, explanation,
                     settings.reading);
  }
  if (model.rowCount == 1 && settings.design != nullptr) {
    // One relation's answer first, as a verdict is (in either reading); the page shows it
    // above the explanation too.
    std::string answer = relationAnswer(model, *settings.design);
    if (!answer.empty()) {
      out.append("<p class=\"answer\">").append(escapeHtml(answer)).append("</p>\n");
    }
  }
  // Marks where the bar of links will go: after the headline and the answers, before the first
  // section. Nothing before this point may change in length until addContents has run.
  const std::size_t contentsAt = out.size();
  appendProblem(out, model, settings.reading, explanation.lossless);
  if (settings.chaseShown) {
    out.append("<section>\n<h2>").append(translate("Starting tableau")).append("</h2>\n");
    if (explanation.tableauxShown && model.rowCount > 0) {
      // The legend as the page writes symbols: with subscripts.
      std::string legend = tableauLegend(model);
      // Replaces the first occurrence of each symbol and passes over those the legend does not
      // use. The result holds tags, so it is appended without escaping.
      for (auto [plain, html] :
           {std::pair{"aJ", "a<sub>J</sub>"}, std::pair{"bIJ", "b<sub>IJ</sub>"},
            std::pair{"b_I_J", "b<sub>I,J</sub>"}}) {
        std::size_t at = legend.find(plain);
        if (at != std::string::npos) legend.replace(at, std::string_view(plain).size(), html);
      }
      out.append("<p>").append(legend).append("</p>\n");
    }
    appendTableau(out, model, explanation.tableauxShown, tableauNotShown(model), explanation.start,
                  Marks{});
    out.append("</section>\n");
    appendChase(out, model, explanation, settings);
    // An undecided chase has no final tableau to show, and one that was not narrated leaves the
    // section out too.
    if (explanation.narrated && explanation.decided) {
      out.append("<section>\n<h2>").append(translate("Final tableau")).append("</h2>\n");
      appendTableau(out, model, explanation.finalShown, finalNotShown(model, explanation),
                    explanation.final, Marks{nullptr, std::nullopt, explanation.witnessRow});
      // The sentence speaks of a marked row, so it needs both the table on the page and a row that
      // became distinguished.
      if (explanation.finalShown && explanation.witnessRow != kNotFound) {
        appendElement(out, "p",
                      translate("The marked row, {1}, is distinguished in every attribute column.",
                                {rowName(model, explanation.witnessRow)}));
      }
      out.append("</section>\n");
    }
  }
  if (!settings.oneRelation) {
    appendVerdict(out, model, explanation, settings.reading, settings.chaseShown);
  }
  if (settings.data != nullptr) {
    // Stays empty for an undecided chase, so that the data sections are not given a verdict that
    // was not reached.
    std::optional<bool> verdict;
    if (explanation.decided) verdict = explanation.lossless;
    for (const DocSection& section : dataSections(*settings.data, verdict)) appendSectionHtml(out, section);
  }
  if (settings.design != nullptr) {
    for (const DocSection& section : designSections(model, *settings.design)) {
      appendSectionHtml(out, section);
    }
  }
  // Must come after the last section is appended, as later ones would be missing from the links.
  addContents(out, contentsAt);
  out.append("</body>\n</html>\n");
  return out;
}

}  // namespace lossless
