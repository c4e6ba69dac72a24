// The sentences an explanation's text and HTML forms share.
#include "explain/sentences.hpp"

#include "explain/wording.hpp"

namespace lossless {

StepSentences stepSentences(const InputModel& model, const RecordedStep& recorded,
                            std::size_t number, bool markSymbols) {
  auto symbolText = markSymbols ? symbolMarked : lossless::symbolText;
  const ChaseStep& step = recorded.step;
  const FunctionalDependency& dependency = model.dependencies[step.dependency];
  StepSentences text;
  text.title = "Step " + std::to_string(number) + ": " + dependencyLabel(step.dependency) + " " +
               dependencyText(model, dependency) + ", right-hand name " +
               columnHeading(model, step.column);
  text.agreeing =
      dependency.lhs.empty()
          ? "All rows agree on the empty left-hand side: " + rowListText(step.agreeing) + "."
          : "Rows agreeing on " + nameListText(model, dependency.lhs) + ": " +
                rowListText(step.agreeing) + ".";
  std::vector<std::string> symbols;
  for (const TableauCell& cell : step.replaced) symbols.push_back(symbolText(cell));
  text.merged = "Merged into " + symbolText(step.replacement) + ": " +
                listText(symbols, symbols.size()) + ".";
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < step.changed.size(); ++i) {
    cells.push_back(rowLabel(step.changed[i]) + " " + symbolText(recorded.before[i]) + " -> " +
                    symbolText(step.replacement));
  }
  text.changed = "Changed in column " + columnHeading(model, step.column) + ": " +
                 listText(cells, cells.size()) + ".";
  return text;
}

std::string chaseEnding(const InputModel& model, const Explanation& explanation,
                        std::size_t maxSteps) {
  if (!explanation.narrated) {
    return "Not narrated: rows x (rows + columns) x right-hand names = " +
           std::to_string(narrationWork(model)) + " is more than " +
           std::to_string(kMaxNarratedWork) +
           ", the most this tool narrates. The verdict below is the one lossless gives.";
  }
  std::string ending;
  if (explanation.stepCount > explanation.steps.size()) {
    ending = "... and " + countText(explanation.stepCount - explanation.steps.size(), "more step") +
             ", not listed (--max-steps " + std::to_string(maxSteps) + "). ";
  }
  return ending + "Pass " + std::to_string(explanation.passCount) +
         " changed nothing, so the chase stops.";
}

std::string distinguishedTuple(std::uint32_t columnCount) {
  std::string text;
  for (std::uint32_t j = 1; j <= columnCount; ++j) {
    if (columnCount > 6 && j == 3) {
      text.append(" ...");
      j = columnCount - 1;
      continue;
    }
    if (!text.empty()) text.push_back(' ');
    text.append(numbered("a", j));
  }
  return text;
}

std::string tableauLegend(const InputModel& model) {
  std::string legend =
      "aJ is the distinguished symbol of column J; bIJ, or b_I_J when I or J has more than one "
      "digit, is the symbol made for row I in column J.";
  if (model.names.size() > model.columnCount) {
    legend.append(" Columns marked * belong to names that only dependencies use.");
  }
  return legend;
}

std::string tableauNotShown(const InputModel& model) {
  return "Not shown: the tableau has " + countText(model.rowCount, "row") + " and " +
         countText(model.names.size(), "column") + "; tableaux are shown up to " +
         std::to_string(kMaxShownRows) + " rows and " + std::to_string(kMaxShownColumns) +
         " columns.";
}

namespace {

void explainLossless(const InputModel& model, const Explanation& explanation,
                     VerdictSentences& text) {
  const std::string joinsBack =
      "every relation that satisfies the dependencies is the join of its projections on the "
      "schemas: the decomposition loses nothing.";
  if (!explanation.narrated) {
    text.paragraphs.push_back(
        "The chase reaches a row with a distinguished symbol in every "
        "attribute column, so " +
        joinsBack);
    return;
  }
  text.paragraphs.push_back("Row " + rowLabel(explanation.witnessRow) +
                            " of the final tableau has a distinguished symbol in every attribute "
                            "column: " +
                            distinguishedTuple(model.columnCount) + ".");
  text.paragraphs.push_back("So " + joinsBack);
}

void explainLossy(const InputModel& model, const Explanation& explanation, VerdictSentences& text) {
  if (model.rowCount == 0) {
    text.paragraphs.push_back(
        "There are no schemas, so the tableau has no row that could end "
        "distinguished: the tool calls this not lossless.");
    return;
  }
  std::string tuple = distinguishedTuple(model.columnCount);
  if (!explanation.narrated) {
    text.paragraphs.push_back(
        "The chase ends with no row distinguished in every attribute column. So some relation "
        "that satisfies every dependency has projections whose join holds a tuple the relation "
        "does not: the decomposition loses information.");
    return;
  }
  text.paragraphs.push_back(
      "No row of the final tableau has a distinguished symbol in every attribute column. Read "
      "as a relation instance, each distinct symbol a distinct value, the final tableau is a "
      "counterexample:");
  text.points.push_back(
      "it satisfies every dependency: the chase stopped because no dependency "
      "could change it;");
  text.points.push_back("its projection on each schema holds that schema's part of " + tuple +
                        " (row Ri still holds it for schema Ri), so the join of the projections "
                        "holds the tuple " +
                        tuple + ";");
  text.points.push_back("the instance itself does not hold " + tuple + ".");
  text.closing =
      "So the join of the projections can hold a tuple the relation never had: the "
      "decomposition loses information.";
  if (model.names.size() > model.columnCount) {
    text.aside =
        "The columns marked * belong to names that only dependencies use: they are kept "
        "so that every dependency can be checked, and the join is taken over the "
        "attribute columns.";
  }
}

}  // namespace

VerdictSentences verdictSentences(const InputModel& model, const Explanation& explanation) {
  VerdictSentences text;
  text.headline = "Verdict: ";
  text.headline.append(verdictWords(explanation.lossless));
  if (explanation.lossless) {
    explainLossless(model, explanation, text);
  } else {
    explainLossy(model, explanation, text);
  }
  return text;
}

std::string counterexampleCaption(const InputModel& model, const Explanation& explanation,
                                  std::size_t instanceRows) {
  std::string caption = "The instance: ";
  caption.append(countText(instanceRows, "row"));
  if (instanceRows < explanation.final.size()) caption.append(", identical rows counted once");
  caption.append(".");
  if (!explanation.tableauxShown) caption.append(" ").append(tableauNotShown(model));
  return caption;
}

}  // namespace lossless
