// The tableau's columns ordered by name (--sort-columns), as a textbook writes
// R(A,B,C,D,E); the default order is that of first appearance.
#pragma once

#include "input/input_reader.hpp"

namespace lossless {

// The same problem with its names renumbered: the attributes in byte order of
// their names, then the names that stand only in dependencies, also in byte
// order. Schemas and dependencies keep their lines and their names' order, so
// the verdict does not change.
InputModel withColumnsByName(InputModel model);

}  // namespace lossless
