// How a name is shown in text, HTML and tableau headings, so that names that
// differ only in spaces or invisible characters never look alike.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// A UTF-8 name as shown: in double quotes, with " and \ escaped, when it is
// empty, starts or ends with a space or a tab, or holds a character that
// cannot be seen (a C0 or C1 control, DEL, a no-break, zero-width or other
// special space, a direction mark, U+FEFF) or a byte that is not UTF-8.
// Inside the quotes such characters are written visibly: \t, \n, \r; \xNN
// for the other C0 controls, DEL and stray bytes; \uNNNN for the rest. So
// " B" and "B" never look alike, and an escape never looks like typed text.
// Any other name is shown unchanged.
std::string displayName(std::string_view name);

}  // namespace lossless
