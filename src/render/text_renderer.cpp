// The explanation as plain text, LF line ends.
#include <algorithm>

#include "explain/design_sections.hpp"
#include "explain/problem_notes.hpp"
#include "explain/reading_notes.hpp"
#include "explain/sentences.hpp"
#include "explain/textbook_views.hpp"
#include "explain/wording.hpp"
#include "render/document_writer.hpp"
#include "render/render.hpp"

namespace lossless {

namespace {

constexpr std::size_t kWidth = 96;

// Characters, not bytes: the output is UTF-8 and a name may hold letters such as é.
std::size_t shownWidth(std::string_view text) {
  std::size_t width = 0;
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

// Appends words of text, indented, broken at spaces before kWidth.
void appendWrapped(std::string& out, std::string_view text, std::string_view indent) {
  std::size_t lineStart = out.size();
  out.append(indent);
  bool first = true;
  while (!text.empty()) {
    std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (!first &&
        shownWidth(std::string_view(out).substr(lineStart)) + 1 + shownWidth(word) > kWidth) {
      out.push_back('\n');
      lineStart = out.size();
      out.append(indent);
      out.append(word);
    } else {
      if (!first) out.push_back(' ');
      out.append(word);
    }
    first = false;
  }
  out.push_back('\n');
}

// Rows of cells under column headings, each row labelled, columns aligned.
void appendTable(std::string& out, const std::vector<std::string>& headings,
                 const std::vector<std::string>& labels, const Tableau& rows) {
  std::size_t labelWidth = 0;
  for (const auto& label : labels) labelWidth = std::max(labelWidth, shownWidth(label));
  std::vector<std::vector<std::string>> lines;
  lines.push_back(headings);
  for (const auto& row : rows) {
    std::vector<std::string> line;
    for (const TableauCell& cell : row) line.push_back(symbolText(cell));
    lines.push_back(std::move(line));
  }
  std::vector<std::size_t> widths(headings.size(), 0);
  for (const auto& line : lines) {
    for (std::size_t j = 0; j < line.size(); ++j) {
      widths[j] = std::max(widths[j], shownWidth(line[j]));
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = "    ";
    std::string_view label = i > 0 ? std::string_view(labels[i - 1]) : std::string_view();
    text.append(label).append(labelWidth - shownWidth(label), ' ');
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      text.append("  ");
      text.append(lines[i][j]);
      if (j + 1 < lines[i].size()) text.append(widths[j] - shownWidth(lines[i][j]), ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.append(text).push_back('\n');
  }
}

std::vector<std::string> columnHeadings(const InputModel& model) {
  std::vector<std::string> headings;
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
  if (!shown) {
    appendWrapped(out, notShown, "  ");
  } else if (model.rowCount == 0) {
    out.append("  No schemas, so the tableau has no rows.\n");
  } else {
    appendTable(out, columnHeadings(model), tableauRowLabels(model, tableau.size()), tableau);
  }
}

// "    label: text\n".
void appendLabelled(std::string& out, const std::string& label, const std::string& text) {
  out.append("    ").append(label).append(": ").append(text).push_back('\n');
}

void appendWarnings(std::string& out, const ReadingNotes& reading, bool lossless) {
  if (!reading.warnings.empty()) out.append("  Warnings:\n");
  for (const Warning& warning : reading.warnings) {
    std::string wrapped;
    appendWrapped(wrapped, warningSentence(warning), "    ");
    wrapped[2] = '-';
    out.append(wrapped);
  }
  std::string lenient = lenientVerdictSentence(reading, lossless);
  if (!lenient.empty()) appendWrapped(out, lenient, "  ");
}

void appendProblem(std::string& out, const InputModel& model, const ReadingNotes& reading,
                   bool lossless) {
  out.append("The problem\n");
  out.append(model.schemas.empty() ? "  Schemas: none.\n" : "  Schemas:\n");
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    appendLabelled(out, rowLabel(i), nameListText(model, model.schemas[i].names));
  }
  std::vector<std::string> headings = columnHeadings(model);
  std::vector<std::string> attributes(
      headings.begin(), headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount));
  out.append("  Attributes, the tableau's columns: ")
      .append(attributes.empty() ? "none" : listText(attributes, attributes.size(), ","))
      .push_back('\n');
  if (headings.size() > model.columnCount) {
    std::vector<std::string> extra(
        headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount), headings.end());
    out.append("  Extra columns, for names only dependencies use: ")
        .append(listText(extra, extra.size(), ","))
        .push_back('\n');
  }
  out.append(model.dependencies.empty() ? "  Dependencies: none.\n" : "  Dependencies:\n");
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    appendLabelled(out, dependencyLabel(d), dependencyText(model, model.dependencies[d]));
  }
  if (!model.multivalued.empty()) out.append("  Multivalued dependencies:\n");
  for (std::size_t m = 0; m < model.multivalued.size(); ++m) {
    appendLabelled(out, multivaluedLabel(m), multivaluedText(model, model.multivalued[m]));
  }
  std::vector<std::string> notes = problemNotes(model);
  out.append(notes.empty() ? "  Notes: none.\n" : "  Notes:\n");
  for (const auto& note : notes) out.append("  - ").append(note).push_back('\n');
  appendWarnings(out, reading, lossless);
}

void appendChase(std::string& out, const InputModel& model, const Explanation& explanation,
                 const RenderSettings& settings) {
  out.append("\nThe chase\n");
  std::size_t pass = 0;
  for (std::size_t i = 0; i < explanation.steps.size(); ++i) {
    const RecordedStep& recorded = explanation.steps[i];
    if (recorded.step.pass != pass) {
      pass = recorded.step.pass;
      out.append("  Pass ").append(std::to_string(pass)).append(":\n");
    }
    StepSentences text = stepSentences(model, recorded, i + 1);
    out.append("    ").append(text.title).push_back('\n');
    if (recorded.added) {
      // A row added: one long sentence, wrapped.
      for (const auto* line : {&text.agreeing, &text.merged}) appendWrapped(out, *line, "      ");
      continue;
    }
    for (const auto* line : {&text.agreeing, &text.merged, &text.changed}) {
      out.append("      ").append(*line).push_back('\n');
    }
  }
  appendWrapped(out, chaseEnding(model, explanation, settings.maxSteps), "  ");
}

// The instance of a lossy chase, its projections on the schemas, and the
// joined tuple it lacks, so that the counterexample can be checked by eye.
void appendCounterexample(std::string& out, const InputModel& model,
                          const Explanation& explanation) {
  if (explanation.lossless || !explanation.decided || !explanation.narrated ||
      model.rowCount == 0) {
    return;
  }
  if (explanation.multivalued && !explanation.finalShown) {
    appendWrapped(out, finalNotShown(model, explanation), "  ");
    return;
  }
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
  std::vector<std::string> attributes(
      headings.begin(), headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount));
  appendTable(out, attributes, {"join"}, {joinedTuple(model.columnCount)});
}

