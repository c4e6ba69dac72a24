// The warnings of one file as they are collected: in line order, at most
// kWarningsOfAKind of a kind, then one line that counts the rest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "explain/slips.hpp"

namespace lossless {

// The kinds of slip, in the order of kSlipKindNames.
enum SlipKind : std::size_t {
  kSpace,
  kSeparator,
  kLetters,
  kArrow,
  kBrackets,
  kCase,
  kBlankLine,
  kComment,
  kSection,
  kLineEnds,
  kEncoding,
  kWholeRelation,
  kSlipKinds
};
// The stable names of the kinds, as Warning::kind holds them.
inline constexpr std::array<std::string_view, kSlipKinds> kSlipKindNames = {
    "space",      "separator", "letters", "arrow",     "brackets", "case",
    "blank-line", "comment",   "section", "line-ends", "encoding", "whole-relation"};

class WarningList {
 public:
  // True when a warning of this kind at this 1-based line would still be
  // shown; otherwise counts it among the left out.
  bool wants(SlipKind kind, std::size_t line);
  // Adds a warning that wants allowed.
  void add(SlipKind kind, std::size_t line, std::string text);
  // Every warning in line order, with one per kind that counts the left out.
  std::vector<Warning> take();

 private:
  std::vector<Warning> warnings_;
  std::array<std::size_t, kSlipKinds> shown_{};
  std::array<std::size_t, kSlipKinds> leftOut_{};
  std::array<std::size_t, kSlipKinds> firstLeftOut_{};
};

}  // namespace lossless
