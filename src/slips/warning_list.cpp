// The warnings of one file as they are collected.
#include "slips/warning_list.hpp"

#include <algorithm>
#include <string_view>

#include "i18n/translate.hpp"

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
    std::string count = std::to_string(leftOut_[kind]);
    bool names = kind == kCase || kind == kProfiledName;
    std::string text =
        names ? translatePlural("... and {1} more name like this", "... and {1} more names like this",
                                leftOut_[kind], {count})
              : translatePlural("... and {1} more line like this", "... and {1} more lines like this",
                                leftOut_[kind], {count});
    warnings_.push_back(
        {firstLeftOut_[kind], std::string(kSlipKindNames[kind]), text, leftOutFile_[kind]});
  }
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const Warning& a, const Warning& b) { return a.line < b.line; });
  return std::move(warnings_);
}

namespace {

// What stands between a slip and what was read, ": read as " in English, in the output's
// language: the words of the slip warning's template between its first two values.
std::string_view readAs() {
  std::string_view pattern = translate("{1}: read as {2}; probably meant as {3}");
  std::size_t slip = pattern.find("{1}");
  std::size_t read = pattern.find("{2}");
  if (slip == std::string_view::npos || read == std::string_view::npos || read <= slip + 3) {
    return {};
  }
  return pattern.substr(slip + 3, read - slip - 3);
}

bool countsLeftOut(const Warning& warning) { return warning.text.starts_with("... and "); }

// Several warnings of one line as one.
Warning merged(std::vector<Warning>::const_iterator first,
               std::vector<Warning>::const_iterator last) {
  Warning one{first->line, {}, {}, first->file};
  // The part after ": read as " when every warning has the same one.
  const std::string_view separator = readAs();
  std::size_t at = separator.empty() ? std::string::npos : first->text.find(separator);
  std::string_view shared = at == std::string::npos ? std::string_view()
                                                    : std::string_view(first->text).substr(at);
  for (auto warning = first; warning != last && !shared.empty(); ++warning) {
    if (!std::string_view(warning->text).ends_with(shared)) shared = {};
  }
  for (auto warning = first; warning != last; ++warning) {
    if (warning != first) {
      one.kind += ',';
      one.text += "; ";
    }
    one.kind += warning->kind;
    one.text += shared.empty() ? std::string_view(warning->text)
                               : std::string_view(warning->text)
                                     .substr(0, warning->text.size() - shared.size());
  }
  one.text += shared;
  return one;
}

}  // namespace

std::vector<Warning> oneWarningPerLine(std::vector<Warning> warnings) {
  std::vector<Warning> lines;
  lines.reserve(warnings.size());
  std::vector<Warning> group;  // the warnings of one line and file
  auto flush = [&] {
    if (group.size() == 1) lines.push_back(std::move(group.front()));
    if (group.size() > 1) lines.push_back(merged(group.cbegin(), group.cend()));
    group.clear();
  };
  for (Warning& warning : warnings) {
    // Take sorts these after the other warnings of their line.
    if (countsLeftOut(warning)) {
      flush();
      lines.push_back(std::move(warning));
      continue;
    }
    if (!group.empty() && (group.front().line != warning.line || group.front().file != warning.file)) {
      flush();
    }
    group.push_back(std::move(warning));
  }
  flush();
  return lines;
}

}  // namespace lossless