void appendVerdict(std::string& out, const InputModel& model, const Explanation& explanation) {
  VerdictSentences text = verdictSentences(model, explanation);
  out.append("\n").append(text.headline).push_back('\n');
  for (const auto& paragraph : text.paragraphs) appendWrapped(out, paragraph, "  ");
  for (const auto& point : text.points) {
    std::string wrapped;
    appendWrapped(wrapped, point, "    ");
    wrapped[2] = '-';
    out.append(wrapped);
  }
  for (const auto* paragraph : {&text.closing, &text.aside}) {
    if (!paragraph->empty()) appendWrapped(out, *paragraph, "  ");
  }
  appendCounterexample(out, model, explanation);
  if (auto test = twoSchemaTest(model)) {
    for (const auto& sentence : twoSchemaSentences(model, *test))
      appendWrapped(out, sentence, "  ");
  }
}

}  // namespace

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings) {
  std::string out = "lossless-explain: ";
  out.append(settings.inputName).append("\n\n");
  std::string banner = lenientBanner(settings.reading);
  if (!banner.empty()) {
    appendWrapped(out, banner, "");
    out.push_back('\n');
  }
  appendProblem(out, model, settings.reading, explanation.lossless);
  out.append("\nStarting tableau\n");
  if (explanation.tableauxShown && model.rowCount > 0) {
    appendWrapped(out, tableauLegend(model), "  ");
  }
  appendTableau(out, model, explanation.tableauxShown, tableauNotShown(model), explanation.start);
  appendChase(out, model, explanation, settings);
  if (explanation.narrated && explanation.decided) {
    out.append("\nFinal tableau\n");
    appendTableau(out, model, explanation.finalShown, finalNotShown(model, explanation),
                  explanation.final);
  }
  appendVerdict(out, model, explanation);
  if (settings.design != nullptr) {
    for (const DocSection& section : designSections(model, *settings.design)) {
      appendSectionText(out, section);
    }
  }
  return out;
}

}  // namespace lossless
