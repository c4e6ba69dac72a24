// The design checks as JSON members of an explanation's object, written name
// by name: a wide problem's closures hold millions of names.
#include "render/design_json.hpp"

#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "explain/designed_schemas.hpp"
#include "explain/name_order.hpp"

namespace lossless {

namespace {

// Turns the results of a design report into JSON members, writing each value as it is reached. The
// entry function at the end adds members to an object its caller has open and hands the nested
// values to one helper object, which pairs the JSON writer with the model's names and a shared
// name order. Keys go out in the order of the calls, and a result that was not decided becomes
// null, so its key stays present. While design steps are written they are also counted, so the
// total can only be written after the list.
const char* const kFormNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};

// The checks as --checks names them, in that order.
constexpr std::pair<DesignCheck, const char*> kCheckWords[] = {{kCheckPreservation, "preservation"},
                                                               {kCheckKeys, "keys"},
                                                               {kCheckForms, "forms"},
                                                               {kCheckCover, "cover"},
                                                               {kCheckRepair, "repair"}};

// Keeps references to the writer and the model, so both must outlive it. Its changing state is the
// step counter, restarted for each normalization, and the texts of shared closures, kept for the
// object's whole life.
class DesignJson {
 public:
  DesignJson(JsonWriter& json, const InputModel& model, std::size_t maxSteps)
      : json_(json), model_(model), order_(model), maxSteps_(maxSteps) {}

  const NameOrder& order() const { return order_; }
  void name(NameId id) { json_.name(model_.names, id); }
  void names(std::span<const NameId> ids) {
    json_.names(model_.names, ids);
  }
  // A set's names as typed.
  void set(const AttributeSet& set) { names(order_.typed(set)); }
  // Passes line on to the name order as the list to follow. For schema checks this is the schema's
  // own name list from the input, where set() uses the typed order without such a list.
  void like(const AttributeSet& set, NameList line) { names(order_.like(set.ids(), line)); }
  // Wraps a single name in an array, so a right-hand side has the same shape here as in the cover
  // steps and closure steps, which write theirs from a list.
  void oneName(NameId id) {
    json_.beginArray();
    name(id);
    json_.endArray();
  }
  void dependency(std::span<const NameId> lhs, NameId rhs) {
    json_.beginObject();
    json_.key("lhs");
    names(lhs);
    json_.key("rhs");
    oneName(rhs);
    json_.endObject();
  }
  void cover(const MinimalCover& cover) {
    json_.beginArray();
    for (std::size_t d = 0; d < cover.dependencies.size(); ++d) {
      // The left side is looked up by the dependency's index in the cover, not from a bare set, so
      // d must be an index into this same cover.
      dependency(order_.coverLhs(cover, d), cover.dependencies.rhs(d));
    }
    json_.endArray();
  }
  // Three outcomes stay distinct: true, false, and null for a value that was never set. A stored
  // false is written as false because the test is for presence, not for the value.
  void optionalBool(const std::optional<bool>& value) {
    if (value) {
      json_.value(nlohmann::json(*value));
    } else {
      json_.null();
    }
  }

