// The tableau's columns ordered by name (--sort-columns), as a textbook writes
// R(A,B,C,D,E); the default order is that of first appearance.
#pragma once

#include <string>
#include <vector>

#include "input/input_reader.hpp"

namespace lossless {

// The same problem with its names renumbered: the attributes in byte order of
// their names, then the names that stand only in dependencies, also in byte
// order. Schemas and dependencies keep their lines and their names' order, so
// the verdict does not change.
InputModel withColumnsByName(InputModel model);

// The columns as the meant reading orders them: the attributes in the order of leading (the
// whole relation that line 1 gave) where it names them, then the others in their order; when
// leading is empty and every attribute is one ASCII letter, in alphabetical order; otherwise
// as they are. The names only dependencies use keep their order after them.
InputModel withMeantColumns(InputModel model, const std::vector<std::string>& leading);

}  // namespace lossless
