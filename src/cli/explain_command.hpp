// The command line of lossless-explain: several files, standard input, the
// messages and the exit status.
#pragma once

namespace lossless {

// Exit statuses of lossless-explain. Without --status: kExplained, kNotExplained
// when some file could not be read or explained, kWrongCall. With --status the
// verdict, as grep gives it: kExplained when every file is lossless, 1 when
// some file is lossy, 2 on any error.
enum ExplainStatus : int { kExplained = 0, kNotExplained = 1, kWrongCall = 2 };

// The whole run: the explanations (or summary) on standard output, messages
// on standard error.
int runExplain(int argumentCount, const char* const* arguments);

}  // namespace lossless
