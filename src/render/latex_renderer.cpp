// The explanation as a standalone LaTeX document: the sections of the HTML page, tableaux as
// tabular. It needs only what Debian's texlive-latex-base holds (inputenc, fontenc, geometry,
// graphicx, array), so pdflatex compiles it on a fresh machine.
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
#include "render/latex_text.hpp"
#include "render/render.hpp"

namespace lossless {

namespace {

constexpr std::string_view kPreamble = R"(\documentclass[a4paper]{article}
\usepackage[utf8]{inputenc}
\usepackage[T1]{fontenc}
\usepackage[margin=2cm]{geometry}
\usepackage{graphicx}
\usepackage{array}
\setlength{\parindent}{0pt}
\setlength{\parskip}{0.6em}
\sloppy
)";

// A tableau's column heading longer than this many characters is set in lines of about this
// many, so that a name with spaces does not widen its column of short symbols.
constexpr std::size_t kHeadingLine = 12;

// A tableau of more columns than this is shown in parts of at most this many columns, each
// with the rows' labels, so that its symbols keep a readable size; one of more rows than
// kRowsPerPart in parts of at most that many rows, each with the headings, so that each part
// fits a page.
constexpr std::size_t kColumnsPerPart = 12;
constexpr std::size_t kRowsPerPart = 32;

// Takes plain text, not LaTeX: markup passed in here would go through latexText too. The blank
// line it adds ends the paragraph, so whatever is appended next starts a new one.
void appendParagraph(std::string& out, std::string_view text) {
  out.append(latexText(text)).append("\n\n");
}

// A list of items; marked: made with symbolMarked's symbols.
void appendList(std::string& out, const std::vector<std::string>& items, bool marked = false) {
  if (items.empty()) return;
  out.append("\\begin{itemize}\n");
  for (const auto& item : items) {
    out.append("\\item ").append(marked ? latexMarkedText(item) : latexText(item)).append("\n");
  }
  out.append("\\end{itemize}\n\n");
}

// What a table marks: the cells a step changed (boxed), the left-hand cells of the rows that
// agreed (underlined), the row that ends distinguished (its label in bold).
struct Marks {
  // Null when the table shows no step. When it is set, dependency must be set as well, because
  // cellText dereferences it without a check.
  const ChaseStep* step = nullptr;
  std::optional<FunctionalDependency> dependency;  // the step's, when there is one
  // kNotFound matches no row index, so by default no label is bold.
  std::uint32_t witnessRow = kNotFound;
};

// Picks the markup of one cell. Bold for a distinguished symbol is applied first and sits inside
// the box or underline, and a cell gets at most one of those two, with the box taking precedence.
std::string cellText(const TableauCell& cell, std::uint32_t row, NameId column,
                     const Marks& marks) {
  // latexSymbol already returns LaTeX, so its result is not sent through latexText.
  std::string text = latexSymbol(cell);
  if (cell.distinguished) text = "\\textbf{" + text + "}";
  if (marks.step == nullptr) return text;
  const ChaseStep& step = *marks.step;
  // The binary searches here and below need step.changed and step.agreeing in ascending row order;
  // unsorted rows would silently lose their marks.
  if (column == step.column && std::binary_search(step.changed.begin(), step.changed.end(), row)) {
    return "\\fbox{" + text + "}";
  }
  const NameList lhs = marks.dependency->lhs;
  if (std::binary_search(step.agreeing.begin(), step.agreeing.end(), row) &&
      std::find(lhs.begin(), lhs.end(), column) != lhs.end()) {
    return "\\underline{" + text + "}";
  }
  return text;
}

// count items in the fewest parts of at most limit items, of sizes that differ by one at most
// (13 as 7 and 6, not 12 and 1): the index where each part begins, then count.
std::vector<std::size_t> partBounds(std::size_t count, std::size_t limit) {
  std::size_t parts = std::max<std::size_t>(1, (count + limit - 1) / limit);
  std::vector<std::size_t> bounds;
  for (std::size_t part = 0; part <= parts; ++part) bounds.push_back(count * part / parts);
  return bounds;
}

// A table of symbols: column headings (dependency-only names in italics), then each row with
// its label; in parts of kColumnsPerPart columns and kRowsPerPart rows, each with its headings
// and labels, scaled down to the line's width when wider.
void appendSymbolTable(std::string& out, const std::vector<NameId>& columns,
                       const InputModel& model, const std::vector<std::string>& labels,
                       const Tableau& rows, const Marks& marks) {
  std::vector<std::size_t> columnParts = partBounds(columns.size(), kColumnsPerPart);
  std::vector<std::size_t> rowParts = partBounds(rows.size(), kRowsPerPart);
  for (std::size_t c = 0; c + 1 < columnParts.size(); ++c) {
    std::size_t first = columnParts[c], last = columnParts[c + 1];
    std::string headings;
    for (std::size_t j = first; j < last; ++j) {
      NameId column = columns[j];
      std::string heading =
          latexLines(shortened(columnHeading(model, column), kLongestHeading), kHeadingLine);
      headings.append(" & ").append(column < model.columnCount ? heading
                                                                 : "\\textit{" + heading + "}");
    }
    for (std::size_t r = 0; r + 1 < rowParts.size(); ++r) {
      out.append("\\begin{fitwidth}\n\\begin{tabular}{l|").append(last - first, 'l').append("}\n");
      out.append(headings).append(" \\\\\n\\hline\n");
      for (auto row = static_cast<std::uint32_t>(rowParts[r]); row < rowParts[r + 1]; ++row) {
        std::string label = latexText(labels[row]);
        out.append(row == marks.witnessRow ? "\\textbf{" + label + "}" : label);
        for (std::size_t j = first; j < last && j < rows[row].size(); ++j) {
          out.append(" & ").append(cellText(rows[row][j], row, columns[j], marks));
        }
        out.append(" \\\\\n");
      }
      out.append("\\end{tabular}\n\\end{fitwidth}\n\n");
    }
  }
}

// Labels count from 1: a count of 3 with prefix "t" gives t1, t2, t3.
std::vector<std::string> rowLabels(std::size_t count, std::string_view prefix) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= count; ++i) labels.emplace_back(prefix).append(std::to_string(i));
  return labels;
}