  // Writes the same nine keys for every schema, in name order. Only "names" does not depend on the
  // check's outcome; the others become null when the form was not decided.
  void schemaCheck(const SchemaForm& form, NameList line, const CoverIndex& shared) {
    json_.beginObject();
    json_.key("cover");
    // Two conditions are needed: a form can be decided and still carry no cover, and then "cover"
    // is null while "keys" and the rest are written.
    if (form.decided && form.cover) {
      json_.beginArray();
      for (std::size_t d = 0; d < form.cover->size(); ++d) {
        dependency(shared.lhs(form.cover->lhs(d), form.cover->rhs(d), line), form.cover->rhs(d));
      }
      json_.endArray();
    } else {
      json_.null();
    }
    json_.key("keys");
    if (form.decided) {
      json_.array(form.keys, [&](const AttributeSet& key) { like(key, line); });
    } else {
      json_.null();
    }
    json_.key("keysComplete");
    if (form.decided) {
      json_.value(nlohmann::json(form.keysComplete));
    } else {
      json_.null();
    }
    json_.key("names");
    like(form.names, line);
    json_.key("normalForm");
    normalForm(form);
    json_.key("prime");
    if (form.decided) {
      like(form.prime, line);
    } else {
      json_.null();
    }
    json_.key("violation");
    // Null here has two meanings: undecided, or decided with no violation stored. The next key
    // tells them apart, since "violations" is null only in the undecided case and an array
    // otherwise.
    if (form.decided && form.violation) {
      violation(*form.violation, line);
    } else {
      json_.null();
    }
    json_.key("violations");
    if (form.decided) {
      json_.array(form.violations, [&](const Violation& v) { violation(v, line); });
    } else {
      json_.null();
    }
    json_.key("violationsCount");
    if (form.decided) {
      json_.value(nlohmann::json(form.violationCount));
    } else {
      json_.null();
    }
    json_.endObject();
  }

  void violation(const Violation& violation, NameList line) {
    json_.beginObject();
    json_.key("lhs");
    names(order_.foundLhs(violation.lhs.ids(), line));
    json_.key("reason");
    json_.string(reasonWord(violation.reason));
    json_.key("rhs");
    // The reason selects which field holds the right side: a set for the multivalued case, one
    // name for the others. Both branches write an array.
    if (violation.reason == ViolationReason::MultivaluedNotSuperkey) {
      like(violation.multivaluedRhs, line);
    } else {
      oneName(violation.rhs);
    }
    json_.endObject();
  }

  void normalForm(const SchemaForm& form) {
    if (form.decided) {
      // The enum value is the index into kFormNames, so the table must keep the enumerators'
      // order; a value of 3, for example, gives "3NF".
      json_.string(kFormNames[static_cast<int>(form.form)]);
    } else {
      json_.null();
    }
  }

  // Writes one entry of "notPreserved", with the closure that shows the loss. The normalization's
  // "lost" list does not use this method; it writes just the two sides through dependency().
  void lost(const LostDependency& lost) {
    json_.beginObject();
    json_.key("closure");
    if (lost.closure.use_count() > 1) {
      // A final Z that several lost dependencies share is written out once and then copied.
      auto [place, fresh] = closureTexts_.try_emplace(lost.closure.get());
      // The map is keyed by the closure's address. If two entries share one closure, the first
      // inserts an empty text and fills it here, and the second finds it and skips the formatting.
      // A closure with a single owner takes the other branch, so no copy of its text is kept.
      if (fresh) place->second = json_.namesText(model_.names, order_.typed(*lost.closure));
      json_.raw(place->second);
    } else {
      names(order_.typed(*lost.closure));
    }
    json_.key("lhs");
    names(order_.lhs(lost.lhs, lost.index));
    json_.key("rhs");
    oneName(lost.rhs);
    json_.endObject();
  }

  // report.repair must hold a value, as it is dereferenced without a test; the caller checks that
  // and that the repair was decided.
  void repair(const DesignReport& report) {
    const RepairResult& repair = *report.repair;
    json_.beginObject();
    json_.key("addForLossless");
    if (repair.addForLossless) {
      set(*repair.addForLossless);
    } else {
      json_.null();
    }
    json_.key("addForPreservation");
    if (repair.preservationDecided) {
      json_.beginArray();
      for (std::size_t i = 0; i < repair.addForPreservation.size(); ++i) {
        // The names come from the whole report and the index i, not from the element itself, so
        // the loop must run over the positions of addForPreservation.
        names(repairSchemaNames(report, order_, i));
      }
      json_.endArray();
    } else {
      json_.null();  // an empty list would read as nothing lost
    }
    json_.key("keyDecided");
    json_.value(nlohmann::json(repair.keyDecided));
    json_.key("lossless");
    optionalBool(repair.repairedLossless);
    json_.key("preserving");
    optionalBool(repair.repairedPreserving);
    json_.endObject();
  }

