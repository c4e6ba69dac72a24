// The neutral document written as plain text or as HTML, by the same rules as the rest of an
// explanation.
#pragma once

#include <string>
#include <string_view>

#include "explain/document.hpp"

namespace lossless {

// The section as plain text: an empty line, the heading, then the blocks indented by two
// spaces, paragraphs and list items wrapped within 100 columns, table columns aligned by
// display width (appendTextTable).
void appendSectionText(std::string& out, const DocSection& section);
// text with & < > " written as entities, for HTML: names are always text, never markup.
std::string escapeHtml(std::string_view text);

// The section as HTML: <section>, <h2>, <p>, <ul>, and tables in <div class="scroll">. Every
// text is escaped (& < > "): names are always text, never markup.
void appendSectionHtml(std::string& out, const DocSection& section);

}  // namespace lossless
