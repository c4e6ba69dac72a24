// Files the lenient reading would leave as they are, told by a quick scan of the bytes and a
// look at the strict reading, so that a large clean file is read once instead of twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/input_reader.hpp"

namespace lossless {

// True when the bytes are laid out in the plainest strict form, which the lenient reading
// reads line by line as readInput does:
//  1. one schema line or more, then either the end, or one empty line and one dependency line
//     or more, then the end; the last line may lack its line feed;
//  2. a schema line is names separated by ","; a dependency line is such names, "->", such
//     names; no name is empty;
//  3. a name is ASCII letters, digits, "_" and "." only.
// So the file has no byte-order mark, CR, NUL, Ctrl-Z, blank, bracket, comment, other arrow or
// byte above 0x7F, and text-mode decoding and displayText give the bytes back unchanged.
// False for 4 GiB or more, which the lenient reading refuses (std::length_error).
bool hasPlainLayout(std::string_view fileBytes);

// The text of bytes that differ from a text with hasPlainLayout only in line ends written CR LF,
// as on the tool's home platform: text-mode decoding of the bytes. The lenient reading decodes
// such bytes to the same text without a warning, so both readings are those of the text. Empty
// when the bytes hold no CR, or a Ctrl-Z (after which anything may stand, even what makes the
// lenient reading take the bytes for UTF-16), or when the text has not that layout.
std::optional<std::string> plainTextOfCrLf(std::string_view fileBytes);

// For a file with hasPlainLayout (or its plainTextOfCrLf), given its strict reading (perhaps with
// more dependencies added, as --fds adds them): true when none of the lenient reading's rules over
// the whole file could apply: no two names differ only in letter case, the schemas are not textbook
// letters (not every schema one name of capitals, not every schema name one letter), and the first
// schema does not hold every name of two others or more. Then the lenient reading gives no warning
// and its text is the file's bytes (see lenientText), with no multivalued arrow.
// False may be said of a file the lenient reading leaves alone too: it only means that the
// full reading must be made.
bool leftAsRead(const InputModel& strict);

}  // namespace lossless
