// The sentences of an explanation that the text and the HTML form share:
// what each step did, how the chase ended, and why the verdict holds.
#pragma once

#include <string>
#include <vector>

#include "explain/explanation.hpp"

namespace lossless {

struct StepSentences {
  std::string title;     // the step, its dependency and right-hand name
  std::string agreeing;  // the rows that agree on the left-hand side
  std::string merged;    // the symbols merged away and the one they became
  std::string changed;   // each changed cell, old symbol -> new symbol
};
// With markSymbols, each symbol is written by symbolMarked, for the HTML form.
StepSentences stepSentences(const InputModel& model, const RecordedStep& recorded,
                            std::size_t number, bool markSymbols = false);

// The line that ends the chase, or says why it was not narrated.
std::string chaseEnding(const InputModel& model, const Explanation& explanation,
                        std::size_t maxSteps);

// "a1 a2 a3", shortened with "..." for many columns.
std::string distinguishedTuple(std::uint32_t columnCount);

struct VerdictSentences {
  std::string headline;                 // "Verdict: ..." with the tool's own word
  std::vector<std::string> paragraphs;  // why it holds
  std::vector<std::string> points;      // the counterexample's properties
  std::string closing;
  std::string aside;  // what the columns marked * are doing there
};
VerdictSentences verdictSentences(const InputModel& model, const Explanation& explanation);

// How the symbols are written, and what "*" marks when there are such columns.
std::string tableauLegend(const InputModel& model);

// "Not shown: ..." when the tableaux are too big to print.
std::string tableauNotShown(const InputModel& model);
// The same for the final tableau, which multivalued dependencies may have made larger.
std::string finalNotShown(const InputModel& model, const Explanation& explanation);

// "The instance: N rows." over the counterexample of instanceRows rows, saying
// when identical rows were merged, and why it is not shown when too big.
std::string counterexampleCaption(const InputModel& model, const Explanation& explanation,
                                  std::size_t instanceRows);

}  // namespace lossless
