// The sentences an explanation's text and HTML forms share.
#include "explain/sentences.hpp"

#include <algorithm>

#include "explain/wording.hpp"
#include "i18n/translate.hpp"

namespace lossless {

namespace {

// A row a multivalued dependency X ->> Y added: which rows agreed, what it took from each.
StepSentences addedRowSentences(const InputModel& model, const AddedRow& added, std::size_t number,
                                bool markSymbols) {
  // Picks the writer of the symbols once for the whole step. The qualifier is needed: in its own
  // initializer the plain name already means the new variable, not the function.
  auto symbolText = markSymbols ? symbolMarked : lossless::symbolText;
  const RowStep& step = added.step;
  // For an added row the index counts the multivalued dependencies, which are numbered apart from
  // model.dependencies.
  const MultivaluedDependency& dependency = model.multivalued[step.dependency];
  // For X ->> Y the new row has the first row's symbols in the columns of X and Y and the second
  // row's in all others. The two sides are merged into one sorted list without repeats, so that AB
  // ->> BC names A, B and C once each.
  std::vector<NameId> taken(dependency.lhs.begin(), dependency.lhs.end());
  taken.insert(taken.end(), dependency.rhs.begin(), dependency.rhs.end());
  std::sort(taken.begin(), taken.end());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  StepSentences text;
  text.title = translate("Step {1}: {2} {3}", {std::to_string(number),
                                                multivaluedLabel(step.dependency),
                                                multivaluedText(model, dependency)});
  std::string first = rowName(model, step.first);
  std::string second = rowName(model, step.second);
  // The list is empty when both sides of the dependency are; a word then stands in for it, so that
  // the sentence still reads.
  std::string what = taken.empty() ? std::string(translate("nothing")) : namesInWords(model, taken);
  std::string row = rowName(model, step.row);
  text.agreeing =
      dependency.lhs.empty()
          ? translate("{1} and {2} agree on the empty left-hand side: {3} added, taking {4} from "
                      "{1} and the rest from {2}.",
                      {first, second, row, what})
          : translate("{1} and {2} agree on {5}: {3} added, taking {4} from {1} and the rest "
                      "from {2}.",
                      {first, second, row, what, nameListText(model, dependency.lhs)});
  std::vector<std::string> symbols;
  // Writes out the whole new row, in column order, including the columns of names that only
  // dependencies use; names.size() is the full width. Nothing was merged, so the field for changed
  // cells is not filled.
  for (const TableauCell& cell : added.cells) symbols.push_back(symbolText(cell));
  text.merged = rowNameAtStart(model, step.row) + ": " +
                listText(symbols, model.names.size(), " ") + ".";
  return text;
}

}  // namespace

// Turns one recorded step into its sentences. The caller gives the number to show, and markSymbols
// chooses between marked and plain symbols for all of them.
StepSentences stepSentences(const InputModel& model, const RecordedStep& recorded,
                            std::size_t number, bool markSymbols) {
  // A step that added a row is told wholly from recorded.added. The code below reads
  // recorded.step, which describes a merge of symbols in one column by a functional dependency.
  if (recorded.added) return addedRowSentences(model, *recorded.added, number, markSymbols);
  auto symbolText = markSymbols ? symbolMarked : lossless::symbolText;
  const ChaseStep& step = recorded.step;
  const FunctionalDependency& dependency = model.dependencies[step.dependency];
  StepSentences text;
  text.title = translate("Step {1}: {2} {3}, right-hand name {4}",
                         {std::to_string(number), dependencyLabel(step.dependency),
                          dependencyText(model, dependency), columnHeading(model, step.column)});
  // With an empty left side there are no names to agree on, so every row counts as agreeing and
  // the sentence needs another form.
  text.agreeing =
      dependency.lhs.empty()
          ? translate("All rows agree on the empty left-hand side: {1}.",
                      {rowNamesText(model, step.agreeing)})
          : translate("Rows agreeing on {1}: {2}.", {nameListText(model, dependency.lhs),
                                                     rowNamesText(model, step.agreeing)});
  std::vector<std::string> symbols;
  for (const TableauCell& cell : step.replaced) symbols.push_back(symbolText(cell));
  text.merged = translate("Merged into {1}: {2}.",
                          {symbolText(step.replacement), listText(symbols, symbols.size())});
  std::vector<std::string> cells;
  // changed and before run in parallel: before[i] is the symbol that row changed[i] held in this
  // column ahead of the step. The tableau has moved on by the time this is written, so the old
  // symbol must come from the record. A cell that went from b23 to a3 is written "b23 -> a3" after
  // its row's name.
  for (std::size_t i = 0; i < step.changed.size(); ++i) {
    cells.push_back(rowName(model, step.changed[i]) + " " + symbolText(recorded.before[i]) +
                    " -> " + symbolText(step.replacement));
  }
  text.changed = translate("Changed in column {1}: {2}.",
                           {columnHeading(model, step.column), listText(cells, cells.size())});
  return text;
}

namespace {

// How the chase with multivalued dependencies ended.
std::string multivaluedEnding(const InputModel& model, const Explanation& explanation) {
  // explanation.rowCount includes the rows made for the schemas, and the chase only adds to them:
  // 10 rows at the end for 4 schemas means 6 added.
  std::uint32_t added = explanation.rowCount - model.rowCount;
  switch (explanation.end) {
    case ChaseEnd::kDistinguishedRow:
      return translate("{1} has a distinguished symbol in every attribute column, so the chase "
                       "stops.",
                       {rowNameAtStart(model, explanation.witnessRow)});
    case ChaseEnd::kFixpoint:
      return translate("Pass {1} changed nothing and added no row, so the chase stops.",
                       {std::to_string(explanation.passCount)});
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path.
    case ChaseEnd::kWorkBound:
      break;
  }
  return translate(
      "The chase stopped at its work bound (--max-work) after adding {1}: multivalued "
      "dependencies can multiply the rows, and this chase is not decided.",
      {countText(added, "{1} row", "{1} rows")});
}

}  // namespace

// Says how many steps were left out, if any, and then why the chase stopped. The part about left
// out steps ends with a blank, so the two join without further care.
std::string chaseEnding(const InputModel& model, const Explanation& explanation,
                        std::size_t maxSteps) {
  // Comes before the test of narrated, because a chase with multivalued dependencies has its own
  // endings, the work bound among them.
  if (explanation.multivalued) {
    std::string ending;
    // stepCount counts every step made, and steps holds those kept for listing. With 250 made and
    // 200 kept, 50 more are reported. The test also guards the unsigned subtraction.
    if (explanation.stepCount > explanation.steps.size()) {
      std::string more = countText(explanation.stepCount - explanation.steps.size(), "{1} more step", "{1} more steps");
      // Names the limit that really applied: where the list was cut for its size, pointing to
      // --max-steps would send the user to the wrong option.
      ending = explanation.stepsCut
                   ? translate("... and {1}, not listed (too large to list). ", {more})
                   : translate("... and {1}, not listed (--max-steps {2}). ",
                               {more, std::to_string(maxSteps)});
    }
    return ending + multivaluedEnding(model, explanation);
  }
  // Without narration there are no steps or passes to report, so this returns before either count
  // is used. The work is computed again here to show by how much it exceeds the limit.
  if (!explanation.narrated) {
    return translate(
        "Not narrated: rows x (rows + columns) x right-hand names = {1} is more than {2}, the "
        "most this tool narrates. The verdict below is the one lossless gives.",
        {std::to_string(narrationWork(model)), std::to_string(kMaxNarratedWork)});
  }
  std::string ending;
  if (explanation.stepCount > explanation.steps.size()) {
    ending = translate(
        "... and {1}, not listed (--max-steps {2}). ",
        {countText(explanation.stepCount - explanation.steps.size(), "{1} more step", "{1} more steps"),
         std::to_string(maxSteps)});
  }
  // The last pass is the one that found nothing to do, and passCount includes it: a count of 3
  // means that the third pass changed nothing.
  return ending + translate("Pass {1} changed nothing, so the chase stops.",
                            {std::to_string(explanation.passCount)});
}

// The tuple of distinguished symbols, one per attribute column. Up to 6 columns are written in
// full, more as the first two, dots and the last. No columns give an empty text.
std::string distinguishedTuple(std::uint32_t columnCount) {
  std::string text;
  for (std::uint32_t j = 1; j <= columnCount; ++j) {
    if (columnCount > 6 && j == 3) {
      text.append(" ...");
      // The loop's own ++j then lands on the last column. With 8 columns, j goes 1, 2, 3, is set
      // to 7 and becomes 8, giving "a1 a2 ... a8".
      j = columnCount - 1;
      continue;
    }
    if (!text.empty()) text.push_back(' ');
    text.append(numbered("a", j));
  }
  return text;
}

std::string tableauLegend(const InputModel& model) {
  std::string legend(
      translate("aJ is the distinguished symbol of column J; bIJ, or b_I_J when I or J has more "
                "than one digit, is the symbol made for row I in column J."));
  // Ids from columnCount upwards belong to names outside the schemas, so more names than attribute
  // columns means that marked columns exist. The sentence is left out when there is nothing marked
  // to explain.
  if (model.names.size() > model.columnCount) {
    legend.append(" ").append(translate("Columns marked * belong to names that only dependencies use."));
  }
  if (!model.multivalued.empty()) {
    // Added rows are numbered on from the schemas' rows: with 4 schemas the first is row 5. The
    // count is widened before one is added, so that the sum is not limited to the narrower type.
    legend.append(" ").append(
        translate("Rows that multivalued dependencies add are named by their number, row {1} "
                  "first.",
                  {std::to_string(std::size_t{model.rowCount} + 1)}));
  }
  return legend;
}

// Speaks of the starting tableau, with one row per schema and one column per name, including names
// that only dependencies use. finalNotShown borrows it where the chase cannot add rows.
std::string tableauNotShown(const InputModel& model) {
  return translate(
      "Not shown: the tableau has {1} and {2}; tableaux are shown up to {3} rows and {4} columns.",
      {countText(model.rowCount, "{1} row", "{1} rows"), countText(model.names.size(), "{1} column", "{1} columns"),
       std::to_string(kMaxShownRows), std::to_string(kMaxShownColumns)});
}

namespace {

void explainLossless(const InputModel& model, const Explanation& explanation,
                     VerdictSentences& text) {
  // Without narration there is no final tableau to point into, so the conclusion is given without
  // naming the row that proves it.
  if (!explanation.narrated) {
    text.paragraphs.emplace_back(
        translate("The chase reaches a row with a distinguished symbol in every attribute "
                  "column, so every relation that satisfies the dependencies is the join of its "
                  "projections on the schemas: the decomposition loses nothing."));
    return;
  }
  std::string tuple = distinguishedTuple(model.columnCount);
  // A witness below model.rowCount is a schema's row and is named after the word "Row". One from
  // there on was added by a multivalued dependency, and its own name opens the sentence.
  text.paragraphs.push_back(
      explanation.witnessRow < model.rowCount
          ? translate("Row {1} of the final tableau has a distinguished symbol in every "
                      "attribute column: {2}.",
                      {rowName(model, explanation.witnessRow), tuple})
          : translate("{1} of the final tableau has a distinguished symbol in every attribute "
                      "column: {2}.",
                      {rowNameAtStart(model, explanation.witnessRow), tuple}));
  text.paragraphs.emplace_back(
      translate("So every relation that satisfies the dependencies is the join of its "
                "projections on the schemas: the decomposition loses nothing."));
}

void explainLossy(const InputModel& model, const Explanation& explanation, VerdictSentences& text) {
  // Comes first because the argument below needs rows: with no schemas there are no projections to
  // join and no counterexample to show.
  if (model.rowCount == 0) {
    text.paragraphs.emplace_back(
        translate("There are no schemas, so the tableau has no row that could end "
                  "distinguished: the tool calls this not lossless."));
    return;
  }
  std::string tuple = distinguishedTuple(model.columnCount);
  if (!explanation.narrated) {
    text.paragraphs.emplace_back(translate(
        "The chase ends with no row distinguished in every attribute column. So some relation "
        "that satisfies every dependency has projections whose join holds a tuple the relation "
        "does not: the decomposition loses information."));
    return;
  }
  // The points that follow form one proof. Take R1(A,B) and R2(B,C) without dependencies: the rows
  // are a1 a2 b13 and b21 a2 a3. Their projections join on a2 to a1 a2 a3, which is neither row.
  text.paragraphs.emplace_back(translate(
      "No row of the final tableau has a distinguished symbol in every attribute column. Read "
      "as a relation instance, each distinct symbol a distinct value, the final tableau is a "
      "counterexample:"));
  // Holds because the chase ran until nothing changed. An undecided chase would break this claim,
  // and verdictSentences returns before it gets here.
  text.points.emplace_back(model.multivalued.empty()
                               ? translate("it satisfies every dependency: the chase stopped "
                                           "because no dependency could change it;")
                               : translate("it satisfies every dependency: the chase stopped "
                                           "because no dependency could change it or add a row;"));
  // Row Ri starts with distinguished symbols in the columns of schema Ri, and a merge that
  // involves a distinguished symbol keeps it. So that part of the tuple is still there at the end,
  // in every projection.
  text.points.push_back(
      translate("its projection on each schema holds that schema's part of {1} (row Ri still "
                "holds it for schema Ri), so the join of the projections holds the tuple {1};",
                {tuple}));
  text.points.push_back(translate("the instance itself does not hold {1}.", {tuple}));
  text.closing = translate(
      "So the join of the projections can hold a tuple the relation never had: the "
      "decomposition loses information.");
  // Explains columns the reader sees in the counterexample but that play no part in the join, so
  // it is left out when every name is an attribute.
  if (model.names.size() > model.columnCount) {
    text.aside = translate(
        "The columns marked * belong to names that only dependencies use: they are kept so "
        "that every dependency can be checked, and the join is taken over the attribute "
        "columns.");
  }
}

}  // namespace

VerdictSentences verdictSentences(const InputModel& model, const Explanation& explanation) {
  VerdictSentences text;
  // Must be asked before explanation.lossless is used: a chase cut off at its bound has shown
  // neither verdict, and the sentences for a lossy one would claim a counterexample that was not
  // reached.
  if (!explanation.decided) {
    text.headline = translate("Verdict: not decided within the work bound");
    text.paragraphs.emplace_back(translate(
        "The chase with multivalued dependencies adds rows, and this one passed its work bound "
        "before a row had a distinguished symbol in every attribute column or a pass changed "
        "nothing. --max-work raises the bound."));
    return text;
  }
  // The headline is set here for both verdicts; the two helpers add the reasoning beneath it and
  // leave the headline alone.
  text.headline = translate("Verdict: {1}", {verdictWords(explanation.lossless)});
  if (explanation.lossless) {
    explainLossless(model, explanation, text);
  } else {
    explainLossy(model, explanation, text);
  }
  return text;
}

std::string finalNotShown(const InputModel& model, const Explanation& explanation) {
  // Functional dependencies only change symbols, so the final tableau then has the size of the
  // first and the same sentence fits. With multivalued dependencies the rows must come from
  // explanation.rowCount, which includes the added ones.
  if (!explanation.multivalued) return tableauNotShown(model);
  return translate(
      "Not shown: the final tableau has {1} and {2}; tableaux are shown up to {3} rows and {4} "
      "columns.",
      {countText(explanation.rowCount, "{1} row", "{1} rows"), countText(model.names.size(), "{1} column", "{1} columns"),
       std::to_string(kMaxShownRows), std::to_string(kMaxShownColumns)});
}

// instanceRows is the number of distinct rows. Merging can make rows of the tableau identical, and
// a relation holds a tuple once: 5 final rows of which two are equal give an instance of 4, and
// the caption then says why the numbers differ.
std::string counterexampleCaption(const InputModel& model, const Explanation& explanation,
                                  std::size_t instanceRows) {
  std::string caption =
      instanceRows < explanation.final.size()
          ? translate("The instance: {1}, identical rows counted once.",
                      {countText(instanceRows, "{1} row", "{1} rows")})
          : translate("The instance: {1}.", {countText(instanceRows, "{1} row", "{1} rows")});
  // When the final tableau is too large to show, the caption is what the reader gets in its place,
  // so the reason follows the count.
  if (!explanation.finalShown) caption.append(" ").append(finalNotShown(model, explanation));
  return caption;
}

}  // namespace lossless
