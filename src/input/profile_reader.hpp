// Functional dependencies found by data-profiling tools, read from the files they write
// (lossless-explain --fds), and added to the dependencies of a problem.
//
// The format is told by the file's first line that is not empty:
//  1. "# TABLES", "# COLUMN", "# COLUMNS" or "# RESULTS": a Metanome result file in sections.
//     Under "# COLUMN", "<table id>.<column name>", a tab, "<column id>"; under "# RESULTS",
//     "1,3->4" in column ids; under "# TABLES", "<table name>", a tab, "<table id>".
//  2. "{": a Metanome result file in JSON lines, an object per line: the names in
//     determinant.columnIdentifiers[].columnIdentifier and dependant.columnIdentifier.
//  3. "[": a Desbordante listing, "[Course Classroom] -> Professor" per line, the left-hand
//     names separated by blanks.
//  4. A line "Functional Dependencies:" anywhere: an FDTool FD_Info file, "{Hour, Room} ->
//     {Course}" per line under it; "label: value" lines before it, and the "Equivalences:"
//     and "Keys:" sections, are read for nothing.
//  5. "->" in the line: dependencies written as in the input, X->Y per line, names separated
//     by ",". Or a whole input file (schemas, an empty line, dependencies, as --fds-out writes
//     it) whose first dependency line holds "->": its dependency section is read.
// Multivalued results, "X->>Y" (or a Metanome object with a multivalued type, or whose
// dependant has columnIdentifiers), stay multivalued: they are written as lines X->>Y.
// Empty lines are skipped everywhere; names are taken exactly as written (a format's own
// padding aside), never trimmed or folded. Bytes are decoded as an input file's are: Ctrl-Z
// ends the text, CR LF is a line end, valid UTF-8 stays, anything else is Windows-1250.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class ProfileFormat : std::uint8_t {
  MetanomeSections,
  MetanomeJson,
  Desbordante,
  FdTool,
  Input
};

// A name of the profile, with the 1-based line where it first stands.
struct ProfiledName {
  std::string name;
  std::size_t line = 0;
};

struct ProfiledDependencies {
  ProfileFormat format = ProfileFormat::Input;
  std::string lines;      // one dependency a line in the input's syntax, each ending in LF; UTF-8
  std::size_t count = 0;  // lines in lines
  std::vector<ProfiledName> names;  // each distinct name once, in order of first appearance
};

// A file that cannot be read as dependencies: the 1-based line, and what is wrong there.
class ProfileError : public std::runtime_error {
 public:
  ProfileError(std::size_t at, const std::string& what) : std::runtime_error(what), line(at) {}
  std::size_t line;
};

// The dependencies of a profiler's file (raw bytes). Throws ProfileError for a format it does
// not know (at the first line that is not empty) or a line it cannot read, and for a name the
// input format cannot hold (empty, or holding ",", "->", a line end, or starting with ">").
// Linear in the size of the file.
ProfiledDependencies readProfile(std::string_view fileBytes);
// The same, decoding the bytes in place: a large profile is not held twice.
ProfiledDependencies readOwnedProfile(std::string fileBytes);

// The stable name of a format: "metanome-sections", "metanome-json", "desbordante",
// "fdtool", "input".
std::string_view profileFormatName(ProfileFormat format);
// The format in words: "a Metanome result file in sections", ...
std::string_view profileFormatWords(ProfileFormat format);

// An input text, decoded as readInput reads it, with the profiled dependency lines added at
// the end of its dependency section: before the empty line that ends it, or at the end of the
// text, after an empty line when the text has only schemas. So readInput gives the input's
// schemas and dependencies, then the profiled ones, and still ignores what followed.
std::string withProfiledDependencies(std::string_view text, const ProfiledDependencies& profiled);

}  // namespace lossless
