// The explanation as plain text, LF line ends.
#include <algorithm>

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
#include "render/text_layout.hpp"

namespace lossless {

namespace {

// text wrapped within kTextWidth, every line indented alike.
void appendWrapped(std::string& out, std::string_view text, std::string_view indent) {
  // The qualifier is needed: inside this unnamed namespace the three-argument overload hides the
  // four-argument one, so an unqualified call with separate prefixes would not compile.
  lossless::appendWrapped(out, text, indent, indent);
}

// Rows of cells under column headings, each row labelled, columns aligned.
void appendTable(std::string& out, const std::vector<std::string>& headings,
                 const std::vector<std::string>& labels, const Tableau& rows) {
  // Widths are display columns, not bytes, so names with accented or wide letters still line up.
  // Nothing is wrapped here, which is why a tableau's row may pass kTextWidth.
  std::size_t labelWidth = 0;
  for (const auto& label : labels) labelWidth = std::max(labelWidth, displayWidth(label));
  std::vector<std::vector<std::string>> lines;
  lines.push_back(headings);
  for (const auto& row : rows) {
    std::vector<std::string> line;
    for (const TableauCell& cell : row) line.push_back(symbolText(cell));
    lines.push_back(std::move(line));
  }
  // Sized by the headings and then indexed by each row's cells, so no row may hold more cells than
  // there are headings. Cells 1, 4 and 2 columns wide make a column of 4, and the shorter two get
  // 3 and 2 spaces of padding.
  std::vector<std::size_t> widths(headings.size(), 0);
  for (const auto& line : lines) {
    for (std::size_t j = 0; j < line.size(); ++j) {
      widths[j] = std::max(widths[j], displayWidth(line[j]));
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = "    ";
    std::string_view label = i > 0 ? std::string_view(labels[i - 1]) : std::string_view();
    text.append(label).append(labelWidth - displayWidth(label), ' ');
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      text.append("  ");
      text.append(lines[i][j]);
      if (j + 1 < lines[i].size()) text.append(widths[j] - displayWidth(lines[i][j]), ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.append(text).push_back('\n');
  }
}

std::vector<std::string> columnHeadings(const InputModel& model) {
  std::vector<std::string> headings;
  // Goes through the whole name table, extra columns included, so that a heading's index is its
  // column's NameId. appendCounterexample relies on this when it picks a projection's headings.
  for (NameId column = 0; column < model.names.size(); ++column) {
    headings.push_back(columnHeading(model, column));
  }
  return headings;
}

std::vector<std::string> rowLabels(std::size_t count, std::string_view prefix) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= count; ++i) {
    labels.emplace_back(prefix).append(std::to_string(i));
  }
  return labels;
}

// R1, R2, ... for the schemas' rows, then "row 4" for rows multivalued dependencies added.
std::vector<std::string> tableauRowLabels(const InputModel& model, std::size_t count) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < count; ++i)
    labels.push_back(rowName(model, static_cast<std::uint32_t>(i)));
  return labels;
}

void appendTableau(std::string& out, const InputModel& model, bool shown,
                   const std::string& notShown, const Tableau& tableau) {
  // The order of the tests matters: a tableau that is not shown gets its notice even when the
  // model has no rows. The table's labels are made from tableau.size(), not model.rowCount,
  // because a chase may have added rows.
  if (!shown) {
    appendWrapped(out, notShown, "  ");
  } else if (model.rowCount == 0) {
    out.append("  ").append(translate("No schemas, so the tableau has no rows.")).push_back('\n');
  } else {
    appendTable(out, columnHeadings(model), tableauRowLabels(model, tableau.size()), tableau);
  }
}

// "    label: text\n", wrapped.
void appendLabelled(std::string& out, const std::string& label, const std::string& text) {
  lossless::appendWrapped(out, label + ": " + text, "    ", "      ");
}

void appendWarnings(std::string& out, const ReadingNotes& reading, bool lossless) {
  if (!reading.warnings.empty()) out.append("  ").append(translate("Warnings:")).push_back('\n');
  for (const Warning& warning : reading.warnings) {
    lossless::appendWrapped(out, warningSentence(warning), "  - ", "    ");
  }
  // Asked for whether or not there are warnings; an empty string means there is nothing to say and
  // no line is written.
  std::string lenient = lenientVerdictSentence(reading, lossless);
  if (!lenient.empty()) appendWrapped(out, lenient, "  ");
}

