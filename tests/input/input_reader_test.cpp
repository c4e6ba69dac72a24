// Tests of the reader: which lines are schemas and dependencies, and the names
// and columns they give.
#include "input/input_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input/tokenizer.hpp"
#include "platform/text_file.hpp"
#include "random.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

std::string render(const InputModel& model, NameList list) {
  std::string text;
  for (NameId id : list) text += "<" + std::string(model.names.name(id)) + ">";
  return text;
}

// The whole model in one string: every name in id order ("|" where the
// attributes end), then the schemas and the dependencies.
std::string render(const InputModel& model) {
  std::string text = "names ";
  for (std::size_t id = 0; id < model.names.size(); ++id) {
    if (id == model.columnCount) text += " | ";
    text += "<" + std::string(model.names.all()[id]) + ">";
  }
  text += "\n";
  for (const Schema& schema : model.schemas) text += "schema " + render(model, schema.names) + "\n";
  for (const FunctionalDependency& fd : model.dependencies) {
    text += "fd " + render(model, fd.lhs) + " -> " + render(model, fd.rhs) + "\n";
  }
  for (const MultivaluedDependency& mvd : model.multivalued) {
    text += "mvd " + render(model, mvd.lhs) + " ->> " + render(model, mvd.rhs) + "\n";
  }
  return text;
}

struct ReaderCase {
  const char* name;
  const char* bytes;  // as in the file, decoded before reading
  const char* model;
};

class ReadInputTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReadInputTest, ReadsSectionsAndNames) {
  InputModel model = readInput(decodeText(GetParam().bytes));
  EXPECT_EQ(render(model), GetParam().model);
  EXPECT_EQ(model.rowCount, model.schemas.size());
}