// The ids 0 to count - 1. Attributes have the lowest ids, so passing columnCount gives just the
// attribute columns and passing names.size() adds the dependency-only ones.
std::vector<NameId> firstColumns(std::size_t count) {
  std::vector<NameId> columns;
  for (NameId column = 0; column < count; ++column) columns.push_back(column);
  return columns;
}

void appendTable(std::string& out, const InputModel& model, const Tableau& rows,
                 std::string_view rowPrefix, const Marks& marks) {
  appendSymbolTable(out, firstColumns(model.names.size()), model, rowLabels(rows.size(), rowPrefix),
                    rows, marks);
}

// A tableau: R1, R2, ... for the schemas' rows, then "row 4" for rows multivalued dependencies
// added.
void appendTableauRows(std::string& out, const InputModel& model, const Tableau& rows,
                       const Marks& marks) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    labels.push_back(rowName(model, static_cast<std::uint32_t>(i)));
  }
  appendSymbolTable(out, firstColumns(model.names.size()), model, labels, rows, marks);
}

void appendTableau(std::string& out, const InputModel& model, const Explanation& explanation,
                   const Tableau& tableau, const Marks& marks) {
  if (!explanation.tableauxShown) {
    appendParagraph(out, tableauNotShown(model));
  } else if (model.rowCount == 0) {
    appendParagraph(out, std::string(translate("No schemas, so the tableau has no rows.")));
  } else {
    appendTableauRows(out, model, tableau, marks);
  }
}

