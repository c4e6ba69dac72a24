// How names, symbols, rows and dependencies are written in an explanation.
#include "explain/wording.hpp"

#include <algorithm>

#include "i18n/translate.hpp"
#include "input/encoding.hpp"
#include "input/name_display.hpp"
#include "report/report_writer.hpp"

namespace lossless {

// Turns cells, name ids, row numbers and dependencies into the wording used in explanations. Names
// pass through nameText one at a time, numbered builds the short labels, and listText with
// inAllText cuts long lists at kListedItems. Stored indexes count from 0 while printed labels
// count from 1. For HTML, symbolMarked puts control characters around the subscript, the sentence
// is escaped, and withSubscripts then makes the tags, in that order.
std::string symbolText(const TableauCell& cell) {
  if (cell.distinguished) return numbered("a", cell.first);
  if (cell.first < 10 && cell.second < 10) {
    return numbered("b", cell.first).append(std::to_string(cell.second));
  }
  // One number of 10 or more switches both to the separated form: row 11, column 3 gives b_11_3
  // and row 1, column 13 gives b_1_13. schemaProjections relies on the two staying different.
  return numbered("b_", cell.first).append("_").append(std::to_string(cell.second));
}

std::string nameText(std::string_view name) { return displayName(name); }

// The tool's own words are converted from Windows-1250 because the explanation is UTF-8.
std::string verdictWords(bool lossless) {
  // TRANSLATORS: {1} is lossless's own Hungarian verdict word.
  return lossless ? translate("lossless ({1})", {windows1250ToUtf8(kLosslessWord)})
                  : translate("not lossless ({1})", {windows1250ToUtf8(kLossyWord)});
}

// No escaping is needed between the two calls: the marked text holds a letter, digits, perhaps a
// comma, and the two control characters.
std::string symbolHtml(const TableauCell& cell) { return withSubscripts(symbolMarked(cell)); }

std::string symbolMarked(const TableauCell& cell) {
  std::string text(1, cell.distinguished ? 'a' : 'b');
  text.push_back(kSubscriptStart);
  text.append(std::to_string(cell.first));
  if (!cell.distinguished) {
    // The comma is left out when both numbers have one digit, so row 1, column 3 has the subscript
    // 13, while row 1, column 13 has 1,13.
    if (cell.first >= 10 || cell.second >= 10) text.push_back(',');
    text.append(std::to_string(cell.second));
  }
  text.push_back(kSubscriptEnd);
  return text;
}

// Must run after escaping; tags inserted earlier would themselves be escaped and show as text.
std::string withSubscripts(std::string escaped) {
  std::string html;
  html.reserve(escaped.size());
  for (char c : escaped) {
    if (c == kSubscriptStart) {
      html.append("<sub>");
    } else if (c == kSubscriptEnd) {
      html.append("</sub>");
    } else {
      html.push_back(c);
    }
  }
  return html;
}

// Writes every name it is given, so callers with long lists must cut them first. No names give an
// empty string, which the dependency texts use to drop the blank beside the arrow.
std::string nameListText(const InputModel& model, std::span<const NameId> names) {
  // Only a name that would read otherwise is quoted: a name shown bare never holds a quote,
  // a blank at its ends or a ",", so the quoted ones stand apart (Neptun,"Név x",Szak).
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.push_back(',');
    text.append(nameText(model.names.name(names[i])));
  }
  return text;
}

std::string dependencyText(const InputModel& model, const FunctionalDependency& dependency) {
  std::string lhs = nameListText(model, dependency.lhs);
  std::string rhs = nameListText(model, dependency.rhs);
  // Testing the text is the same as testing for no names, since an empty name is shown as a pair
  // of quotes.
  return (lhs.empty() ? "" : lhs + " ") + "->" + (rhs.empty() ? "" : " " + rhs);
}

std::string dependencyLineText(const InputModel& model, const FunctionalDependency& dependency,
                               bool arrow) {
  if (arrow) return dependencyText(model, dependency);
  std::string lhs = nameListText(model, dependency.lhs);
  // The right side is not written here at all; with no left-hand names either, the line is just
  // "(no arrow)".
  return (lhs.empty() ? "" : lhs + " ") + std::string(translate("(no arrow)"));
}

std::string dependencyLabel(std::size_t index) { return numbered("D", index + 1); }

