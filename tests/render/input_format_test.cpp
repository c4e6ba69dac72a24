// The input format written back: read again, it gives the same lines, name for name, for any
// reading; a design comes out as its schemas and its cover.
#include <gtest/gtest.h>

#include "chase/chase.hpp"
#include "design/random_problem.hpp"
#include "platform/text_file.hpp"
#include "render/render.hpp"

namespace lossless {
namespace {

// Each line of both sections as its names, "|" between names, sides split by "->".
std::string linesOf(const InputModel& model) {
  auto list = [&](NameList ids) {
    std::string text;
    for (NameId id : ids) text.append(model.names.name(id)).push_back('|');
    return text;
  };
  std::string text;
  for (const Schema& schema : model.schemas) text += list(schema.names) + "\n";
  text += "--\n";
  for (const FunctionalDependency& d : model.dependencies) {
    text += list(d.lhs) + "->" + list(d.rhs) + "\n";
  }
  for (const MultivaluedDependency& d : model.multivalued) {
    text += list(d.lhs) + "->>" + list(d.rhs) + "\n";
  }
  return text;
}

void expectRoundTrip(const std::string& decoded) {
  InputModel model = readInput(decoded);
  std::string written = renderInput(model);
  EXPECT_EQ(linesOf(readInput(decodeText(written))), linesOf(model)) << "read from:\n"
                                                                     << decoded << "\nwritten as:\n"
                                                                     << written;
}

TEST(InputFormatTest, EveryReadingComesBackLineForLine) {
  // Empty names at either end and alone, a line without an arrow, empty sides, an arrow inside
  // a right-hand name, a CR that a line end would swallow, a byte-order mark in a name.
  for (const char* decoded :
       {"A,,B\n,\nA,,\n,A\n\n,->,\nA,,->B,,\nA\n->\nB->C->D\n", "A,B\r", "X\r\nY\n\nX\r->Y\r",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "A,B\n\nA->B",
        "", "\n\nA->B\n", "A b, c\n\n a->b \n"}) {
    SCOPED_TRACE(decoded);
    expectRoundTrip(decoded);
  }
  for (std::uint64_t seed = 1; seed <= 300; ++seed) expectRoundTrip(test::randomProblem(seed));
}

// The lenient reading's multivalued dependencies are written as "->>" and read back as such,
// beside the functional ones.
TEST(InputFormatTest, MultivaluedDependenciesComeBack) {
  InputModel model = readInput("C,T\nC,B\n\nC->>T\nT->B\n->>C\n", ArrowReading::kMultivalued);
  ASSERT_EQ(model.multivalued.size(), 2u);
  std::string written = renderInput(model);
  EXPECT_EQ(written, "C,T\nC,B\n\nT->B\nC->>T\n->>C\n");
  EXPECT_EQ(linesOf(readInput(written, ArrowReading::kMultivalued)), linesOf(model));
}

TEST(InputFormatTest, ADesignIsItsSchemasThenItsCover) {
  InputModel model = readInput("C,T,H,R,S,G\n\nC->T\nH,R->C\nH,T->R\nC,S->G\nH,S->R\n");
  DesignReport report =
      analyzeDesign(model, chase(model), {0, 0}, {NormalizationTarget::Third, {}});
  EXPECT_EQ(renderDesignInput(model, *report.normalization),
            "C,T\nH,R,C\nH,T,R\nC,S,G\nH,S,R\n\nC->T\nH,R->C\nH,T->R\nC,S->G\nH,S->R\n");
  // Names that only dependencies use are eliminated: the file is over R alone.
  InputModel extra = readInput("A,B\nB,C\n\nA->x\nx->C\nC->B\n");
  report = analyzeDesign(extra, chase(extra), {0, 0}, {NormalizationTarget::BoyceCodd, {}});
  EXPECT_EQ(renderDesignInput(extra, *report.normalization), "B,C\nA,C\n\nC->B\nA->C\n");
}

}  // namespace
}  // namespace lossless