void appendProblem(std::string& out, const InputModel& model, const ReadingNotes& reading,
                   bool lossless) {
  out.append("\\section*{").append(latexText(translate("The problem"))).append("}\n\n");
  out.append("\\subsection*{").append(latexText(translate("Schemas"))).append("}\n\n");
  std::vector<std::string> lines;
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    lines.push_back(rowLabel(i) + ": " + nameListText(model, model.schemas[i].names));
  }
  lines.empty() ? appendParagraph(out, std::string(translate("None."))) : appendList(out, lines);
  std::vector<std::string> headings;
  for (NameId column = 0; column < model.names.size(); ++column) {
    headings.push_back(columnHeading(model, column));
  }
  std::vector<std::string> attributes(
      headings.begin(), headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount));
  appendParagraph(out, attributes.empty()
                           ? std::string(translate("Attributes, the tableau's columns: none"))
                           : translate("Attributes, the tableau's columns: {1}",
                                       {listText(attributes, attributes.size(), ",")}));
  if (headings.size() > model.columnCount) {
    std::vector<std::string> extra(
        headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount), headings.end());
    appendParagraph(out, translate("Extra columns, for names only dependencies use: {1}",
                                   {listText(extra, extra.size(), ",")}));
  }
  out.append("\\subsection*{").append(latexText(translate("Dependencies"))).append("}\n\n");
  lines.clear();
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    lines.push_back(dependencyLabel(d) + ": " + dependencyText(model, model.dependencies[d]));
  }
  lines.empty() ? appendParagraph(out, std::string(translate("None."))) : appendList(out, lines);
  // Where --fds dependencies came from, the file's name escaped like every other text.
  std::string profiled = profiledSentence(reading);
  if (!profiled.empty()) appendParagraph(out, profiled);
  out.append("\\subsection*{").append(latexText(translate("Notes"))).append("}\n\n");
  lines = problemNotes(model);
  lines.empty() ? appendParagraph(out, std::string(translate("None."))) : appendList(out, lines);
  lines.clear();
  for (const Warning& warning : reading.warnings) lines.push_back(warningSentence(warning));
  std::string lenient = lenientVerdictSentence(reading, lossless);
  if (lines.empty() && lenient.empty()) return;
  out.append("\\subsection*{").append(latexText(translate("Warnings"))).append("}\n\n");
  appendList(out, lines);
  if (!lenient.empty()) appendParagraph(out, lenient);
}

void appendChase(std::string& out, const InputModel& model, const Explanation& explanation,
                 const RenderSettings& settings) {
  out.append("\\section*{").append(latexText(translate("The chase"))).append("}\n\n");
  bool stepTableaux = explanation.tableauxShown &&
                      explanation.start.size() * model.names.size() <= kMaxStepTableauCells;
  if (stepTableaux && !explanation.steps.empty()) {
    appendParagraph(out, std::string(translate("Each step's tableau: changed cells boxed, "
                                               "left-hand cells of the rows that agree "
                                               "underlined.")));
  }
  Tableau tableau = explanation.start;
  std::size_t pass = 0;
  for (std::size_t i = 0; i < explanation.steps.size(); ++i) {
    const RecordedStep& recorded = explanation.steps[i];
    const ChaseStep& step = recorded.step;
    if (step.pass != pass) {
      pass = step.pass;
      out.append("\\subsection*{")
          .append(latexText(translate("Pass {1}", {std::to_string(pass)})))
          .append("}\n\n");
    }
    StepSentences text = stepSentences(model, recorded, i + 1, true);
    out.append("\\textbf{").append(latexMarkedText(text.title)).append("}\n");
    if (recorded.added) {
      // A row a multivalued dependency added: the rows that agreed and what it took from each.
      appendList(out, {text.agreeing, text.merged}, true);
      if (stepTableaux) {
        tableau.push_back(recorded.added->cells);
        appendTableauRows(out, model, tableau, Marks{});
      }
      continue;
    }
    appendList(out, {text.agreeing, text.merged, text.changed}, true);
    if (stepTableaux) {
      for (std::uint32_t row : step.changed) tableau[row][step.column] = step.replacement;
      appendTableauRows(out, model, tableau, Marks{&step, model.dependencies[step.dependency]});
    }
  }
  appendParagraph(out, chaseEnding(model, explanation, settings.maxSteps));
}

// The instance of a lossy chase, the joined tuple it lacks, and its projections on the
// schemas.
void appendCounterexample(std::string& out, const InputModel& model,
                          const Explanation& explanation) {
  if (explanation.lossless || !explanation.decided || !explanation.narrated ||
      model.rowCount == 0) {
    return;
  }
  if (explanation.multivalued && !explanation.finalShown) {
    appendParagraph(out, finalNotShown(model, explanation));
    return;
  }
  Tableau instance = counterexample(explanation.final);
  std::string caption = counterexampleCaption(model, explanation, instance.size());
  appendParagraph(out, caption);
  if (!explanation.finalShown) return;
  appendTable(out, model, instance, "t", Marks{});
  appendParagraph(out, joinedTupleCaption());
  appendSymbolTable(out, firstColumns(model.columnCount), model,
                    {std::string(translateIn("table row", "join"))},
                    {joinedTuple(model.columnCount)}, Marks{});
  appendParagraph(out, projectionsCaption());
  std::vector<Projection> projections = schemaProjections(model, instance);
  for (std::uint32_t i = 0; i < projections.size(); ++i) {
    out.append("\\textbf{").append(latexText(rowLabel(i))).append("}\n\n");
    std::vector<std::string> labels;
    for (std::size_t row : projections[i].sourceRows) labels.push_back(numbered("t", row + 1));
    appendSymbolTable(out, projections[i].columns, model, labels, projections[i].rows, Marks{});
  }
}

