// The neutral document as text and as HTML, whole bytes; names are escaped, never markup.
#include "render/document_writer.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

// One block of each kind the two tests render, with characters that are special in HTML placed in
// the heading, the list and a table cell, so that one value serves both writers.
DocSection sample() {
  DocSection section{"Keys <&>", {}};
  // Indented by 2, the line would take 2 + 60 + 1 + 40 = 103 columns, past the 100 of the text
  // form, so text breaks it at its only space; HTML keeps the space.
  section.blocks.push_back(DocBlock::paragraph(std::string(60, 'x') + " " + std::string(40, 'y')));
  section.blocks.push_back(DocBlock::list({"A,\"B\"", "C&D"}));
  section.blocks.push_back(DocBlock::tabular({{"Schema", "Form"}, {{"R1", "BCNF"}, {"R10<", ""}}}));
  return section;
}

TEST(DocumentTest, Text) {
  // Text already in the string must survive, and a blank line must part it from the heading.
  std::string out = "before\n";
  appendSectionText(out, sample());
  EXPECT_EQ(out, "before\n\nKeys <&>\n  " + std::string(60, 'x') + "\n  " + std::string(40, 'y') +
                     "\n  - A,\"B\"\n  - C&D\n    Schema  Form\n    R1      BCNF\n    R10<\n");
}

TEST(DocumentTest, Html) {
  std::string out;
  appendSectionHtml(out, sample());
  EXPECT_EQ(out, "<section>\n<h2>Keys &lt;&amp;&gt;</h2>\n<p>" + std::string(60, 'x') + " " +
                     std::string(40, 'y') +
                     "</p>\n<ul>\n<li>A,&quot;B&quot;</li>\n<li>C&amp;D</li>\n</ul>\n"
                     "<div class=\"scroll\"><table class=\"wrap\">\n<thead><tr><th>Schema</th><th>Form</th></tr>\n"
                     "</thead>\n<tbody>\n<tr><td>R1</td><td>BCNF</td></tr>\n"
                     "<tr><td>R10&lt;</td><td></td></tr>\n</tbody>\n</table></div>\n</section>\n");
}

}  // namespace
}  // namespace lossless
