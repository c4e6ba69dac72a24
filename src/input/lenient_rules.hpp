// The lenient reading's rules that look at the whole file: textbook letters,
// names that differ only in letter case, the whole relation listed first.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "input/lenient_lines.hpp"
#include "input/lenient_names.hpp"

namespace lossless {

// Splits textbook letters into one-letter names. The file writes its
// attributes as letters when either
//  (a) it has two schemas or more, each one name of capital ASCII letters
//      (A-Z) with no letter twice, one of them two letters or longer, and
//      some letter stands in two schemas ("ABC" / "CDE"); these names are
//      split, "ABC" is A,B,C; or
//  (b) every schema name is one ASCII letter ("A,B,C"); or
//  (c) every schema is one such name, one of them two letters or longer, and
//      every name of the dependencies is a run of their letters, none twice
//      ("ABCDEFG" alone with "AB->C", "E->FG"), whatever the number of schemas,
//      and none of several letters is a whole schema name ("ID" / "NAME" with
//      "ID->NAME" are names).
// Then a dependency name of two ASCII letters or more, no letter twice, each
// of them a one-letter name of the file, is split too ("AB->C" is A,B->C).
// Anything else, "StudentId", "A1", "AB" beside "StudentId", is left alone.
// A first schema that is the whole relation (wholeRelation, a line index or
// npos) is left out of (a) and (c), since the reading drops it, and is split
// with the others: so the text written from the reading reads the same again.
// True when a name was split.
bool splitLetters(std::vector<LineLayout>& lines, NameLists& lists, std::size_t wholeRelation);

// A name spelled a second way that differs only in letter case (ASCII and
// the accented Latin letters of U+00C0 to U+017F).
struct CaseVariant {
  std::size_t line;        // 0-based line where this spelling first stands
  std::string_view name;   // this spelling
  std::string_view first;  // the spelling that came first
  std::size_t firstLine;   // 0-based line of the first spelling
};

// Writes every name as the first spelling of it in the file, in letter case;
// returns each other spelling once, in line order.
std::vector<CaseVariant> unifyCase(std::vector<LineLayout>& lines, NameLists& lists);

// The line of the first schema when it lists the whole relation: at least two
// other schemas, which together hold exactly its names, and none of which
// holds all of them. Such a decomposition is lossless whatever the
// dependencies. npos otherwise.
std::size_t wholeRelationLine(const std::vector<LineLayout>& lines, const NameLists& lists);

}  // namespace lossless