void appendProblem(std::string& out, const InputModel& model, const ReadingNotes& reading,
                   bool lossless) {
  out.append(translate("The problem")).push_back('\n');
  out.append("  ").append(model.schemas.empty() ? translate("Schemas: none.") : translate("Schemas:"));
  out.push_back('\n');
  // Row i stands for schema i, so rowCount must not exceed the number of schemas.
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    appendLabelled(out, rowLabel(i), nameListText(model, model.schemas[i].names));
  }
  // Ids below model.columnCount are the attributes, and the rest up to names.size() are names that
  // only dependencies use. With columnCount 3 and 5 names, columns 0 to 2 are listed first, and 3
  // and 4 as the extra ones.
  const auto columns = static_cast<NameId>(model.names.size());
  lossless::appendWrapped(
      out,
      model.columnCount == 0
          ? std::string(translate("Attributes, the tableau's columns: none"))
          : translate("Attributes, the tableau's columns: {1}",
                      {columnListText(model, 0, model.columnCount)}),
      "  ", "    ");
  if (columns > model.columnCount) {
    lossless::appendWrapped(out,
                            translate("Extra columns, for names only dependencies use: {1}",
                                      {columnListText(model, model.columnCount, columns)}),
                            "  ", "    ");
  }
  out.append("  ")
      .append(model.dependencies.empty() ? translate("Dependencies: none.")
                                         : translate("Dependencies:"))
      .push_back('\n');
  // Whether a dependency's line had an arrow is taken from the input text's layout, so model.text
  // must be set. The entries are matched to model.dependencies by index.
  std::vector<bool> arrows = inputLayout(*model.text).dependencyHasArrow;
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    appendLabelled(out, dependencyLabel(d),
                   dependencyLineText(model, model.dependencies[d], arrows[d]));
  }
  if (!model.multivalued.empty()) {
    out.append("  ").append(translate("Multivalued dependencies:")).push_back('\n');
  }
  for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
    appendLabelled(out, multivaluedLabel(m), multivaluedText(model, model.multivalued[m]));
  }
  std::string profiled = profiledSentence(reading);
  if (!profiled.empty()) appendWrapped(out, profiled, "  ");
  std::vector<std::string> notes = problemNotes(model);
  out.append("  ").append(notes.empty() ? translate("Notes: none.") : translate("Notes:"));
  out.push_back('\n');
  for (const auto& note : notes) lossless::appendWrapped(out, note, "  - ", "    ");
  appendWarnings(out, reading, lossless);
}

void appendChase(std::string& out, const InputModel& model, const Explanation& explanation,
                 const RenderSettings& settings) {
  out.append("\n").append(translate("The chase")).push_back('\n');
  // A pass heading is written when a step's pass differs from the one before: steps of passes 1,
  // 1, 2 give "Pass 1:" before the first and "Pass 2:" before the third. Starting from 0 makes the
  // first step of pass 1 print its heading.
  std::size_t pass = 0;
  for (std::size_t i = 0; i < explanation.steps.size(); ++i) {
    const RecordedStep& recorded = explanation.steps[i];
    if (recorded.step.pass != pass) {
      pass = recorded.step.pass;
      out.append("  ").append(translate("Pass {1}:", {std::to_string(pass)})).push_back('\n');
    }
    StepSentences text = stepSentences(model, recorded, i + 1);
    lossless::appendWrapped(out, text.title, "    ", "      ");
    if (recorded.added) {
      // A row added: one long sentence, wrapped.
      for (const auto* line : {&text.agreeing, &text.merged}) appendWrapped(out, *line, "      ");
      // An added row has no line for text.changed, which only the steps below print.
      continue;
    }
    for (const auto* line : {&text.agreeing, &text.merged, &text.changed}) {
      lossless::appendWrapped(out, *line, "      ", "        ");
    }
  }
  // Written even when there are no steps, so the section is never a bare title.
  appendWrapped(out, chaseEnding(model, explanation, settings.maxSteps), "  ");
}

