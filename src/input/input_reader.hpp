// Reading an input file into the model of a decomposition problem.
//
// The input, after text-mode decoding, is read by these rules:
//  1. A line is the text up to a line feed or the end of the input. A line is
//     empty only when it holds no byte at all. A UTF-8 byte-order mark at the
//     very start of the input is not part of the first line.
//  2. The first section runs up to the first empty line or the end of the
//     input: one schema per line, names separated by ",".
//  3. The second section runs from the line after that empty line up to the
//     next empty line or the end of the input: one functional dependency per
//     line. Its first "->" splits it into left-hand names and right-hand names,
//     each separated by ","; a line without "->" has only left-hand names.
//  4. Everything after the second section is ignored.
//  5. Names are taken byte for byte: no trimming, no case folding. Only ","
//     separates names (see nextToken): a trailing "," adds no empty name, a
//     leading one or two in a row add an empty name. Outside the first "->" of
//     a dependency line, "-" and ">" are ordinary bytes.
//  6. Only when multivalued arrows are asked for (the lenient reading's text,
//     never lossless): a dependency line whose first "->" is followed by ">"
//     is a multivalued dependency, its arrow "->>".
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/dependency_list.hpp"
#include "input/name_table.hpp"

namespace lossless {

// The names of a schema or of one side of a dependency, in line order.
using NameList = std::span<const NameId>;

// One schema of the decomposition; a name the line holds twice is held twice.
struct Schema {
  NameList names;
};

// One functional dependency, lhs -> rhs; either side may be empty.
struct FunctionalDependency {
  NameList lhs;
  NameList rhs;
};

// One multivalued dependency, lhs ->> rhs; either side may be empty.
struct MultivaluedDependency {
  NameList lhs;
  NameList rhs;
};

// A decomposition problem as read. Names are interned in order of first
// occurrence, first section first, so the attributes (the distinct names of
// the schemas) are exactly the ids below columnCount, and names that stand only
// in dependencies follow them.
struct InputModel {
  InputModel() = default;
  InputModel(InputModel&&) = default;
  InputModel& operator=(InputModel&&) = default;
  // The name lists point into nameStore, so a copy would dangle.
  InputModel(const InputModel&) = delete;
  InputModel& operator=(const InputModel&) = delete;

  // The decoded input that names view. Held on the heap: a short string keeps
  // its bytes inside the string object, which a move would leave behind.
  std::unique_ptr<const std::string> text = std::make_unique<const std::string>();
  NameTable names;                   // every distinct name of both sections
  std::vector<NameId> nameStore;     // the ids of the schemas' names, line after line
  std::vector<Schema> schemas;       // one per line of the first section
  DependencyList<FunctionalDependency> dependencies;  // one per line of the second
  std::uint32_t rowCount = 0;        // number of schemas
  std::uint32_t columnCount = 0;     // number of attributes
  // One per "->>" line of the second section, when multivalued arrows are read.
  DependencyList<MultivaluedDependency> multivalued;
  // How much of the echo (describeInput) the text holds as it stands, so that it can be
  // copied: the echo's first echoLines lines (schema lines, the empty line, dependency lines)
  // are the first echoBytes bytes of the text after any byte-order mark. 0 when unknown.
  std::size_t echoLines = 0;
  std::size_t echoBytes = 0;

  std::span<const std::string_view> attributes() const { return names.all().first(columnCount); }
  // The column of an attribute, or kNotFound for any other name.
  std::uint32_t columnIndex(std::string_view name) const;
};

// Whether "->>" is a multivalued arrow (rule 6).
enum class ArrowReading { kFunctional, kMultivalued };

// Builds the model from decoded input text (the model keeps the text).
InputModel readInput(std::string text, ArrowReading arrows = ArrowReading::kFunctional);

// Gives every name of one line its id in names, a new id to a name seen for
// the first time, and appends the ids to ids.
void collectAttributes(std::string_view list, NameTable& names, std::vector<NameId>& ids);

}  // namespace lossless
