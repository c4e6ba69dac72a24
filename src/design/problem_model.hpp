// Problems built from parts rather than read from a file: an exercise made up, or a problem
// with its schemas replaced by those of an answer.
#pragma once

#include <string>
#include <vector>

#include "design/attribute_set.hpp"
#include "input/input_reader.hpp"

namespace lossless {

struct DependencyParts {
  std::vector<NameId> lhs;
  std::vector<NameId> rhs;
  bool multivalued = false;  // lhs ->> rhs
};

// The model of a problem over names (ids in their order), whose first attributeCount names are
// the attributes. As readInput would give it when the attributes are named in order of first
// appearance in the schemas and every other name stands only in dependencies, and its
// multivalued dependencies read (after the functional ones, each in its order).
InputModel modelFromParts(const std::vector<std::string>& names, std::size_t attributeCount,
                          const std::vector<std::vector<NameId>>& schemas,
                          const std::vector<DependencyParts>& dependencies);

// model with other schemas, each within the attributes; the names, their ids and the
// dependencies, multivalued too, stay. The names view model's text, so model must outlive the
// result.
InputModel withSchemas(const InputModel& model, const std::vector<AttributeSet>& schemas);

}  // namespace lossless
