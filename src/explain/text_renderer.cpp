// The explanation as plain text, LF line ends.
#include <algorithm>

#include "explain/problem_notes.hpp"
#include "explain/render.hpp"
#include "explain/sentences.hpp"
#include "explain/wording.hpp"

namespace lossless {

namespace {

// The width in bytes, indent included and line feed left out. It governs the text that goes
// through appendWrapped; tables, steps and the lists of the problem are written at their own
// length.
constexpr std::size_t kWidth = 96;

// Appends words of text, indented, broken at spaces before kWidth.
void appendWrapped(std::string& out, std::string_view text, std::string_view indent) {
  // Length is measured from here and not from the start of out, which may already hold earlier
  // sections. The caller must have ended the previous line.
  std::size_t lineStart = out.size();
  out.append(indent);
  bool first = true;
  while (!text.empty()) {
    std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    // At the last word find returns npos, and npos + 1 would wrap to 0: nothing would be removed
    // and the loop would never end. The whole remainder is dropped instead.
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    // The 1 is the space before the word: a line of 90 bytes takes a word of 5 to reach 96, but a
    // word of 6 would make 97 and moves down. The first word is exempt, so a word too long for any
    // line is written whole without a blank line before it.
    if (!first && out.size() - lineStart + 1 + word.size() > kWidth) {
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
  for (const auto& label : labels) labelWidth = std::max(labelWidth, label.size());
  std::vector<std::vector<std::string>> lines;
  lines.push_back(headings);
  for (const auto& row : rows) {
    std::vector<std::string> line;
    for (const TableauCell& cell : row) line.push_back(symbolText(cell));
    lines.push_back(std::move(line));
  }
  // There is one width for each heading, so a row may not have more cells than there are headings.
  std::vector<std::size_t> widths(headings.size(), 0);
  for (const auto& line : lines) {
    for (std::size_t j = 0; j < line.size(); ++j) widths[j] = std::max(widths[j], line[j].size());
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = "    " + (i == 0 ? std::string() : labels[i - 1]);
    text.resize(4 + labelWidth, ' ');
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      text.append("  ");
      text.append(lines[i][j]);
      // Pads to the column's width, except after the last cell: in a column 4 wide, "a1" gets 2
      // spaces. The difference can't be negative, as widths holds the maximum.
      if (j + 1 < lines[i].size()) text.resize(text.size() + widths[j] - lines[i][j].size(), ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.append(text + "\n");
  }
}

// Headings stand in the order of the name ids, the same order as the cells of a tableau row.
// appendProblem relies on this when it splits them at columnCount.
std::vector<std::string> columnHeadings(const InputModel& model) {
  std::vector<std::string> headings;
  for (NameId column = 0; column < model.names.size(); ++column) {
    headings.push_back(columnHeading(model, column));
  }
  return headings;
}

// Labels count from 1: a count of 3 with prefix "t" gives t1, t2 and t3.
std::vector<std::string> rowLabels(std::size_t count, std::string_view prefix) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= count; ++i)
    labels.push_back(std::string(prefix) + std::to_string(i));
  return labels;
}

// Serves both the starting and the final tableau. Size is tested first, then the case of no rows,
// which would otherwise print a line of headings with nothing under it.
void appendTableau(std::string& out, const InputModel& model, const Explanation& explanation,
                   const Tableau& tableau) {
  if (!explanation.tableauxShown) {
    appendWrapped(out, tableauNotShown(model), "  ");
  } else if (model.rowCount == 0) {
    out.append("  No schemas, so the tableau has no rows.\n");
  } else {
    appendTable(out, columnHeadings(model), rowLabels(model.rowCount, "R"), tableau);
  }
}

void appendProblem(std::string& out, const InputModel& model) {
  out.append("The problem\n");
  out.append(model.schemas.empty() ? "  Schemas: none.\n" : "  Schemas:\n");
  // The tableau has a row for each schema, so the same index picks the row label and the schema.
  for (std::uint32_t i = 0; i < model.rowCount; ++i) {
    out.append("    " + rowLabel(i) + ": " + nameListText(model, model.schemas[i].names) + "\n");
  }
  std::vector<std::string> headings = columnHeadings(model);
  // The first columnCount headings are attributes and the rest are extra columns. With 5 names and
  // a columnCount of 3, headings 0 to 2 go here and 3 and 4 to the line below.
  std::vector<std::string> attributes(
      headings.begin(), headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount));
  out.append("  Attributes, the tableau's columns: " +
             (attributes.empty() ? "none" : listText(attributes, attributes.size(), ",")) + "\n");
  if (headings.size() > model.columnCount) {
    std::vector<std::string> extra(
        headings.begin() + static_cast<std::ptrdiff_t>(model.columnCount), headings.end());
    out.append("  Extra columns, for names only dependencies use: " +
               listText(extra, extra.size(), ",") + "\n");
  }
  out.append(model.dependencies.empty() ? "  Dependencies: none.\n" : "  Dependencies:\n");
  for (std::size_t d = 0; d < model.dependencies.size(); ++d) {
    out.append("    " + dependencyLabel(d) + ": " + dependencyText(model, model.dependencies[d]) +
               "\n");
  }
  std::vector<std::string> notes = problemNotes(model);
  out.append(notes.empty() ? "  Notes: none.\n" : "  Notes:\n");
  for (const auto& note : notes) out.append("  - " + note + "\n");
}

void appendChase(std::string& out, const InputModel& model, const Explanation& explanation,
                 const RenderSettings& settings) {
  out.append("\nThe chase\n");
  // 0 stands for no pass printed yet. A heading is written when the number changes, so a pass
  // without recorded steps gets none; chaseEnding is what mentions the last, idle pass.
  std::size_t pass = 0;
  for (std::size_t i = 0; i < explanation.steps.size(); ++i) {
    const RecordedStep& recorded = explanation.steps[i];
    if (recorded.step.pass != pass) {
      pass = recorded.step.pass;
      out.append("  Pass " + std::to_string(pass) + ":\n");
    }
    StepSentences text = stepSentences(model, recorded, i + 1);
    out.append("    " + text.title + "\n");
    for (const auto* line : {&text.agreeing, &text.merged, &text.changed}) {
      out.append("      " + *line + "\n");
    }
  }
  // maxSteps does not cut the list here: the explanation arrives with its steps already limited,
  // and the number is passed on for the wording.
  appendWrapped(out, chaseEnding(model, explanation, settings.maxSteps), "  ");
}

void appendVerdict(std::string& out, const InputModel& model, const Explanation& explanation) {
  VerdictSentences text = verdictSentences(model, explanation);
  out.append("\n" + text.headline + "\n");
  for (const auto& paragraph : text.paragraphs) appendWrapped(out, paragraph, "  ");
  for (const auto& point : text.points) {
    // Wrapped in a string of its own, so that offset 2 falls inside this point's indent of four
    // spaces. The dash replaces one space, giving "  - it ...", and continuation lines still line
    // up with the text.
    std::string wrapped;
    appendWrapped(wrapped, point, "    ");
    wrapped.replace(2, 1, "-");
    out.append(wrapped);
  }
  for (const auto* paragraph : {&text.closing, &text.aside}) {
    if (!paragraph->empty()) appendWrapped(out, *paragraph, "  ");
  }
  // An instance is worth printing just for a narrated chase that found no loss-free answer and has
  // rows; in the other cases the verdict's sentences stand alone.
  if (explanation.lossless || !explanation.narrated || model.rowCount == 0) return;
  Tableau instance = counterexample(explanation.final);
  std::string caption = "The instance: " + countText(instance.size(), "row");
  if (instance.size() < explanation.final.size()) caption.append(", identical rows counted once");
  if (!explanation.tableauxShown) {
    appendWrapped(out, caption + ". " + tableauNotShown(model), "  ");
    return;
  }
  out.append("  " + caption + ".\n");
  // The rows are labelled t and not R: once identical rows are merged, the third row of the
  // instance need not be the tableau's R3.
  appendTable(out, columnHeadings(model), rowLabels(instance.size(), "t"), instance);
}

}  // namespace

std::string renderText(const InputModel& model, const Explanation& explanation,
                       const RenderSettings& settings) {
  std::string out = "lossless-explain: " + settings.inputName + "\n\n";
  appendProblem(out, model);
  out.append("\nStarting tableau\n");
  // The legend explains symbols, so it is left out when appendTableau will print a sentence in
  // place of a table.
  if (explanation.tableauxShown && model.rowCount > 0) {
    appendWrapped(out, tableauLegend(model), "  ");
  }
  appendTableau(out, model, explanation, explanation.start);
  appendChase(out, model, explanation, settings);
  // Without narration there is no final tableau to print, and chaseEnding has already said why.
  if (explanation.narrated) {
    out.append("\nFinal tableau\n");
    appendTableau(out, model, explanation, explanation.final);
  }
  appendVerdict(out, model, explanation);
  return out;
}

}  // namespace lossless
