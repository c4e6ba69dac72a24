// The design checks as JSON members of an explanation's object.
#include "explain/design_json.hpp"

#include <string>

namespace lossless {

namespace {

using nlohmann::json;

// Follows the order in which forEach visits the set. Each name is copied into a string of its own,
// so the JSON does not depend on the model's text staying alive.
json names(const InputModel& model, const AttributeSet& set) {
  json out = json::array();
  set.forEach([&](NameId id) { out.push_back(std::string(model.names.name(id))); });
  return out;
}

// An array even for a single name, so a right side has the same shape as a left side.
json oneName(const InputModel& model, NameId id) {
  return json::array({std::string(model.names.name(id))});
}

const char* reasonWord(ViolationReason reason) {
  switch (reason) {
    case ViolationReason::PartialKey:
      return "partial-dependency";
    case ViolationReason::NotPrime:
      return "not-prime";
    case ViolationReason::NotSuperkey:
      return "not-superkey";
  }
  return "";
}

json schemaChecks(const InputModel& model, const std::vector<SchemaForm>& forms) {
  // Picked by the numeric value of the form, so the order must match the enum's.
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF"};
  json out = json::array();
  for (const SchemaForm& form : forms) {
    // An undecided schema keeps these nulls but still gets its entry, so places in the array match
    // places in forms. A decided one without a violation keeps only the last null.
    json check = {{"names", names(model, form.names)},
                  {"keys", nullptr},
                  {"normalForm", nullptr},
                  {"violation", nullptr}};
    if (form.decided) {
      check["keys"] = json::array();
      for (const AttributeSet& key : form.keys) check["keys"].push_back(names(model, key));
      check["normalForm"] = kNames[static_cast<int>(form.form)];
      if (form.violation) {
        const Violation& v = *form.violation;
        check["violation"] = {{"lhs", names(model, v.lhs)},
                              {"rhs", oneName(model, v.rhs)},
                              {"reason", reasonWord(v.reason)}};
      }
    }
    out.push_back(std::move(check));
  }
  return out;
}

}  // namespace

json designJson(const InputModel& model, const DesignReport& report) {
  json out = {{"preserving", nullptr},   {"notPreserved", nullptr}, {"keys", nullptr},
              {"keysComplete", nullptr}, {"minimalCover", nullptr}, {"schemaChecks", nullptr},
              {"repair", nullptr}};
  // Two tests, as preserving is itself optional: a check that did not run has no result, and one
  // that hit its bound has a result without a verdict.
  if (report.preservation && report.preservation->preserving) {
    const PreservationResult& p = *report.preservation;
    out["preserving"] = *p.preserving;
    out["notPreserved"] = json::array();
    for (const LostDependency& lost : p.lost) {
      out["notPreserved"].push_back({{"lhs", names(model, lost.lhs)},
                                     {"rhs", oneName(model, lost.rhs)},
                                     {"closure", names(model, lost.closure)}});
    }
  }
  if (report.keys) {
    out["keys"] = json::array();
    for (const AttributeSet& key : report.keys->keys) out["keys"].push_back(names(model, key));
    // Keys found before a stop are listed too; this member tells whether they are all.
    out["keysComplete"] = report.keys->complete;
  }
  if (report.cover && report.cover->decided) {
    const DependencySet& g = report.cover->dependencies;
    out["minimalCover"] = json::array();
    for (std::size_t d = 0; d < g.size(); ++d) {
      // Sized by all the model's names, not by columnCount, since a cover can use names that stand
      // only in dependencies.
      out["minimalCover"].push_back({{"lhs", names(model, g.lhsSet(d, model.names.size()))},
                                     {"rhs", oneName(model, g.rhs(d))}});
    }
  }
  if (report.forms) out["schemaChecks"] = schemaChecks(model, *report.forms);
  if (report.repair) {
    json add = json::array();
    for (const AttributeSet& s : report.repair->addForPreservation) add.push_back(names(model, s));
    // The null is wrapped in json so that both branches of the conditional have one type.
    out["repair"] = {{"addForLossless", report.repair->addForLossless
                                            ? names(model, *report.repair->addForLossless)
                                            : json(nullptr)},
                     {"addForPreservation", std::move(add)}};
  }
  return out;
}

}  // namespace lossless
