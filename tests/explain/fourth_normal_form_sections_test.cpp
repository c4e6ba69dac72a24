// The 4NF decomposition told as a section, whole, as the text form writes it.
#include "explain/fourth_normal_form_sections.hpp"

#include <gtest/gtest.h>

#include "render/document_writer.hpp"

namespace lossless {
namespace {

// Reads the input with "->>" as a multivalued arrow, decomposes under maxWork and returns the
// section's text, so each test compares every byte of it.
std::string sectionFor(std::string input, std::uint64_t maxWork) {
  InputModel model = readInput(std::move(input), ArrowReading::kMultivalued);
  std::string out;
  appendSectionText(out, fourthNormalFormSection(
                             model, fourthNormalFormDecomposition(designProblem(model), maxWork)));
  return out;
}

// Stands before each result below, the undecided one included, so a change of this wording fails
// all three comparisons.
const std::string kHow =
    "\n4NF decomposition\n"
    "  Starting from the relation, a schema Ri not in 4NF is split on its witness X ->> Y' into X "
    "\u222A Y'\n"
    "  and Ri \u2212 Y'. Each split is lossless, since X ->> Y' holds on Ri, so the whole "
    "decomposition is; a\n"
    "  schema held by another is dropped at the end.\n";

TEST(FourthNormalFormSectionTest, TellsEachSplitAndTheResult) {
  // With X = {Course} and Y' = {Teacher}, X ∪ Y' gives {Course,Teacher} and Ri − Y' gives
  // {Course,Book}.
  EXPECT_EQ(sectionFor("Course,Teacher,Book\n\nCourse->>Teacher\n", 100000),
            kHow +
                "  - Split {Course,Teacher,Book} on {Course} ->> {Teacher}: {Course,Teacher} and "
                "{Course,Book}.\n"
                "  The schemas, each in 4NF, none held by another (2 schemas):\n"
                "  - R1: {Course,Teacher}\n"
                "  - R2: {Course,Book}\n");
  // A determines B, so A is a key and nothing is split; the count must then read "1 schema", in
  // the singular.
  EXPECT_EQ(sectionFor("A,B\n\nA->B\n", 100000),
            kHow +
                "  The relation is in 4NF: nothing to split.\n"
                "  The schemas, each in 4NF, none held by another (1 schema):\n"
                "  - R1: {A,B}\n");
  // When a bound of 1 runs out, no split or schema may be listed, only the notice.
  EXPECT_EQ(sectionFor("A,B,C\n\nA->>B\n", 1),
            kHow + "  Not decided within the work bound (--max-work raises it).\n");
}

}  // namespace
}  // namespace lossless
