// The fast chase against the pass-by-pass reference: the same verdict on
// every end-to-end case and on seeded random problems of many shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chase/chase.hpp"
#include "chase/reference_chase.hpp"
#include "input/input_reader.hpp"
#include "platform/text_file.hpp"
#include "random.hpp"

namespace lossless {
namespace {

using test::Random;

// What random problems of one shape look like.
struct Shape {
  const char* name;
  // Both ends are included.
  std::uint32_t minRows, maxRows;       // schemas
  std::uint32_t attributes;             // names schemas draw from
  std::uint32_t extraNames;             // names only dependencies draw from
  // Names are drawn with repeats, so a line may hold fewer distinct ones.
  std::uint32_t maxSchemaNames;
  std::uint32_t maxDependencies;
  std::uint32_t maxLhs, maxRhs;
  std::uint32_t emptyLhsOneIn;          // 0: never
  std::uint32_t repeatSchemaOneIn;      // 0: never
  // Also part of the random seed: changing it changes every problem of the shape, not just their
  // number.
  int cases;
};

// GoogleTest finds this by argument lookup and prints the shape's name in place of its raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {
    // Few rows: the bit-mask engine.
    {"few_rows", 1, 8, 6, 2, 4, 8, 3, 2, 6, 5, 4000},
    {"few_rows_many_dependencies", 2, 12, 10, 3, 5, 60, 3, 2, 20, 8, 2000},
    {"up_to_64_rows", 30, 64, 12, 3, 4, 40, 3, 2, 15, 4, 1000},
    // Many rows: the union-find engine.
    {"many_rows", 65, 100, 8, 2, 4, 12, 3, 2, 8, 3, 1500},
    {"many_rows_many_names", 65, 90, 24, 6, 5, 80, 3, 3, 25, 6, 1000},
    {"one_name_left_sides", 65, 80, 6, 2, 3, 30, 1, 1, 0, 0, 500},
};

std::string randomInput(const Shape& shape, Random& random) {
  // Names run from N0 to N(pool - 1). With 6 attributes and 2 extra names, schemas draw from N0 to
  // N5 and dependencies from N0 to N7, so N6 and N7 are in no schema.
  auto name = [&](std::uint32_t pool) { return "N" + std::to_string(random.below(pool)); };
  std::string text;
  std::string previous;
  std::uint32_t rows = shape.minRows + random.below(shape.maxRows - shape.minRows + 1);
  for (std::uint32_t r = 0; r < rows; ++r) {
    std::string line;
    // The zero test comes first, so that a shape with 0 never calls oneIn. A repeated line becomes
    // previous again, which allows three or more equal rows in succession.
    if (!previous.empty() && shape.repeatSchemaOneIn && random.oneIn(shape.repeatSchemaOneIn)) {
      line = previous;
    } else {
      std::uint32_t count = 1 + random.below(shape.maxSchemaNames);
      for (std::uint32_t i = 0; i < count; ++i) line += (i ? "," : "") + name(shape.attributes);
    }
    text += line + "\n";
    previous = line;
  }
  // The empty line ends the schemas, and is written even when no dependency follows.
  text += "\n";
  std::uint32_t pool = shape.attributes + shape.extraNames;
  std::uint32_t dependencies = random.below(shape.maxDependencies + 1);
  for (std::uint32_t d = 0; d < dependencies; ++d) {
    // An empty left side gives a line such as "->N3".
    bool emptyLhs = shape.emptyLhsOneIn && random.oneIn(shape.emptyLhsOneIn);
    std::uint32_t lhs = emptyLhs ? 0 : 1 + random.below(shape.maxLhs);
    std::uint32_t rhs = 1 + random.below(shape.maxRhs);
    for (std::uint32_t i = 0; i < lhs; ++i) text += (i ? "," : "") + name(pool);
    text += "->";
    for (std::uint32_t i = 0; i < rhs; ++i) text += (i ? "," : "") + name(pool);
    text += "\n";
  }
  return text;
}

class DifferentialTest : public testing::TestWithParam<Shape> {};

TEST_P(DifferentialTest, FastChaseGivesTheReferenceVerdict) {
  const Shape& shape = GetParam();
  // A fixed seed per shape, so a failing case comes back on every run. For few_rows the added part
  // is 4000 * 31 + 6 = 124006.
  Random random(0x5eed0000u + static_cast<std::uint64_t>(shape.cases) * 31 + shape.attributes);
  int lossless = 0;
  for (int i = 0; i < shape.cases; ++i) {
    std::string text = randomInput(shape, random);
    InputModel model = readInput(text);
    bool expected = referenceChase(model);
    // Stops the shape at its first mismatch and prints the input, which can be run on its own.
    ASSERT_EQ(chase(model), expected) << "case " << i << ":\n" << text;
    lossless += expected;
  }
  // Both verdicts must be common, or the comparison proves little.
  EXPECT_GT(lossless, shape.cases / 20);
  // With 4000 cases the lossless ones must number from 201 to 3799.
  EXPECT_LT(lossless, shape.cases - shape.cases / 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DifferentialTest, testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

TEST(DifferentialTest, EveryEndToEndCase) {
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LOSSLESS_CASES_DIR)) {
    if (entry.path().extension() != ".in") continue;
    // Binary mode leaves line ends and other bytes as stored, for decodeText to handle.
    std::ifstream file(entry.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    InputModel model = readInput(decodeText(bytes));
    EXPECT_EQ(chase(model), referenceChase(model)) << entry.path();
    ++cases;
  }
  // A directory without .in files would otherwise pass with nothing compared.
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace lossless
