// The warnings of one file as they are collected.
#include "slips/warning_list.hpp"

#include <algorithm>

namespace lossless {

bool WarningList::wants(SlipKind kind, std::size_t line) {
  if (shown_[kind] < kWarningsOfAKind) return true;
  // A false answer is counted, so ask once per warning. The first line refused becomes the
  // summary's line.
  if (leftOut_[kind]++ == 0) firstLeftOut_[kind] = line;
  return false;
}

void WarningList::add(SlipKind kind, std::size_t line, std::string text, std::string file) {
  ++shown_[kind];
  // Copied before file is moved from below. The summary names the file of the last warning shown
  // of its kind.
  leftOutFile_[kind] = file;
  warnings_.push_back({line, std::string(kSlipKindNames[kind]), std::move(text), std::move(file)});
}

std::vector<Warning> WarningList::take() {
  for (std::size_t kind = 0; kind < kSlipKinds; ++kind) {
    if (leftOut_[kind] == 0) continue;
    // A case warning is about a name, the others about a line.
    std::string noun = kind == kCase || kind == kProfiledName ? " more name" : " more line";
    if (leftOut_[kind] > 1) noun += 's';
    warnings_.push_back({firstLeftOut_[kind], std::string(kSlipKindNames[kind]),
                         "... and " + std::to_string(leftOut_[kind]) + noun + " like this",
                         leftOutFile_[kind]});
  }
  // Stable, so warnings at one line keep the order they were added in, with summaries last.
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const Warning& a, const Warning& b) { return a.line < b.line; });
  // A member isn't moved implicitly on return; without std::move the list would be copied.
  return std::move(warnings_);
}

}  // namespace lossless
