// How plain text is laid out: the columns a text takes, lines wrapped at 100 columns, and
// tables whose columns line up however wide their letters are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// No line of the text form is longer than this, but a tableau's rows.
inline constexpr std::size_t kTextWidth = 100;

// The columns UTF-8 text takes on a terminal: a code point counts 1, an East Asian wide or
// fullwidth one (CJK, Hangul, fullwidth forms, emoji) 2.
std::size_t displayWidth(std::string_view text);

// text cut into lines of at most width columns (the first line firstWidth). Lines break at a
// space, but not at one inside double quotes, where a shown name may hold spaces (a '"' in a
// name is always escaped). A word longer than a line is broken after its last "," that fits,
// or else where the line is full.
std::vector<std::string> wrapLines(std::string_view text, std::size_t firstWidth,
                                   std::size_t width);

// Appends text wrapped within kTextWidth: the first line starts with first, the others with
// following (of the same width), each ends with a line feed.
void appendWrapped(std::string& out, std::string_view text, std::string_view first,
                   std::string_view following);

// Appends a table: a line of headings, then a line per row (each as many cells as headings),
// every line starting with indent and each cell with two spaces. Columns are padded by
// display width; when the lines would pass kTextWidth, the widest columns are narrowed and
// their cells wrapped onto more lines. Spaces at a line's end are dropped.
void appendTextTable(std::string& out, std::string_view indent,
                     const std::vector<std::string>& headings,
                     const std::vector<std::vector<std::string>>& rows);

}  // namespace lossless
