// The blocks of the neutral document.
#include "explain/document.hpp"

#include <utility>

namespace lossless {

// Each of the three factories fills only the field that its kind uses. The kind is not set here
// because a new block is already a Paragraph.
DocBlock DocBlock::paragraph(std::string text) {
  DocBlock block;
  block.text = std::move(text);
  return block;
}

DocBlock DocBlock::list(std::vector<std::string> items) {
  DocBlock block;
  block.kind = Kind::List;
  block.items = std::move(items);
  return block;
}

DocBlock DocBlock::tabular(DocTable table) {
  DocBlock block;
  block.kind = Kind::Table;
  block.table = std::move(table);
  return block;
}

}  // namespace lossless
