// Profilers' dependency files: the format told, the lines read, the input extended.
#include "input/profile_reader.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "input/encoding.hpp"
#include "input/profile_formats.hpp"
#include "input/tokenizer.hpp"
#include "platform/text_file.hpp"

namespace lossless {

namespace {

// Turns a profiler's result file into dependency lines of the input's own syntax and merges such
// lines into an input text. readOwnedProfile decodes the bytes, picks the format mostly from the
// first line that is not blank, and runs one reader over the body. The readers pass each
// dependency to ProfileBuilder::add, which checks the names and writes the line.
// withProfiledDependencies later places the collected lines at the end of an input's dependency
// section.
constexpr std::string_view kFdToolHeading = "Functional Dependencies:";

bool isMetanomeHeading(std::string_view line) {
  line = trimSpaces(line);
  return line == "# TABLES" || line == "# COLUMN" || line == "# COLUMNS" || line == "# RESULTS";
}

// Searches the whole text, since the heading may follow any number of header lines.
bool hasFdToolHeading(std::string_view text) {
  ProfileLines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (trimSpaces(line) == kFdToolHeading) return true;
  }
  return false;
}

// A name the input format can hold as one name, on either side of a dependency line.
void checkName(std::size_t line, std::string_view name) {
  auto refuse = [&](std::string_view why) {
    throw ProfileError(line, "the name \"" + std::string(name) + "\" " + std::string(why) +
                                 ", which an input file cannot hold as one name");
  };
  if (name.empty()) throw ProfileError(line, "an empty name, which an input file cannot hold");
  if (name.find(',') != std::string_view::npos) refuse("holds \",\"");
  if (name.find("->") != std::string_view::npos) refuse("holds \"->\"");
  if (name.find_first_of("\r\n") != std::string_view::npos) refuse("holds a line end");
  // Written after an arrow, ">B" would turn "A->" into "A->>B", a multivalued dependency on B.
  if (name.front() == '>') refuse("starts with \">\"");
}

}  // namespace

bool ProfileLines::next(std::string_view& line) {
  while (!rest_.empty()) {
    line = takeLine(rest_);
    // Blank lines are skipped but counted, so the numbers in errors and in the names' first lines
    // are those of the text read.
    ++number_;
    if (!trimSpaces(line).empty()) return true;
  }
  return false;
}

std::string_view trimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Every occurrence is written to the line, but only the first one of a name enters out_.names,
// with its line number.
void ProfileBuilder::appendNames(std::size_t line, std::span<const std::string_view> names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view name = names[i];
    checkName(line, name);
    if (i > 0) out_.lines.push_back(',');
    out_.lines.append(name);
    if (seen_.find(name) == seen_.end()) {
      seen_.emplace(std::string(name), out_.names.size());
      out_.names.push_back({std::string(name), line});
    }
  }
}

// Writes {A, B} and {C} as "A,B->C". A list without names leaves its side empty, and count grows
// by one however many names stand on the right.
void ProfileBuilder::add(std::size_t line, std::span<const std::string_view> lhs,
                         std::span<const std::string_view> rhs, bool multivalued) {
  appendNames(line, lhs);
  out_.lines.append(multivalued ? "->>" : "->");
  appendNames(line, rhs);
  out_.lines.push_back('\n');
  ++out_.count;
}

// Copies the bytes because decoding changes the text in place.
ProfiledDependencies readProfile(std::string_view fileBytes) {
  return readOwnedProfile(std::string(fileBytes));
}

// An input file's dependency section (from the line after its first empty line up to the next
// empty line), the lines before it left empty so that every line keeps its number; nothing when
// there is no such section or its first line has no "->".
std::optional<std::string> dependencySection(std::string_view body) {
  std::string_view rest = body;
  std::size_t before = 0;
  for (;;) {
    if (rest.empty()) return std::nullopt;
    ++before;
    if (takeLine(rest).empty()) break;
  }
  std::string_view section = rest;
  std::string_view scan = rest;
  while (!scan.empty() && !takeLine(scan).empty()) {
  }
  // The cut includes the empty line that ended the scan, which does no harm because ProfileLines
  // skips it.
  section = section.substr(0, section.size() - scan.size());
  std::string_view firstLine = section.substr(0, section.find('\n'));
  if (firstLine.find("->") == std::string_view::npos) return std::nullopt;
  return std::string(before, '\n') + std::string(section);
}

