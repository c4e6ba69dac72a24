// The grade of an answer told in words: each item's name, whether it is right, and why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/grading.hpp"

namespace lossless {

struct GradedItem {
  std::string item;             // "keys", or what the line gave when it names no item
  std::optional<bool> correct;  // nothing: not decided within the bound
  std::string reason;           // UTF-8; names as the explanation shows them
};

struct GradedAnswer {
  std::vector<GradedItem> items;
  std::size_t correct = 0;
  std::size_t total = 0;
};

// Each item of answer with the reason for its grade: for a wrong item every fault found, joined
// by "; " ("in A,B->C, B is extraneous; B->C is implied by the others"), for a right one what
// it was checked to be.
GradedAnswer gradedAnswer(const InputModel& model, const AnswerSheet& answer,
                          const GradeResult& result);

}  // namespace lossless