  // Unlike the checks further down, this result is written even if the functional dependencies
  // were not decided. Its own decided flag governs just the "closure" member; the two booleans
  // carry their own unset state.
  void closure(const ClosureSteps& closure) {
    json_.beginObject();
    json_.key("closure");
    if (closure.decided) {
      names(closure.closure);
    } else {
      json_.null();
    }
    json_.key("key");
    optionalBool(closure.key);
    json_.key("of");
    json_.array(closure.asked, [&](const std::string& text) { json_.string(text); });
    json_.key("steps");
    json_.array(closure.steps, [&](const ClosureStep& step) {
      const FunctionalDependency& line = model_.dependencies[step.line];
      json_.beginObject();
      json_.key("added");
      names(step.added);
      json_.key("dependency");
      // step.line is a zero-based index into the model's dependencies, and the output counts from
      // one: index 0 is written as dependency 1.
      json_.value(nlohmann::json(step.line + 1));
      json_.key("lhs");
      names(line.lhs);
      json_.key("rhs");
      names(line.rhs);
      json_.key("round");
      json_.value(nlohmann::json(step.round));
      json_.endObject();
    });
    json_.key("superkey");
    optionalBool(closure.superkey);
    json_.key("unknown");
    json_.array(closure.unknown, [&](const std::string& text) { json_.string(text); });
    json_.endObject();
  }

  // Counts a step of the design; true while it is among the first maxSteps, which are listed.
  bool listed() { return stepCount_++ < maxSteps_; }

  // {"step": kind, ...}: the kind first, the rest in name order.
  void step(const char* kind) {
    json_.beginObject();
    json_.key("step");
    json_.string(kind);
  }

  // A step of the minimal cover: {"step", "closure", "dependency", "dropped"}, each present
  // only where the kind has it.
  void coverMaking(const CoverStep& made) {
    // Indexed by the value of CoverStepKind, so the words must stay in the order of its
    // enumerators.
    static const char* const kKinds[] = {"split", "reduce", "drop", "implied"};
    step(kKinds[static_cast<int>(made.kind)]);
    // "closure" is tested before "dependency" is written and "dropped" after it, which keeps the
    // keys after "step" in name order for all kinds.
    if (made.kind == CoverStepKind::Reduce || made.kind == CoverStepKind::Drop) {
      json_.key("closure");
      set(made.closure);
    }
    json_.key("dependency");
    json_.beginObject();
    json_.key("lhs");
    names(order_.lhs(made.lhs, made.origin));
    json_.key("rhs");
    names(made.rhs);
    json_.endObject();
    if (made.kind == CoverStepKind::Reduce) {
      json_.key("dropped");
      name(made.dropped);
    }
    json_.endObject();
  }
  // These steps do not pass through listed(), so they neither use up maxSteps_ nor add to
  // stepCount_.
  void coverSteps(const CoverSteps& steps) {
    json_.array(steps.steps, [&](const CoverStep& made) { coverMaking(made); });
  }

  void coverStep(const NormalizationResult& result) {
    step("cover");
    json_.key("dependencies");
    cover(result.cover);
    json_.key("eliminated");
    json_.beginArray();
    // When nothing was eliminated the array is still written, but empty, so this member is not
    // null.
    if (result.eliminated) {
      for (NameId id : order_.typed(dependencyOnly())) name(id);
    }
    json_.endArray();
    json_.endObject();
  }

  // Each dropped schema with the one that holds it; names(i) gives candidate i's names.
  template <typename Names>
  void dropSteps(const HeldSchemas& held, Names candidate) {
    for (const HeldSchema& dropped : held.dropped) {
      // Goes on instead of leaving the loop, because listed() must run for each step to get the
      // full total. With maxSteps_ 2 and five steps, the first two are written and stepCount_
      // still ends at 5.
      if (!listed()) continue;
      step("drop");
      json_.key("heldBy");
      names(candidate(dropped.heldBy));
      json_.key("schema");
      names(candidate(dropped.schema));
      json_.endObject();
    }
  }

