// A decomposition of the relation into schemas in fourth normal form.
#include "design/fourth_normal_form_decomposition.hpp"

namespace lossless {

FourthNormalFormDecomposition fourthNormalFormDecomposition(const DesignProblem& problem,
                                                            std::uint64_t maxWork) {
  FourthNormalFormDecomposition result;
  WorkMeter work{0, maxWork};
  DependencyBasis basis(problem);
  std::vector<AttributeSet> schemas;
  if (!problem.relation.empty()) schemas.push_back(problem.relation);
  // The index moves on only once schemas[i] passes the test, so the first part put back in its
  // place is tested next, and may itself be split again.
  for (std::size_t i = 0; i < schemas.size();) {
    FourthNormalForm form = fourthNormalForm(schemas[i], basis, work);
    if (!form.decided) return result;
    if (form.fourth) {
      ++i;
      continue;
    }
    // Built before schemas[i] is overwritten, because second is taken from the whole schema.
    FourthNormalFormStep step{schemas[i], form.lhs, form.rhs, form.lhs | form.rhs,
                              schemas[i] - form.rhs};
    schemas[i] = step.first;
    schemas.insert(schemas.begin() + static_cast<std::ptrdiff_t>(i) + 1, step.second);
    result.steps.push_back(std::move(step));
  }
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    bool held = false;
    for (std::size_t j = 0; j < schemas.size() && !held; ++j) {
      if (j == i || !schemas[i].isSubsetOf(schemas[j])) continue;
      // Of equal schemas only the later ones go: with {A, B} at 0 and 2, index 0 stays and 2 is
      // dropped. Without j < i both would be lost.
      held = schemas[i] != schemas[j] || j < i;
    }
    (held ? result.dropped : result.schemas).push_back(schemas[i]);
  }
  result.decided = true;
  return result;
}

}  // namespace lossless
