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
// other character written visibly as \uXXXX, and the subscript marks of symbolMarked as
// \textsubscript.
std::string latexText(std::string_view text);

// A tableau symbol: a\textsubscript{3}, b\textsubscript{1,13}.
std::string latexSymbol(const TableauCell& cell);

// The section: \section*, paragraphs, itemize lists, and tables as tabular (tabularx when
// their text is wide).
void appendSectionLatex(std::string& out, const DocSection& section);

}  // namespace lossless
