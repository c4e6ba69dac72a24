// How a name is shown in text, HTML and tableau headings, so that names that
// differ only in spaces or invisible characters never look alike.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// A UTF-8 name as shown: in double quotes (quotedName) when it is empty,
// starts or ends with a space or a tab, holds a space, a double quote or "->" inside,
// or holds a character that cannot be seen (a C0 or C1 control, DEL, a
// no-break, zero-width or other special space, a direction mark, U+FEFF) or a
// byte that is not UTF-8. So " B" and "B" never look alike, a name with a
// space reads as one name (and is never wrapped inside), and a '"' inside a
// shown name is always escaped. Any other name is shown unchanged.
std::string displayName(std::string_view name);

// A file name from outside as shown in text: unchanged, unless it holds a character that
// cannot be seen or a byte that is not UTF-8; then in double quotes, escaped (quotedName),
// so that a control byte never reaches a terminal or a page raw.
std::string displayFileName(std::string_view name);

// The name in double quotes, with " and \ escaped and the characters that
// cannot be seen written visibly: \t, \n, \r; \xNN for the other C0 controls,
// DEL and stray bytes; \uNNNN for the rest. An escape never looks like typed
// text.
std::string quotedName(std::string_view name);

// Text from outside shown in a line of its own (a message, a summary field): the
// characters that cannot be seen escaped as quotedName escapes them, nothing quoted.
std::string visibleText(std::string_view text);

}  // namespace lossless
