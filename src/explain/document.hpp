// A tiny neutral document: sections of paragraphs, bulleted lists and tables, written as plain
// text or as HTML by the same rules as the rest of an explanation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lossless {

struct DocTable {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;  // each as many cells as headings
};

struct DocBlock {
  enum class Kind { Paragraph, List, Table };
  Kind kind = Kind::Paragraph;
  std::string text;                // a paragraph
  std::vector<std::string> items;  // a list
  DocTable table;                  // a table

  static DocBlock paragraph(std::string text);
  static DocBlock list(std::vector<std::string> items);
  static DocBlock tabular(DocTable table);
};

struct DocSection {
  std::string heading;
  std::vector<DocBlock> blocks;
};

// The section as plain text: an empty line, the heading, then the blocks indented by two
// spaces, paragraphs and list items wrapped before 96 columns, table columns aligned.
void appendSectionText(std::string& out, const DocSection& section);
// text with & < > " written as entities, for HTML: names are always text, never markup.
std::string escapeHtml(std::string_view text);

// The section as HTML: <section>, <h2>, <p>, <ul>, and tables in <div class="scroll">. Every
// text is escaped (& < > "): names are always text, never markup.
void appendSectionHtml(std::string& out, const DocSection& section);

}  // namespace lossless
