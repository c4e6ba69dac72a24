// The neutral document written as plain text or as HTML.
#include "render/document_writer.hpp"

#include <string_view>

#include "render/text_layout.hpp"

namespace lossless {

namespace {

// Writes one section of a document, its heading and then its blocks in order, onto the end of a
// caller's string, as wrapped plain text or as HTML. Both writers switch on the block's kind and
// read just the field that kind uses: text, items or table. The HTML writer passes headings,
// texts, items and cells through escapeHtml before it puts tags around them. Tags themselves are
// appended raw and used for the closing tag too, so appendCells needs a bare element name such as
// th or td.
void appendCells(std::string& out, std::string_view tag, const std::vector<std::string>& cells) {
  out.append("<tr>");
  for (const auto& cell : cells) {
    out.append("<").append(tag).append(">").append(escapeHtml(cell));
    out.append("</").append(tag).append(">");
  }
  out.append("</tr>\n");
}

}  // namespace

// Works in one pass over the input, so the ampersand of an entity it has just written is not
// escaped again; calling it twice on a text would do that. Bytes of multi-byte UTF-8 characters
// fall to the default case unchanged.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

void appendSectionText(std::string& out, const DocSection& section) {
  out.append("\n" + section.heading + "\n");
  for (const DocBlock& block : section.blocks) {
    switch (block.kind) {
      case DocBlock::Kind::Paragraph:
        appendWrapped(out, block.text, "  ", "  ");
        break;
      case DocBlock::Kind::List:
        // The second indent is as wide as the dash prefix, so wrapped lines stand under the item's
        // text.
        for (const auto& item : block.items) appendWrapped(out, item, "  - ", "    ");
        break;
      case DocBlock::Kind::Table:
        appendTextTable(out, "  ", block.table.headings, block.table.rows);
        break;
    }
  }
}

void appendSectionHtml(std::string& out, const DocSection& section) {
  // addContents in the HTML page searches for exactly this opening, newline included, to number
  // and link sections.
  out.append("<section>\n<h2>" + escapeHtml(section.heading) + "</h2>\n");
  for (const DocBlock& block : section.blocks) {
    switch (block.kind) {
      case DocBlock::Kind::Paragraph:
        out.append("<p>" + escapeHtml(block.text) + "</p>\n");
        break;
      case DocBlock::Kind::List:
        out.append("<ul>\n");
        for (const auto& item : block.items) out.append("<li>" + escapeHtml(item) + "</li>\n");
        out.append("</ul>\n");
        break;
      case DocBlock::Kind::Table:
        // Long cells wrap rather than push the table past the page.
        out.append("<div class=\"scroll\"><table class=\"wrap\">\n<thead>");
        appendCells(out, "th", block.table.headings);
        out.append("</thead>\n<tbody>\n");
        for (const auto& row : block.table.rows) appendCells(out, "td", row);
        out.append("</tbody>\n</table></div>\n");
        break;
    }
  }
  out.append("</section>\n");
}

}  // namespace lossless
