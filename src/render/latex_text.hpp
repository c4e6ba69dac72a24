// Text for a LaTeX document compiled by pdflatex with inputenc utf8 and fontenc T1, from
// Debian's texlive-latex-base alone: escaping, symbols with subscripts, and the neutral
// document's sections.
#pragma once

#include <string>
#include <string_view>

#include "chase/tableau.hpp"
#include "explain/document.hpp"

namespace lossless {

// UTF-8 text as LaTeX that prints it as it reads: the ten special characters escaped
// (\ { } $ & # ^ _ % ~), ligatures such as -- and << broken, Latin letters (ISO 8859-1 and
// -2, Latin Extended-A, as T1 prints them) kept, a few symbols (∅ ∩ ∪ − → ⇒ ⁺) as math, any
// other character, control bytes among them, written visibly as \uXXXX or \xXX. Every string
// that reaches a document goes through here (or latexMarkedText).
std::string latexText(std::string_view text);

// The same for a text made with symbolMarked's symbols (a step's sentences, the legend), whose
// subscript marks become \textsubscript; its names are shown names, which hold no control byte.
std::string latexMarkedText(std::string_view text);

// The longest text (bytes) a table's cell shows, and a tableau's column heading: a table's row
// cannot break across pages, and TeX's boxes have a largest size. Longer ones are cut there,
// with "…" (the names stand whole in the document's paragraphs).
inline constexpr std::size_t kLongestCell = 1000;
inline constexpr std::size_t kLongestHeading = 160;
std::string shortened(std::string_view text, std::size_t limit);

// A tableau symbol: a\textsubscript{3}, b\textsubscript{1,13}.
std::string latexSymbol(const TableauCell& cell);

// The section: \section*, paragraphs, itemize lists, and tables as tabular (tabularx when
// their text is wide).
void appendSectionLatex(std::string& out, const DocSection& section);

}  // namespace lossless