  // Writes the steps in a fixed order: cover, synthesis groups, key, drops, then the BCNF and 4NF
  // parts where present. The order matters beyond looks, since the limit keeps the earliest ones.
  void steps(const NormalizationResult& result) {
    json_.beginArray();
    // listed() stands last in the condition because it counts: put earlier, it would count a cover
    // step that does not exist.
    if (result.cover.decided && model_.columnCount > 0 && listed()) coverStep(result);
    if (result.synthesis) {
      const SynthesisResult& synthesis = *result.synthesis;
      auto candidate = [&](std::size_t i) { return candidateNames(result, order_, i); };
      for (std::size_t i = 0; i < synthesis.groups.size(); ++i) {
        const SynthesisGroup& group = synthesis.groups[i];
        if (!listed()) continue;
        step("group");
        json_.key("dependencies");
        json_.beginArray();
        for (std::uint32_t d : group.dependencies) {
          dependency(order_.coverLhs(result.cover, d), result.cover.dependencies.rhs(d));
        }
        json_.endArray();
        json_.key("schema");
        // Group i is also candidate i, so the group's index serves directly as the candidate's.
        names(candidate(i));
        json_.endObject();
      }
      if ((synthesis.keyHolder || synthesis.addedKey) && listed()) {
        step("key");
        json_.key("added");
        json_.value(nlohmann::json(synthesis.addedKey.has_value()));
        json_.key("schema");
        // An added key is the last candidate: with four candidates it is number 3, counted from
        // zero. Without one, keyHolder names the existing candidate that holds a key, and the
        // condition above ensures it is set.
        names(
            candidate(synthesis.addedKey ? synthesis.candidates.size() - 1 : *synthesis.keyHolder));
        json_.endObject();
      }
      if (synthesis.decided) dropSteps(synthesis.held, candidate);
    }
    if (result.bcnf) {
      const BcnfResult& bcnf = *result.bcnf;
      for (const BcnfSplit& split : bcnf.splits) {
        if (!listed()) continue;
        step("split");
        json_.key("closure");
        set(split.closure);
        json_.key("into");
        json_.beginArray();
        set(split.first);
        set(split.second);
        json_.endArray();
        json_.key("lhs");
        // A split that came from a cover dependency shows its left side as the cover does.
        // Otherwise there is no index to look up, so the set is ordered as a found one, with an
        // empty line to follow.
        names(split.coverDependency ? order_.coverLhs(result.cover, *split.coverDependency)
                                    : order_.foundLhs(split.lhs.ids(), {}));
        json_.key("missing");
        oneName(split.missing);
        json_.key("rhs");
        oneName(split.rhs);
        json_.key("schema");
        set(split.schema);
        json_.endObject();
      }
      if (bcnf.stoppedAt) {
        // Kept as an inner test on purpose of the else below: joined to the outer condition, a
        // stop beyond the limit would fall through to the branch that writes drops.
        if (listed()) {
          step("stopped");
          json_.key("schema");
          set(*bcnf.stoppedAt);
          json_.endObject();
        }
      } else if (bcnf.decided) {
        dropSteps(bcnf.held, [&](std::size_t i) { return order_.typed(bcnf.leaves[i]); });
      }
    }
    if (result.fourth) {
      // A 4NF split: its multivalued witness X ->> Y' (lhs, rhs) and the two parts.
      for (const FourthNormalFormStep& split : result.fourth->steps) {
        if (!listed()) continue;
        step("split");
        json_.key("into");
        json_.beginArray();
        set(split.first);
        set(split.second);
        json_.endArray();
        json_.key("lhs");
        set(split.lhs);
        json_.key("rhs");
        set(split.rhs);
        json_.key("schema");
        set(split.schema);
        json_.endObject();
      }
      for (const AttributeSet& dropped : result.fourth->dropped) {
        // These drops record just the schema, with no "heldBy", so they cannot go through
        // dropSteps(). They count towards the same limit.
        if (!listed()) continue;
        step("drop");
        json_.key("schema");
        set(dropped);
        json_.endObject();
      }
    }
    json_.endArray();
  }