// The instance of a lossy chase, its projections on the schemas, and the
// joined tuple it lacks, so that the counterexample can be checked by eye.
void appendCounterexample(std::string& out, const InputModel& model,
                          const Explanation& explanation) {
  // Nothing is written for a lossless verdict, an undecided chase, one that was not narrated, or a
  // model without rows. The tests come first because everything below is derived from
  // explanation.final.
  if (explanation.lossless || !explanation.decided || !explanation.narrated ||
      model.rowCount == 0) {
    return;
  }
  // With multivalued dependencies and a final tableau that is not shown, the notice replaces the
  // counterexample altogether, and explanation.final is not used.
  if (explanation.multivalued && !explanation.finalShown) {
    appendWrapped(out, finalNotShown(model, explanation), "  ");
    return;
  }
  // Built before finalShown is tested because the caption needs its number of rows, even when the
  // caption is all that gets printed.
  Tableau instance = counterexample(explanation.final);
  std::string caption = counterexampleCaption(model, explanation, instance.size());
  if (!explanation.finalShown) {
    appendWrapped(out, caption, "  ");
    return;
  }
  out.append("  ").append(caption).push_back('\n');
  std::vector<std::string> headings = columnHeadings(model);
  appendTable(out, headings, rowLabels(instance.size(), "t"), instance);
  appendWrapped(out, projectionsCaption(), "  ");
  // The projections are taken from the instance just printed. sourceRows counts its rows from 0
  // and the labels from 1, so source row 0 appears as t1, the same label it has in the table
  // above.
  std::vector<Projection> projections = schemaProjections(model, instance);
  for (std::uint32_t i = 0; i < projections.size(); ++i) {
    const Projection& projection = projections[i];
    out.append("  ").append(rowLabel(i)).append(":\n");
    std::vector<std::string> names, labels;
    for (NameId column : projection.columns) names.push_back(headings[column]);
    for (std::size_t row : projection.sourceRows) labels.push_back(numbered("t", row + 1));
    appendTable(out, names, labels, projection.rows);
  }
  appendWrapped(out, joinedTupleCaption(), "  ");
  // The joined tuple covers only the attributes of the schemas, so the headings are cut to the
  // first columnCount. With 5 names and 3 attributes, the last two headings are dropped to match
  // the tuple's 3 cells.
  std::vector<std::string> attributes(
      headings.begin(), headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount));
  appendTable(out, attributes, {std::string(translateIn("table row", "join"))},
              {joinedTuple(model.columnCount)});
}

void appendVerdict(std::string& out, const InputModel& model, const Explanation& explanation,
                   const ReadingNotes& reading, bool chaseShown) {
  VerdictSentences text = verdictSentences(model, explanation);
  out.append("\n").append(text.headline).push_back('\n');
  // The warnings themselves are listed by appendWarnings under the problem; here the verdict only
  // points back to them.
  std::string warnings = warningsBesideVerdict(reading, explanation.lossless);
  if (!warnings.empty()) {
    appendWrapped(out, translate("{1}; see Warnings under The problem.", {warnings}), "  ");
  }
  for (const auto& paragraph : text.paragraphs) appendWrapped(out, paragraph, "  ");
  for (const auto& point : text.points) lossless::appendWrapped(out, point, "  - ", "    ");
  for (const auto* paragraph : {&text.closing, &text.aside}) {
    // An empty text would still be wrapped into one line, leaving a line of bare indent, so it is
    // skipped.
    if (!paragraph->empty()) appendWrapped(out, *paragraph, "  ");
  }
  appendCounterexample(out, model, explanation);
  // The counterexample above belongs to the verdict and stays when the chase is hidden; only the
  // two-schema test goes with the chase.
  if (!chaseShown) return;
  if (auto test = twoSchemaTest(model)) {
    for (const auto& sentence : twoSchemaSentences(model, *test))
      appendWrapped(out, sentence, "  ");
  }
}

}  // namespace

// Builds the whole text in one string, in reading order: the problem, the chase with its tableaux,
// the verdict, then the data and design sections. Each part after the problem depends on its own
// setting, so hiding the chase still leaves the verdict, and a null data or design pointer drops
// that part.
std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings) {
  std::string out = "lossless-explain: ";
  out.append(displayFileName(settings.inputName)).append("\n\n");
  std::string banner = lenientBanner(settings.reading);
  if (!banner.empty()) {
    appendWrapped(out, banner, "");
    out.push_back('\n');
  }
  appendProblem(out, model, settings.reading, explanation.lossless);
  if (settings.chaseShown) {
    out.append("\n").append(translate("Starting tableau")).push_back('\n');
    // The same conditions under which appendTableau prints a table: the legend explains symbols,
    // so it is left out when only a notice follows.
    if (explanation.tableauxShown && model.rowCount > 0) {
      appendWrapped(out, tableauLegend(model), "  ");
    }
    appendTableau(out, model, explanation.tableauxShown, tableauNotShown(model), explanation.start);
    appendChase(out, model, explanation, settings);
    // An undecided chase has no final tableau to show, so its account stops at the ending sentence
    // of appendChase.
    if (explanation.narrated && explanation.decided) {
      out.append("\n").append(translate("Final tableau")).push_back('\n');
      appendTableau(out, model, explanation.finalShown, finalNotShown(model, explanation),
                    explanation.final);
    }
  }
  if (!settings.oneRelation) {
    appendVerdict(out, model, explanation, settings.reading, settings.chaseShown);
  }
  if (settings.data != nullptr) {
    // Left empty for an undecided chase, so that dataSections can tell "not decided" from "lossy";
    // explanation.lossless alone cannot.
    std::optional<bool> verdict;
    if (explanation.decided) verdict = explanation.lossless;
    for (const DocSection& section : dataSections(*settings.data, verdict)) appendSectionText(out, section);
  }
  if (settings.design != nullptr) {
    for (const DocSection& section : designSections(model, *settings.design)) {
      appendSectionText(out, section);
    }
  }
  return out;
}

}  // namespace lossless
