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
  std::optional<AnswerItemKind> kind;  // nothing for a line that names no item
  bool counted = true;                 // false: not among the items a scheme asks for
};

struct GradedAnswer {
  std::vector<GradedItem> items;
  std::size_t correct = 0;  // of the items counted
  std::size_t total = 0;    // the items counted
  bool scored = false;      // points were given: points and maxPoints hold
  unsigned points = 0;      // the weights of the right items counted
  unsigned maxPoints = 0;   // the weights of the items counted
};

// A teacher's scheme: the items every answer must have, and their weights.
struct GradeScheme {
  std::vector<AnswerItemKind> items;  // empty: the items each answer gives
  std::vector<unsigned> weights;      // per AnswerItemKind; empty: no points
};

// The answer graded by the scheme: with items, only the first line of each of them counts, an
// item missing is wrong ("not answered", added at the end), and any other line is kept but not
// counted; with weights, the points.
void applyScheme(GradedAnswer& graded, const GradeScheme& scheme);

// Each item of answer with the reason for its grade: for a wrong item every fault found, joined
// by "; " ("in A,B->C, B is extraneous; B->C is implied by the others"), for a right one what
// it was checked to be.
GradedAnswer gradedAnswer(const InputModel& model, const AnswerSheet& answer,
                          const GradeResult& result);

}  // namespace lossless