std::string columnHeading(const InputModel& model, NameId column) {
  std::string heading = nameText(model.names.name(column));
  // Ids below columnCount belong to schemas. With columnCount 3, column 2 is bare and column 3
  // gets the star.
  if (column >= model.columnCount) heading.push_back('*');
  return heading;
}

std::string columnListText(const InputModel& model, NameId begin, NameId end) {
  std::vector<NameId> columns;
  // Stops at kListedItems, so a wide range costs no more than the names shown.
  for (NameId column = begin; column < end && columns.size() < kListedItems; ++column) {
    columns.push_back(column);
  }
  std::vector<std::string> shown;
  for (NameId column : columns) {
    shown.push_back(nameText(model.names.name(column)));
    if (column >= model.columnCount) shown.back().push_back('*');
  }
  // The full width goes in as the total so that the tail can count what was cut: 0 to 70 lists 64
  // names and "... (70 in all)". Needs begin <= end, or the difference becomes a huge total.
  return listText(shown, end - begin, ",");
}

// Widened before adding 1, so the largest 32-bit row does not wrap round to R0.
std::string rowLabel(std::uint32_t row) { return numbered("R", std::size_t{row} + 1); }

// With rowCount 3, row 2 is "R3" and row 3 is "row 4": the numbering runs on, only the form
// changes.
std::string rowName(const InputModel& model, std::uint32_t row) {
  if (row < model.rowCount) return rowLabel(row);
  return translate("row {1}", {std::to_string(std::size_t{row} + 1)});
}

// The capital comes from a separate translated phrase, so it must be kept in step with rowName.
std::string rowNameAtStart(const InputModel& model, std::uint32_t row) {
  if (row < model.rowCount) return rowLabel(row);
  return translate("Row {1}", {std::to_string(std::size_t{row} + 1)});
}

std::string rowNamesText(const InputModel& model, const RowList& rows) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < rows.size() && i < kListedItems; ++i) {
    labels.push_back(rowName(model, rows[i]));
  }
  // labels may be shorter than rows; passing rows.size() is what makes the tail appear.
  return listText(labels, rows.size());
}

std::string multivaluedText(const InputModel& model, const MultivaluedDependency& dependency) {
  std::string lhs = nameListText(model, dependency.lhs);
  std::string rhs = nameListText(model, dependency.rhs);
  return (lhs.empty() ? "" : lhs + " ") + "->>" + (rhs.empty() ? "" : " " + rhs);
}

std::string multivaluedLabel(std::size_t index) { return numbered("MVD", index + 1); }

std::string namesInWords(const InputModel& model, const std::vector<NameId>& names) {
  std::string text;
  std::size_t shown = std::min(names.size(), kListedItems);
  for (std::size_t i = 0; i < shown; ++i) {
    // "and" goes before the last name only if the list is complete. A list cut at 64 of 70 keeps
    // its commas and ends in ", ... (70 in all)".
    if (i > 0) text.append(i + 1 == shown && shown == names.size() ? translate(" and ") : ", ");
    text.append(nameText(model.names.name(names[i])));
  }
  if (shown < names.size()) {
    text.append(", ").append(inAllText(names.size()));
  }
  return text;
}

std::string numbered(std::string_view prefix, std::size_t number) {
  std::string text(prefix);
  text.append(std::to_string(number));
  return text;
}

std::string listText(const std::vector<std::string>& items, std::size_t total,
                     std::string_view separator) {
  std::string text;
  std::size_t shown = std::min(items.size(), kListedItems);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text.append(separator);
    text.append(items[i]);
  }
  // total, not items.size(), decides on the tail, so a caller may pass just the items to be shown.
  // Exactly 64 of 64 gets no tail.
  if (total > shown) text.append(separator).append(inAllText(total));
  return text;
}

// Uses the R label for any row, so it suits schema rows; rowNamesText tells added rows apart.
std::string rowListText(const RowList& rows) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < rows.size() && i < kListedItems; ++i)
    labels.push_back(rowLabel(rows[i]));
  return listText(labels, rows.size());
}

// count is passed twice: as a number to choose the plural form, and as text to fill {1}.
std::string countText(std::size_t count, std::string_view singular, std::string_view plural) {
  return translatePlural(singular, plural, count, {std::to_string(count)});
}

std::string inAllText(std::size_t total) {
  return translate("... ({1} in all)", {std::to_string(total)});
}

}  // namespace lossless