  // The keys in the order the issue of this member lists them, not in name order.
  void normalization(const NormalizationResult& result) {
    // Gates the schemas and verdicts below, so that values left in an undecided result are not
    // shown. The steps are written regardless, each part under its own conditions.
    const bool decided = result.decided;
    const DesignVerdicts& verdicts = result.verdicts;
    json_.beginObject();
    json_.key("target");
    json_.string(result.target == NormalizationTarget::BoyceCodd ? "BCNF"
                 : result.target == NormalizationTarget::Fourth  ? "4NF"
                                                                 : "3NF");
    json_.key("schemas");
    if (decided) {
      json_.array(designedSchemaNames(result, order_),
                  [&](const std::vector<NameId>& schema) { names(schema); });
    } else {
      json_.null();
    }
    json_.key("lossless");
    optionalBool(decided ? verdicts.lossless : std::nullopt);
    json_.key("preserving");
    optionalBool(decided ? verdicts.preserving : std::nullopt);
    json_.key("forms");
    if (decided) {
      json_.array(verdicts.forms, [&](const SchemaForm& form) { normalForm(form); });
    } else {
      json_.null();
    }
    json_.key("lost");
    if (decided && verdicts.preserving) {
      json_.array(verdicts.lost, [&](const LostDependency& lost) {
        // Here lost.index is used as a position in this result's own cover, and the left side is
        // written as that cover writes it.
        dependency(order_.coverLhs(result.cover, lost.index), lost.rhs);
      });
    } else {
      json_.null();
    }
    json_.key("steps");
    // The counter must restart before steps() runs, and "stepsCount" can only follow it, since the
    // total is reached by walking the steps.
    stepCount_ = 0;
    steps(result);
    // All the steps, of which "steps" lists the first --max-steps.
    json_.key("stepsCount");
    json_.value(nlohmann::json(stepCount_));
    json_.endObject();
  }