ProfiledDependencies readOwnedProfile(std::string text) {
  // The steps depend on their order: body views text, so text must have its final content before
  // the byte-order mark is skipped and must not change afterwards.
  decodeTextInPlace(text);
  if (!isValidUtf8(text)) text = displayText(text);
  std::string_view body = withoutByteOrderMark(text);
  ProfiledDependencies profiled;
  ProfileLines lines(body);
  std::string sectionText;
  std::string_view first;
  if (!lines.next(first)) return profiled;  // no dependency at all
  std::string_view start = trimSpaces(first);
  if (isMetanomeHeading(start)) {
    profiled.format = ProfileFormat::MetanomeSections;
  } else if (start.starts_with('{')) {
    profiled.format = ProfileFormat::MetanomeJson;
  } else if (start.starts_with('[')) {
    profiled.format = ProfileFormat::Desbordante;
  } else if (hasFdToolHeading(body)) {
    profiled.format = ProfileFormat::FdTool;
  } else if (start.find("->") != std::string_view::npos) {
    profiled.format = ProfileFormat::Input;
  } else if (std::optional<std::string> section = dependencySection(body)) {
    // A whole input file: its dependencies, each on the line where it stands.
    profiled.format = ProfileFormat::Input;
    // Kept in a string declared outside this branch, because body views it until the reader below
    // is done.
    sectionText = std::move(*section);
    body = sectionText;
  } else {
    throw ProfileError(lines.number(),
                       "unknown format: not a Metanome result file, a Desbordante listing, an "
                       "FDTool FD_Info file, or dependencies written as in the input (X->Y)");
  }
  // The builder writes straight into profiled. If a reader throws, what was gathered so far is
  // dropped with it.
  ProfileBuilder builder(profiled);
  switch (profiled.format) {
    case ProfileFormat::MetanomeSections:
      readMetanomeSections(body, builder);
      break;
    case ProfileFormat::MetanomeJson:
      readMetanomeJson(body, builder);
      break;
    case ProfileFormat::Desbordante:
      readDesbordante(body, builder);
      break;
    case ProfileFormat::FdTool:
      readFdTool(body, builder);
      break;
    case ProfileFormat::Input:
      readInputSyntax(body, builder);
      break;
  }
  return profiled;
}

std::string_view profileFormatName(ProfileFormat format) {
  switch (format) {
    case ProfileFormat::MetanomeSections:
      return "metanome-sections";
    case ProfileFormat::MetanomeJson:
      return "metanome-json";
    case ProfileFormat::Desbordante:
      return "desbordante";
    case ProfileFormat::FdTool:
      return "fdtool";
    case ProfileFormat::Input:
      break;
  }
  return "input";
}

std::string_view profileFormatWords(ProfileFormat format) {
  switch (format) {
    case ProfileFormat::MetanomeSections:
      return "a Metanome result file in sections";
    case ProfileFormat::MetanomeJson:
      return "a Metanome result file in JSON lines";
    case ProfileFormat::Desbordante:
      return "a Desbordante listing";
    case ProfileFormat::FdTool:
      return "an FDTool FD_Info file";
    case ProfileFormat::Input:
      break;
  }
  return "dependencies written as in the input";
}

void readInputSyntax(std::string_view text, ProfileBuilder& out) {
  ProfileLines lines(text);
  std::string_view line;
  std::vector<std::string_view> lhs, rhs;
  auto cut = [](std::string_view list, std::vector<std::string_view>& names) {
    names.clear();
    while (!list.empty()) names.push_back(nextToken(list));
  };
  while (lines.next(line)) {
    DependencyText parts = splitAtArrow(line);
    // A left part as long as the line means that nothing was cut off, so there was no arrow.
    if (parts.lhs.size() == line.size()) {
      throw ProfileError(lines.number(), "a line without \"->\"");
    }
    // The arrow is cut as "->", so the second ">" of "->>" is left at the front of the right side
    // and has to go before the names are read.
    bool multivalued = parts.rhs.starts_with('>');
    if (multivalued) parts.rhs.remove_prefix(1);
    cut(parts.lhs, lhs);
    cut(parts.rhs, rhs);
    out.add(lines.number(), lhs, rhs, multivalued);
  }
}

std::string withProfiledDependencies(std::string_view text, const ProfiledDependencies& profiled) {
  // Past the schemas and the empty line that ends them, then past the dependencies.
  std::string_view rest = withoutByteOrderMark(text);
  int emptyLines = 0;
  while (!rest.empty() && emptyLines < 2) {
    if (takeLine(rest).empty()) ++emptyLines;
  }
  // rest is always a tail of text, so the difference is the length already passed, and a
  // byte-order mark at the front is kept in the copy.
  std::size_t end = text.size() - rest.size();
  std::string merged(text.substr(0, end));
  // "A,B", empty, "A->B", empty, with "B->C" to add becomes "A,B", empty, "A->B", "B->C", empty:
  // the last line end is taken off here and put back after the new lines.
  if (emptyLines == 2) {
    merged.pop_back();  // the empty line that ends the dependencies goes after the new ones
  } else {
    // Here the text ran out before a second empty line, so the new lines go at its end. An
    // unfinished last line is closed first, or the first new dependency would run on from it.
    if (!merged.empty() && merged.back() != '\n') merged.push_back('\n');
    // The text holds schemas only, and an empty line has to open the dependency section: "A,B"
    // becomes "A,B", empty, "B->C".
    if (emptyLines == 0) merged.push_back('\n');
  }
  merged.append(profiled.lines);
  if (emptyLines == 2) merged.push_back('\n');
  merged.append(rest);
  return merged;
}

}  // namespace lossless
