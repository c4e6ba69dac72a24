// Warnings about a file without schemas or without dependencies.
#include "slips/content_warnings.hpp"

#include <algorithm>

#include "i18n/translate.hpp"

namespace lossless {

std::vector<Warning> contentWarnings(const InputModel& model) {
  std::vector<Warning> warnings;
  // Returns at once, so a file without schemas gets this warning alone and never the one about
  // dependencies as well. The wording depends on whether a dependency of either kind was read.
  if (model.schemas.empty()) {
    warnings.push_back({1,
                        std::string(kEmptyKind),
                        model.dependencies.empty() && model.multivalued.empty()
                            ? std::string(translate("nothing was read: no schema and no dependency"))
                            : std::string(translate(
                                  "no schema was read, so the decomposition cannot be lossless")),
                        {}});
    return warnings;
  }
  // A dependency with an empty right-hand side does not count: a model whose only dependency is
  // such a one still gets the warning. A single multivalued dependency is enough to prevent it.
  bool someDependency = std::any_of(model.dependencies.begin(), model.dependencies.end(),
                                    [](const FunctionalDependency& d) { return !d.rhs.empty(); });
  if (!someDependency && model.multivalued.empty()) {
    warnings.push_back({1,
                        std::string(kNoDependenciesKind),
                        std::string(translate(
                            "no dependency was read: every check runs without dependencies")),
                        {}});
  }
  return warnings;
}

}  // namespace lossless
