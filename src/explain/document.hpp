// A tiny neutral document: sections of paragraphs, bulleted lists and tables. The narration
// builds it; the renderers write it as plain text or as HTML.
#pragma once

#include <string>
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

}  // namespace lossless
