// The neutral document written as plain text or as HTML.
#include "render/document_writer.hpp"

#include <algorithm>
#include <string_view>

namespace lossless {

namespace {

constexpr std::size_t kWidth = 96;

// Appends the words of text, indented, broken at spaces before kWidth; later lines take
// the indent of following.
void appendWrapped(std::string& out, std::string_view text, std::string_view first,
                   std::string_view following) {
  std::size_t lineStart = out.size();
  out.append(first);
  bool atStart = true;
  while (!text.empty()) {
    std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (!atStart && out.size() - lineStart + 1 + word.size() > kWidth) {
      out.push_back('\n');
      lineStart = out.size();
      out.append(following);
      out.append(word);
    } else {
      if (!atStart) out.push_back(' ');
      out.append(word);
    }
    atStart = false;
  }
  out.push_back('\n');
}

void appendTableText(std::string& out, const DocTable& table) {
  std::vector<std::size_t> widths(table.headings.size(), 0);
  auto measure = [&](const std::vector<std::string>& line) {
    for (std::size_t j = 0; j < line.size() && j < widths.size(); ++j) {
      widths[j] = std::max(widths[j], line[j].size());
    }
  };
  measure(table.headings);
  for (const auto& row : table.rows) measure(row);
  auto appendLine = [&](const std::vector<std::string>& line) {
    std::string text = "  ";
    for (std::size_t j = 0; j < line.size() && j < widths.size(); ++j) {
      text.append("  ");
      text.append(line[j]);
      if (j + 1 < line.size()) text.resize(text.size() + widths[j] - line[j].size(), ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.append(text + "\n");
  };
  appendLine(table.headings);
  for (const auto& row : table.rows) appendLine(row);
}

void appendCells(std::string& out, std::string_view tag, const std::vector<std::string>& cells) {
  out.append("<tr>");
  for (const auto& cell : cells) {
    out.append("<").append(tag).append(">").append(escapeHtml(cell));
    out.append("</").append(tag).append(">");
  }
  out.append("</tr>\n");
}

}  // namespace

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
        for (const auto& item : block.items) appendWrapped(out, item, "  - ", "    ");
        break;
      case DocBlock::Kind::Table:
        appendTableText(out, block.table);
        break;
    }
  }
}

void appendSectionHtml(std::string& out, const DocSection& section) {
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
        out.append("<div class=\"scroll\"><table>\n<thead>");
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