void appendVerdict(std::string& out, const InputModel& model, const Explanation& explanation) {
  VerdictSentences text = verdictSentences(model, explanation);
  out.append("\\section*{").append(latexText(translate("Verdict"))).append("}\n\n");
  out.append("\\textbf{").append(latexText(text.headline)).append("}\n\n");
  for (const auto& paragraph : text.paragraphs) appendParagraph(out, paragraph);
  appendList(out, text.points);
  for (const auto* paragraph : {&text.closing, &text.aside}) {
    if (!paragraph->empty()) appendParagraph(out, *paragraph);
  }
  appendCounterexample(out, model, explanation);
  if (auto test = twoSchemaTest(model)) {
    for (const auto& sentence : twoSchemaSentences(model, *test)) appendParagraph(out, sentence);
  }
}

// The starting tableau, the chase, the final tableau and the verdict.
void appendTableauAndVerdict(std::string& out, const InputModel& model,
                             const Explanation& explanation, const RenderSettings& settings) {
  out.append("\\section*{").append(latexText(translate("Starting tableau"))).append("}\n\n");
  if (explanation.tableauxShown && model.rowCount > 0) {
    // The legend as the tables write symbols: with subscripts.
    std::string legend = tableauLegend(model);
    for (auto [plain, marked] : {std::pair{"aJ", "a\x02J\x03"}, std::pair{"bIJ", "b\x02IJ\x03"},
                                 std::pair{"b_I_J", "b\x02I,J\x03"}}) {
      std::size_t at = legend.find(plain);
      if (at != std::string::npos) legend.replace(at, std::string_view(plain).size(), marked);
    }
    out.append(latexMarkedText(legend)).append("\n\n");
  }
  appendTableau(out, model, explanation, explanation.start, Marks{});
  appendChase(out, model, explanation, settings);
  if (explanation.narrated && explanation.decided) {
    out.append("\\section*{").append(latexText(translate("Final tableau"))).append("}\n\n");
    if (explanation.finalShown) {
      appendTableau(out, model, explanation, explanation.final,
                    Marks{nullptr, std::nullopt, explanation.witnessRow});
    } else {
      appendParagraph(out, finalNotShown(model, explanation));
    }
    if (explanation.finalShown && explanation.witnessRow != kNotFound) {
      appendParagraph(out, translate("The row in bold, {1}, is distinguished in every attribute "
                                     "column.",
                                     {rowName(model, explanation.witnessRow)}));
    }
  }
  appendVerdict(out, model, explanation);
}

}  // namespace

std::string renderLatex(const InputModel& model, const Explanation& explanation,
                        const RenderSettings& settings) {
  std::string out(kPreamble);
  out.append(kFitWidthDefinition);
  out.append("\\begin{document}\n\n{\\Large\\bfseries ");
  out.append(latexText(documentHeadline(settings)));
  out.append("\\par}\n\n");
  std::string banner = lenientBanner(settings.reading);
  if (!banner.empty()) appendParagraph(out, banner);
  // One relation: its keys, normal form and cover lead; no tableau, chase or verdict.
  if (!settings.oneRelation) {
    out.append("\\fbox{\\textbf{");
    out.append(latexText(verdictSentences(model, explanation).headline)).append("}}\n\n");
  }
  appendProblem(out, model, settings.reading, explanation.lossless);
  if (!settings.oneRelation) appendTableauAndVerdict(out, model, explanation, settings);
  if (settings.data != nullptr) {
    std::optional<bool> verdict;
    if (explanation.decided) verdict = explanation.lossless;
    for (const DocSection& section : dataSections(*settings.data, verdict)) appendSectionLatex(out, section);
  }
  if (settings.design != nullptr) {
    for (const DocSection& section : designSections(model, *settings.design)) {
      appendSectionLatex(out, section);
    }
  }
  out.append("\\end{document}\n");
  return out;
}

}  // namespace lossless
