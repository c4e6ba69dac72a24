// The 4NF decomposition told as a document section: each split with its witness, and the
// schemas it leaves.
#pragma once

#include "design/fourth_normal_form_decomposition.hpp"
#include "explain/document.hpp"

namespace lossless {

// "4NF decomposition": how the splits work, each split in order ("Split {A,B,C} on A ->> B:
// {A,B} and {A,C}."), the schemas held by another that were dropped, and the result; or that
// it was not decided within the bound. Long lists are cut short with "... (N in all)".
DocSection fourthNormalFormSection(const InputModel& model,
                                   const FourthNormalFormDecomposition& decomposition);

}  // namespace lossless
