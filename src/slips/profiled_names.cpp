// The names of a profiler's file that no schema holds.
#include "slips/profiled_names.hpp"

#include "i18n/translate.hpp"
#include "input/name_display.hpp"

namespace lossless {

std::vector<Warning> profiledNameWarnings(const ProfiledDependencies& profiled,
                                          const InputModel& model, const std::string& fileName) {
  WarningList warnings;
  for (const ProfiledName& name : profiled.names) {
    // A name that is an attribute needs no warning, however often dependencies use it.
    if (model.columnIndex(name.name) != kNotFound) continue;
    // Asked before the text is built, so an unwanted warning costs no translation. The loop goes
    // on instead of stopping, because the answer is asked for each name's own line.
    if (!warnings.wants(kProfiledName, name.line)) continue;
    warnings.add(kProfiledName, name.line,
                 translate("{1} stands in no schema: read as a name only dependencies use; often "
                           "a typo or a column left out of the schemas",
                           {displayName(name.name)}),
                 fileName);
  }
  return warnings.take();
}

}  // namespace lossless
