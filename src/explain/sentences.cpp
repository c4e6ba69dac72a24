// The sentences an explanation's text and HTML forms share.
#include "explain/sentences.hpp"

#include <algorithm>

#include "explain/wording.hpp"

namespace lossless {

namespace {

// A row a multivalued dependency X ->> Y added: which rows agreed, what it took from each.
StepSentences addedRowSentences(const InputModel& model, const AddedRow& added, std::size_t number,
                                bool markSymbols) {
  // Both choices are plain functions, so the conditional yields one function pointer. The
  // qualified lossless::symbolText is needed because the local variable of the same name already
  // hides the function inside its own initializer.
  auto symbolText = markSymbols ? symbolMarked : lossless::symbolText;
  const RowStep& step = added.step;
  const MultivaluedDependency& dependency = model.multivalued[step.dependency];
  // The names taken from the first row are the union of both sides of the dependency. std::unique
  // drops just neighbouring duplicates, so the sort has to come first: left {2, 0} and right {1,
  // 2} give 2 0 1 2, then 0 1 2 2, then 0 1 2. The sorted ids also put the names in column order.
  std::vector<NameId> taken(dependency.lhs.begin(), dependency.lhs.end());
  taken.insert(taken.end(), dependency.rhs.begin(), dependency.rhs.end());
  std::sort(taken.begin(), taken.end());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  StepSentences text;
  text.title = "Step " + std::to_string(number) + ": " + multivaluedLabel(step.dependency) + " " +
               multivaluedText(model, dependency);
  std::string first = rowName(model, step.first);
  std::string second = rowName(model, step.second);
  // The union is empty only when both sides of the dependency are empty; the new row then takes
  // everything from the second row.
  std::string what = taken.empty() ? "nothing" : namesInWords(model, taken);
  text.agreeing =
      first + " and " + second + " agree on " +
      (dependency.lhs.empty() ? "the empty left-hand side" : nameListText(model, dependency.lhs)) +
      ": " + rowName(model, step.row) + " added, taking " + what + " from " + first +
      " and the rest from " + second + ".";
  std::vector<std::string> symbols;
  for (const TableauCell& cell : added.cells) symbols.push_back(symbolText(cell));
  std::string row = rowName(model, step.row);
  // The name opens the sentence here, so its first letter is made a capital, "row 5" becoming "Row
  // 5". The copy is changed, leaving the lower-case form in the agreeing sentence as it was.
  row[0] = 'R';
  text.merged = row + ": " + listText(symbols, model.names.size(), " ") + ".";
  // The changed sentence stays empty for this kind of step: a row is added and no existing cell is
  // rewritten.
  return text;
}

}  // namespace

// Turns one recorded step into its sentences. The number is the 1-based position the caller gives
// the step, not something stored in the record.
StepSentences stepSentences(const InputModel& model, const RecordedStep& recorded,
                            std::size_t number, bool markSymbols) {
  // Added rows must leave before the code below runs: their dependency index counts into
  // model.multivalued, whereas the index used below counts into model.dependencies.
  if (recorded.added) return addedRowSentences(model, *recorded.added, number, markSymbols);
  auto symbolText = markSymbols ? symbolMarked : lossless::symbolText;
  const ChaseStep& step = recorded.step;
  const FunctionalDependency& dependency = model.dependencies[step.dependency];
  StepSentences text;
  text.title = "Step " + std::to_string(number) + ": " + dependencyLabel(step.dependency) + " " +
               dependencyText(model, dependency) + ", right-hand name " +
               columnHeading(model, step.column);
  // With an empty left-hand side there is nothing to differ on, so every row agrees. The sentence
  // says so instead of printing an empty list of names.
  text.agreeing =
      dependency.lhs.empty()
          ? "All rows agree on the empty left-hand side: " + rowNamesText(model, step.agreeing) +
                "."
          : "Rows agreeing on " + nameListText(model, dependency.lhs) + ": " +
                rowNamesText(model, step.agreeing) + ".";
  std::vector<std::string> symbols;
  for (const TableauCell& cell : step.replaced) symbols.push_back(symbolText(cell));
  text.merged = "Merged into " + symbolText(step.replacement) + ": " +
                listText(symbols, symbols.size()) + ".";
  // step.changed and recorded.before run in parallel: before[i] is the old symbol of the cell in
  // row changed[i]. The new symbol is the same for the whole step, so R1 with b13 before and a3 as
  // replacement reads "R1 b13 -> a3".
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < step.changed.size(); ++i) {
    cells.push_back(rowName(model, step.changed[i]) + " " + symbolText(recorded.before[i]) +
                    " -> " + symbolText(step.replacement));
  }
  text.changed = "Changed in column " + columnHeading(model, step.column) + ": " +
                 listText(cells, cells.size()) + ".";
  return text;
}