 private:
  static const char* reasonWord(ViolationReason reason) {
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

  // Name ids below columnCount are the columns; those from there on are names that are not
  // columns. With columnCount 3 and five names the result is 3 and 4, and it is empty when the two
  // numbers are equal.
  std::vector<NameId> dependencyOnly() const {
    std::vector<NameId> ids;
    for (NameId id = model_.columnCount; id < model_.names.size(); ++id) ids.push_back(id);
    return ids;
  }

  JsonWriter& json_;
  const InputModel& model_;
  NameOrder order_;
  std::size_t maxSteps_;
  std::size_t stepCount_ = 0;
  // The keys are addresses, so the closures must stay alive and in place while this object is
  // used. The report that owns them is passed by const reference and outlasts it.
  std::unordered_map<const std::vector<NameId>*, std::string> closureTexts_;  // shared final Zs
};

}  // namespace

// Writes fifteen members in name order but neither opens nor closes the object, which is the
// caller's part. Both paths below must write the same keys in the same order, so a new member has
// to be added to each.
void writeDesignMembers(JsonWriter& json, const InputModel& model, const DesignReport& report,
                        std::size_t maxSteps) {
  // Declared before the cover index, which is built from its name order, so it is destroyed after
  // it.
  DesignJson out(json, model, maxSteps);
  // A schema's dependency that is also in the minimal cover is written as the cover writes it.
  const CoverIndex shared(out.order(), report.cover ? &*report.cover : nullptr);
  json.key("closure");
  if (report.closure) {
    out.closure(*report.closure);
  } else {
    json.null();
  }
  // This path returns early. Normalization and schema checks are still written if the report has
  // them, and they mark their own undecided parts with null.
  if (!report.functionalDecided) {
    // The functional dependencies D implies were not all found: no check decided anything.
    for (const char* key : {"coverSteps", "coverStepsCount", "keyHints", "keys", "keysComplete",
                            "keysCount", "minimalCover"}) {
      json.key(key);
      json.null();
    }
    json.key("normalization");
    if (report.normalization) {
      out.normalization(*report.normalization);
    } else {
      json.null();
    }
    for (const char* key : {"notPreserved", "notPreservedComplete"}) {
      json.key(key);
      json.null();
    }
    json.key("outOfMemory");
    json.beginArray();
    json.endArray();
    for (const char* key : {"preserving", "repair"}) {
      json.key(key);
      json.null();
    }
    json.key("schemaChecks");
    if (report.forms) {
      json.beginArray();
      for (std::size_t i = 0; i < report.forms->size(); ++i) {
        // Form i belongs to schema i of the model; the two lists must run in parallel for the
        // names to match.
        out.schemaCheck((*report.forms)[i], model.schemas[i].names, shared);
      }
      json.endArray();
    } else {
      json.null();
    }
    return;
  }
  // The cover's steps when they were asked for and the cover was decided.
  const bool stepsShown = report.cover && report.cover->decided && report.cover->steps.limit > 0;
  json.key("coverSteps");
  if (stepsShown) {
    out.coverSteps(report.cover->steps);
  } else {
    json.null();
  }
  json.key("coverStepsCount");
  if (stepsShown) {
    json.value(nlohmann::json(report.cover->steps.count));
  } else {
    json.null();
  }
  json.key("keyHints");
  if (report.keys) {
    json.beginObject();
    json.key("inEvery");
    out.set(report.keys->inEvery);
    json.key("inNone");
    out.set(report.keys->inNone);
    json.endObject();
  } else {
    json.null();
  }
  json.key("keys");
  if (report.keys) {
    json.array(report.keys->keys, [&](const AttributeSet& key) { out.set(key); });
  } else {
    json.null();
  }
  json.key("keysComplete");
  if (report.keys) {
    json.value(nlohmann::json(report.keys->complete));
  } else {
    json.null();
  }
  json.key("keysCount");
  if (report.keys) {
    json.value(nlohmann::json(report.keys->count));
  } else {
    json.null();
  }
  json.key("minimalCover");
  if (report.cover && report.cover->decided) {
    out.cover(*report.cover);
  } else {
    json.null();
  }
  json.key("normalization");
  if (report.normalization) {
    out.normalization(*report.normalization);
  } else {
    json.null();
  }
  // Tests that the report exists and that its verdict is set, not that the verdict is true. A
  // verdict of false therefore still counts as decided and is written as false under "preserving".
  const bool preservationDecided = report.preservation && report.preservation->preserving;
  json.key("notPreserved");
  if (preservationDecided) {
    json.array(report.preservation->lost, [&](const LostDependency& lost) { out.lost(lost); });
  } else {
    json.null();
  }
  json.key("notPreservedComplete");
  if (preservationDecided) {
    json.value(nlohmann::json(report.preservation->listComplete));
  } else {
    json.null();
  }
  json.key("outOfMemory");
  json.beginArray();
  for (const auto& [check, name] : kCheckWords) {
    // outOfMemory is a set of bits, one per check. Walking the table instead of the bits makes the
    // words come out in the table's order; with the keys and repair bits set, the array is "keys",
    // "repair".
    if (report.outOfMemory & check) json.string(name);
  }
  json.endArray();
  json.key("preserving");
  if (preservationDecided) {
    json.value(nlohmann::json(*report.preservation->preserving));
  } else {
    json.null();
  }
  json.key("repair");
  if (report.repair && report.repair->decided) {
    out.repair(report);
  } else {
    json.null();
  }
  json.key("schemaChecks");
  if (report.forms) {
    json.beginArray();
    for (std::size_t i = 0; i < report.forms->size(); ++i) {
      out.schemaCheck((*report.forms)[i], model.schemas[i].names, shared);
    }
    json.endArray();
  } else {
    json.null();
  }
}

}  // namespace lossless