const ReaderCase kReaderCases[] = {
    {"empty_input", "", "names \n"},
    {"two_sections", "A,B\nB,C\n\nB->C\n",
     "names <A><B><C>\nschema <A><B>\nschema <B><C>\nfd <B> -> <C>\n"},
    {"no_line_end_no_second_section", "A,B\nB,C",
     "names <A><B><C>\nschema <A><B>\nschema <B><C>\n"},
    {"two_empty_lines_give_no_dependencies", "A,B\n\n\nB->C\n", "names <A><B>\nschema <A><B>\n"},
    {"first_line_empty", "\nA,B\n\nB->C\n", "names  | <A><B>\nfd <A><B> -> \n"},
    {"lines_after_second_section_ignored", "A\n\nA->B\n\nB->C\nC,D\n",
     "names <A> | <B>\nschema <A>\nfd <A> -> <B>\n"},
    {"crlf_line_ends", "A,B\r\n\r\nA->B\r\n", "names <A><B>\nschema <A><B>\nfd <A> -> <B>\n"},
    {"lone_cr_is_part_of_name", "A\rB,C\r\r\n", "names <A\rB><C\r>\nschema <A\rB><C\r>\n"},
    {"ctrl_z_ends_input", "A,B\x1A,C\n\nB->C\n", "names <A><B>\nschema <A><B>\n"},
    {"empty_names", "A,,B\n,C\n,\n",
     "names <A><><B><C>\nschema <A><><B>\nschema <><C>\nschema <>\n"},
    {"trailing_comma", "A,\nA,,\n", "names <A><>\nschema <A>\nschema <A><>\n"},
    {"line_of_one_space", " \nA\n\n -> \n",
     "names < ><A>\nschema < >\nschema <A>\nfd < > -> < >\n"},
    {"name_twice_one_attribute", "A,A\nB,A\n", "names <A><B>\nschema <A><A>\nschema <B><A>\n"},
    {"first_occurrence_order", "C,A\nA,B\n\nD->C,E\n",
     "names <C><A><B> | <D><E>\nschema <C><A>\nschema <A><B>\nfd <D> -> <C><E>\n"},
    {"case_and_length_matter", "a,A,AA,A \n", "names <a><A><AA><A >\nschema <a><A><AA><A >\n"},
    {"arrow_forms", "A\n\nA,B->C,D\n->B\nA->\n->\nA,B\n,->B\nB->C->A\n",
     "names <A> | <B><C><D><><C->A>\nschema <A>\nfd <A><B> -> <C><D>\nfd  -> <B>\nfd <A> -> \n"
     "fd  -> \nfd <A><B> -> \nfd <> -> <B>\nfd <B> -> <C->A>\n"},
    {"arrow_in_schema_is_a_name", "A->B\n", "names <A->B>\nschema <A->B>\n"},
    // \357\273\277 is the UTF-8 byte-order mark EF BB BF.
    {"bom_skipped_at_start", "\357\273\277A,B\n", "names <A><B>\nschema <A><B>\n"},
    {"bom_elsewhere_is_name_bytes", "A,\357\273\277B\n\357\273\277\n",
     "names <A><\357\273\277B><\357\273\277>\nschema <A><\357\273\277B>\nschema <\357\273\277>\n"},
    {"second_bom_is_name_bytes", "\357\273\277\357\273\277A\n",
     "names <\357\273\277A>\nschema <\357\273\277A>\n"},
    {"bom_then_empty_line", "\357\273\277\nA->B\n", "names  | <A><B>\nfd <A> -> <B>\n"},
    // lossless's reading: the first "->" is the arrow, and ">" starts a name.
    {"multivalued_arrow_read_as_arrow_and_name", "A,B\n\nA->>B\n->>\n",
     "names <A><B> | <>B><>>\nschema <A><B>\nfd <A> -> <>B>\nfd  -> <>>\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ReadInputTest, testing::ValuesIn(kReaderCases), test::ByName());

class MultivaluedReadingTest : public testing::TestWithParam<ReaderCase> {};

// The lenient text's reading: "->>" at the first "->" is a multivalued arrow, kept apart from
// the functional dependencies, names interned in line order all the same.
TEST_P(MultivaluedReadingTest, ReadsMultivaluedArrows) {
  InputModel model = readInput(GetParam().bytes, ArrowReading::kMultivalued);
  EXPECT_EQ(render(model), GetParam().model);
}

const ReaderCase kMultivaluedCases[] = {
    {"mixed", "A,B\nB,C\n\nA->>B\nB->C\nC->>D,A\n",
     "names <A><B><C> | <D>\nschema <A><B>\nschema <B><C>\nfd <B> -> <C>\n"
     "mvd <A> ->> <B>\nmvd <C> ->> <D><A>\n"},
    {"empty_sides", "A\n\n->>\nA->>\n->>A\n",
     "names <A>\nschema <A>\nmvd  ->> \nmvd <A> ->> \nmvd  ->> <A>\n"},
    {"third_angle_starts_a_name", "A\n\nA->>>B\n",
     "names <A> | <>B>\nschema <A>\nmvd <A> ->> <>B>\n"},
    {"only_the_first_arrow_counts", "A\n\nA->B->>C\n",
     "names <A> | <B->>C>\nschema <A>\nfd <A> -> <B->>C>\n"},
    {"schema_line_is_names", "A->>B\n", "names <A->>B>\nschema <A->>B>\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MultivaluedReadingTest, testing::ValuesIn(kMultivaluedCases),
                         test::ByName());

TEST(InputModelTest, MovedModelKeepsItsNames) {
  // A short text lives inside the string object, so moving the model copies
  // its bytes; the names must still read the same.
  const ReaderCase cases[] = {
      {"short", "A,B\n", "names <A><B>\nschema <A><B>\n"},
      {"long", "A,B\nB,C\n\nB->C\n\nlong enough for the heap\n",
       "names <A><B><C>\nschema <A><B>\nschema <B><C>\nfd <B> -> <C>\n"},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputModel first = readInput(c.bytes);
    InputModel second(std::move(first));
    InputModel third;
    third = std::move(second);
    EXPECT_EQ(render(third), c.model);
    EXPECT_EQ(third.columnIndex("B"), 1u);
  }
}

TEST(ColumnIndexTest, GivesColumnsOfAttributesOnly) {
  InputModel model = readInput("C,A\nA,B\n\nD->C,E\n");
  EXPECT_EQ(model.columnCount, 3u);
  EXPECT_EQ(model.columnIndex("C"), 0u);
  EXPECT_EQ(model.columnIndex("A"), 1u);
  EXPECT_EQ(model.columnIndex("B"), 2u);
  // Names only in dependencies have ids, but no attribute column.
  EXPECT_EQ(model.names.find("D"), 3u);
  EXPECT_EQ(model.columnIndex("D"), kNotFound);
  EXPECT_EQ(model.columnIndex("E"), kNotFound);
  EXPECT_EQ(model.columnIndex("Z"), kNotFound);
  EXPECT_EQ(model.columnIndex("c"), kNotFound);
}

// What the reader's rules give, line by line with the tokenizer, in render's form.
std::string renderByLines(std::string_view text) {
  text = withoutByteOrderMark(text);
  std::vector<std::string> names;
  std::size_t columns = 0;
  auto list = [&](std::string_view items) {
    std::string out;
    while (!items.empty()) {
      std::string name(nextToken(items));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      out += "<" + name + ">";
    }
    return out;
  };
  std::string lines;
  while (!text.empty()) {
    std::string_view line = takeLine(text);
    if (line.empty()) break;
    lines += "schema " + list(line) + "\n";
  }
  columns = names.size();
  while (!text.empty()) {
    std::string_view line = takeLine(text);
    if (line.empty()) break;
    DependencyText parts = splitAtArrow(line);
    std::string lhs = list(parts.lhs);
    lines += "fd " + lhs + " -> " + list(parts.rhs) + "\n";
  }
  std::string out = "names ";
  for (std::size_t id = 0; id < names.size(); ++id) {
    if (id == columns) out += " | ";
    out += "<" + names[id] + ">";
  }
  return out + "\n" + lines;
}

// Random texts of the bytes that matter (separators, the arrow's halves, line feeds, names
// short and long) against the rules applied line by line: the reader looks at eight bytes at a
// time, so every position of a separator in a word and at the text's end must read the same.
TEST(ReadInputTest, ReadsAsTheLineRulesOnRandomTexts) {
  const std::string_view pieces[] = {"A", "B",  "ab", "A123456789", ",",    ",", "-",
                                     ">", "->", "\n", "\n",         "\n\n", " ", "\357\273\277"};
  test::Random random(21);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    for (std::uint32_t n = random.below(40); n > 0; --n) {
      text += pieces[random.below(std::size(pieces))];
    }
    InputModel model = readInput(text);
    ASSERT_EQ(render(model), renderByLines(text)) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace lossless
