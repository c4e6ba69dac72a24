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

// The same for a cell of a table, which may be a narrow column: a word longer than 8 bytes (a
// list of names, a long word of a witness) may break after each of its commas, and every 6
// characters where it must (\penalty100: a word that fits its line stays whole).
std::string latexCellText(std::string_view text);

// The same for a text made with symbolMarked's symbols (a step's sentences, the legend), whose
// subscript marks become \textsubscript; its names are shown names, which hold no control byte.
std::string latexMarkedText(std::string_view text);

// The longest text (bytes) a table's cell shows, and a tableau's column heading: a table's row
// cannot break across pages, and TeX's boxes have a largest size. Longer ones are cut there,
// with "…" (the names stand whole in the document's paragraphs).
inline constexpr std::size_t kLongestCell = 300;
inline constexpr std::size_t kLongestHeading = 160;
std::string shortened(std::string_view text, std::size_t limit);

// A tableau symbol: a\textsubscript{3}, b\textsubscript{1,13}.
std::string latexSymbol(const TableauCell& cell);

// The preamble's lines that define the fitwidth environment, which every table is set in, a
// paragraph of its own, not indented: a table wider than the line is scaled down to the line's
// width, a narrower one is left as it is. It needs graphicx.
inline constexpr std::string_view kFitWidthDefinition = R"(\newsavebox{\fittedtable}
\newenvironment{fitwidth}{\par\noindent\begin{lrbox}{\fittedtable}}{\end{lrbox}%
  \ifdim\wd\fittedtable>\linewidth\resizebox{\linewidth}{!}{\usebox{\fittedtable}}%
  \else\usebox{\fittedtable}\fi}
)";

// A text in lines of about width characters, broken at its spaces (a word longer than width
// alone on its lines, cut every width characters), as a one-column tabular that a table's cell
// holds; a text of width characters or fewer is latexText's. For a heading that would widen
// its column: its column is as wide as its longest line.
std::string latexLines(std::string_view text, std::size_t width);

// The section: \section*, paragraphs, itemize lists, and tables as tabular, each in fitwidth; a
// table too wide for the line wraps its widest columns (p columns of one width).
void appendSectionLatex(std::string& out, const DocSection& section);

}  // namespace lossless
