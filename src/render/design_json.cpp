// The design checks as JSON members of an explanation's object, written name
// by name: a wide problem's closures hold millions of names.
#include "render/design_json.hpp"

#include <span>

namespace lossless {

namespace {

void writeName(JsonWriter& json, const InputModel& model, NameId id) {
  json.string(model.names.name(id));
}

void writeNames(JsonWriter& json, const InputModel& model, const AttributeSet& set) {
  json.beginArray();
  set.forEach([&](NameId id) { writeName(json, model, id); });
  json.endArray();
}

void writeNames(JsonWriter& json, const InputModel& model, std::span<const NameId> ids) {
  json.array(ids, [&](NameId id) { writeName(json, model, id); });
}

void writeOneName(JsonWriter& json, const InputModel& model, NameId id) {
  json.beginArray();
  writeName(json, model, id);
  json.endArray();
}

void writeSets(JsonWriter& json, const InputModel& model, std::span<const AttributeSet> sets) {
  json.array(sets, [&](const AttributeSet& set) { writeNames(json, model, set); });
}

const char* reasonWord(ViolationReason reason) {
  switch (reason) {
    case ViolationReason::PartialKey:
      return "partial-dependency";
    case ViolationReason::NotPrime:
      return "not-prime";
    case ViolationReason::NotSuperkey:
      return "not-superkey";
    case ViolationReason::MultivaluedNotSuperkey:
      return "multivalued-not-superkey";
  }
  return "";
}

void writeViolation(JsonWriter& json, const InputModel& model, const Violation& violation) {
  json.beginObject();
  json.key("lhs");
  writeNames(json, model, violation.lhs);
  json.key("reason");
  json.string(reasonWord(violation.reason));
  json.key("rhs");
  if (violation.reason == ViolationReason::MultivaluedNotSuperkey) {
    writeNames(json, model, violation.multivaluedRhs);
  } else {
    writeOneName(json, model, violation.rhs);
  }
  json.endObject();
}

void writeSchemaCheck(JsonWriter& json, const InputModel& model, const SchemaForm& form) {
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  json.beginObject();
  json.key("keys");
  if (form.decided) {
    writeSets(json, model, form.keys);
  } else {
    json.null();
  }
  json.key("names");
  writeNames(json, model, form.names);
  json.key("normalForm");
  if (form.decided) {
    json.string(kNames[static_cast<int>(form.form)]);
  } else {
    json.null();
  }
  json.key("violation");
  if (form.decided && form.violation) {
    writeViolation(json, model, *form.violation);
  } else {
    json.null();
  }
  json.endObject();
}

void writeCover(JsonWriter& json, const InputModel& model, const DependencySet& cover) {
  json.beginArray();
  for (std::size_t d = 0; d < cover.size(); ++d) {
    json.beginObject();
    json.key("lhs");
    writeNames(json, model, cover.lhsSet(d, model.names.size()));
    json.key("rhs");
    writeOneName(json, model, cover.rhs(d));
    json.endObject();
  }
  json.endArray();
}

void writeLost(JsonWriter& json, const InputModel& model, const LostDependency& lost) {
  json.beginObject();
  json.key("closure");
  writeNames(json, model, lost.closure);
  json.key("lhs");
  writeNames(json, model, lost.lhs);
  json.key("rhs");
  writeOneName(json, model, lost.rhs);
  json.endObject();
}

void writeRepair(JsonWriter& json, const InputModel& model, const RepairResult& repair) {
  json.beginObject();
  json.key("addForLossless");
  if (repair.addForLossless) {
    writeNames(json, model, *repair.addForLossless);
  } else {
    json.null();
  }
  json.key("addForPreservation");
  writeSets(json, model, repair.addForPreservation);
  json.endObject();
}

}  // namespace

void writeDesignMembers(JsonWriter& json, const InputModel& model, const DesignReport& report) {
  if (!report.functionalDecided) {
    // The functional dependencies D implies were not all found: nothing is decided.
    for (const char* key :
         {"keys", "keysComplete", "minimalCover", "notPreserved", "preserving", "repair"}) {
      json.key(key);
      json.null();
    }
    json.key("schemaChecks");
    if (report.forms) {
      json.array(*report.forms,
                 [&](const SchemaForm& form) { writeSchemaCheck(json, model, form); });
    } else {
      json.null();
    }
    return;
  }
  json.key("keys");
  if (report.keys) {
    writeSets(json, model, report.keys->keys);
  } else {
    json.null();
  }
  json.key("keysComplete");
  if (report.keys) {
    json.value(nlohmann::json(report.keys->complete));
  } else {
    json.null();
  }
  json.key("minimalCover");
  if (report.cover && report.cover->decided) {
    writeCover(json, model, report.cover->dependencies);
  } else {
    json.null();
  }
  const bool preservationDecided = report.preservation && report.preservation->preserving;
  json.key("notPreserved");
  if (preservationDecided) {
    json.array(report.preservation->lost,
               [&](const LostDependency& lost) { writeLost(json, model, lost); });
  } else {
    json.null();
  }
  json.key("preserving");
  if (preservationDecided) {
    json.value(nlohmann::json(*report.preservation->preserving));
  } else {
    json.null();
  }
  json.key("repair");
  if (report.repair) {
    writeRepair(json, model, *report.repair);
  } else {
    json.null();
  }
  json.key("schemaChecks");
  if (report.forms) {
    json.array(*report.forms, [&](const SchemaForm& form) { writeSchemaCheck(json, model, form); });
  } else {
    json.null();
  }
}

}  // namespace lossless
