// How the two readings of a line are written in a warning.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "input/lenient_lines.hpp"
#include "input/lenient_names.hpp"

namespace lossless {

// Names joined by ",", each through displayName; a long list or name is cut
// short with "…", so that a huge line makes a short warning.
std::string shownNames(std::span<const std::string_view> names);
std::string shownNames(const PlacedNames& names);

// How readInput reads the line when it takes it in the given role (Schema or
// Dependency): "the schema A,\" B\"", "the dependency A -> \" B\"", "the
// dependency A=>B (no arrow)".
std::string strictReading(std::string_view line, LineRole role);

// How the lenient reading takes the line: "the schema A,B", "the dependency
// A -> B", "the dependencies A -> B -> C" for a chain, "the multivalued
// dependency A ->> B".
std::string lenientReading(const LineLayout& line, const NameLists& lists);

}  // namespace lossless