namespace {

// How the chase with multivalued dependencies ended.
std::string multivaluedEnding(const InputModel& model, const Explanation& explanation) {
  // The starting tableau has model.rowCount rows, so the difference is what the chase added: 3
  // rows grown to 40 give 37. The subtraction is unsigned and relies on the final count not being
  // below the starting one.
  std::uint32_t added = explanation.rowCount - model.rowCount;
  switch (explanation.end) {
    // The witness row is read in this case alone, since the other two endings have no
    // distinguished row to name.
    case ChaseEnd::kDistinguishedRow: {
      std::string row = rowName(model, explanation.witnessRow);
      row[0] = 'R';
      return row + " has a distinguished symbol in every attribute column, so the chase stops.";
    }
    case ChaseEnd::kFixpoint:
      return "Pass " + std::to_string(explanation.passCount) +
             " changed nothing and added no row, so the chase stops.";
    // Leaves the switch for the return below it, so that the function ends in a return whichever
    // value the enumeration holds.
    case ChaseEnd::kWorkBound:
      break;
  }
  return "The chase stopped at its work bound (--max-work) after adding " +
         countText(added, "row") +
         ": multivalued dependencies can multiply the rows, and this chase is not decided.";
}

}  // namespace

std::string chaseEnding(const InputModel& model, const Explanation& explanation,
                        std::size_t maxSteps) {
  // This case is taken before the narrated test, so a chase with multivalued dependencies never
  // gets the "Not narrated" sentence.
  if (explanation.multivalued) {
    std::string ending;
    // stepCount counts the steps taken and steps holds those recorded. With 250 taken and 200
    // recorded the text starts "... and 50 more steps". stepsCut then tells which limit applied:
    // the size of the list, or --max-steps.
    if (explanation.stepCount > explanation.steps.size()) {
      ending =
          "... and " + countText(explanation.stepCount - explanation.steps.size(), "more step") +
          (explanation.stepsCut ? ", not listed (too large to list). "
                                : ", not listed (--max-steps " + std::to_string(maxSteps) + "). ");
    }
    return ending + multivaluedEnding(model, explanation);
  }
  // Without multivalued dependencies the chase is narrated unless its estimated work is above
  // kMaxNarratedWork. The sentence prints both numbers, so a reader can see how far over the limit
  // the input is.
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

// Up to six columns are written out in full. For more, the third turn of the loop writes the dots
// and moves j to columnCount - 1, so that the loop's own increment lands on the last column: 7
// columns give "a1 a2 ... a7". Zero columns give an empty string.
std::string distinguishedTuple(std::uint32_t columnCount) {
  std::string text;
  for (std::uint32_t j = 1; j <= columnCount; ++j) {
    if (columnCount > 6 && j == 3) {
      // The dots bring their own leading space, and the test further down puts one before the last
      // symbol.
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
  // Names are numbered with the schemas' attributes first, so ids from columnCount up are those
  // found in dependencies alone. The sentence about * is left out when there are none.
  if (model.names.size() > model.columnCount) {
    legend.append(" Columns marked * belong to names that only dependencies use.");
  }
  if (!model.multivalued.empty()) {
    // Widened to std::size_t before the addition, so a row count at the top of 32 bits can't wrap
    // to 0. With 3 schemas the first added row is row 4.
    legend.append(" Rows that multivalued dependencies add are named by their number, row " +
                  std::to_string(std::size_t{model.rowCount} + 1) + " first.");
  }
  return legend;
}

// Gives the size of the starting tableau, from the model alone. finalNotShown reuses it where the
// chase can't have changed the number of rows.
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
  // Without narration there is no witness row to name, so the paragraph claims just that such a
  // row exists.
  if (!explanation.narrated) {
    text.paragraphs.push_back(
        "The chase reaches a row with a distinguished symbol in every "
        "attribute column, so " +
        joinsBack);
    return;
  }
  std::string row = rowName(model, explanation.witnessRow);
  // A row of the starting tableau gets the word "Row" put before its name, while an added row's
  // name already starts with that word in lower case. Setting the first letter to R then fits both
  // forms.
  if (explanation.witnessRow < model.rowCount) row = "Row " + row;
  row[0] = 'R';
  text.paragraphs.push_back(row +
                            " of the final tableau has a distinguished symbol in every attribute "
                            "column: " +
                            distinguishedTuple(model.columnCount) + ".");
  text.paragraphs.push_back("So " + joinsBack);
}

void explainLossy(const InputModel& model, const Explanation& explanation, VerdictSentences& text) {
  // With no schemas there is no row to read as a counterexample, so this case must come before the
  // texts that speak of a final tableau.
  if (model.rowCount == 0) {
    text.paragraphs.push_back(
        "There are no schemas, so the tableau has no row that could end "
        "distinguished: the tool calls this not lossless.");
    return;
  }
  std::string tuple = distinguishedTuple(model.columnCount);
  // The general consequence is stated without an instance, because the final tableau is offered as
  // a counterexample only after a narrated chase.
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
  // The three points form one argument and depend on their order: the instance satisfies the
  // dependencies, the join of its projections holds the tuple, and the instance itself does not.
  // With multivalued dependencies the first point must also rule out a row still to be added.
  text.points.push_back(model.multivalued.empty()
                            ? "it satisfies every dependency: the chase stopped because no "
                              "dependency could change it;"
                            : "it satisfies every dependency: the chase stopped because no "
                              "dependency could change it or add a row;");
  text.points.push_back("its projection on each schema holds that schema's part of " + tuple +
                        " (row Ri still holds it for schema Ri), so the join of the projections "
                        "holds the tuple " +
                        tuple + ";");
  text.points.push_back("the instance itself does not hold " + tuple + ".");
  text.closing =
      "So the join of the projections can hold a tuple the relation never had: the "
      "decomposition loses information.";
  // The aside explains why the instance is wider than the tuple: 3 attributes and one extra name
  // make 4 columns, but the tuple is still "a1 a2 a3".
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
  // Tested before explanation.lossless is read: a chase stopped at its bound has proved neither
  // answer, so neither explanation may follow.
  if (!explanation.decided) {
    text.headline.append("not decided within the work bound");
    text.paragraphs.push_back(
        "The chase with multivalued dependencies adds rows, and this one passed its work bound "
        "before a row had a distinguished symbol in every attribute column or a pass changed "
        "nothing. --max-work raises the bound.");
    return text;
  }
  text.headline.append(verdictWords(explanation.lossless));
  if (explanation.lossless) {
    explainLossless(model, explanation, text);
  } else {
    explainLossy(model, explanation, text);
  }
  return text;
}

std::string finalNotShown(const InputModel& model, const Explanation& explanation) {
  // Functional dependencies merge symbols and never add a row, so here the final tableau has the
  // starting one's size and the simpler sentence fits.
  if (!explanation.multivalued) return tableauNotShown(model);
  return "Not shown: the final tableau has " + countText(explanation.rowCount, "row") + " and " +
         countText(model.names.size(), "column") + "; tableaux are shown up to " +
         std::to_string(kMaxShownRows) + " rows and " + std::to_string(kMaxShownColumns) +
         " columns.";
}

std::string counterexampleCaption(const InputModel& model, const Explanation& explanation,
                                  std::size_t instanceRows) {
  std::string caption = "The instance: ";
  caption.append(countText(instanceRows, "row"));
  // The instance comes from the final tableau with repeated rows dropped, so a smaller count shows
  // that some were merged: 4 final rows and 3 in the instance add the remark.
  if (instanceRows < explanation.final.size()) caption.append(", identical rows counted once");
  caption.append(".");
  if (!explanation.finalShown) caption.append(" ").append(finalNotShown(model, explanation));
  return caption;
}

}  // namespace lossless
