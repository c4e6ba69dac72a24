// The design checks told as document sections.
#include "explain/design_sections.hpp"

#include "explain/wording.hpp"

namespace lossless {

namespace {

std::string setText(const InputModel& model, std::span<const NameId> ids) {
  std::string text;
  for (NameId id : ids) {
    if (!text.empty()) text.push_back(',');
    text.append(nameText(model.names.name(id)));
  }
  return text.empty() ? "(none)" : text;
}

std::string setText(const InputModel& model, const AttributeSet& set) {
  return setText(model, set.ids());
}

std::string fdText(const InputModel& model, std::span<const NameId> lhs, NameId rhs) {
  std::string left = lhs.empty() ? "" : setText(model, lhs) + " ";
  return left + "-> " + nameText(model.names.name(rhs));
}

std::string fdText(const InputModel& model, const AttributeSet& lhs, NameId rhs) {
  return fdText(model, lhs.ids(), rhs);
}

// At most kListedItems items, then "... (N in all)".
std::vector<std::string> cut(std::vector<std::string> items, std::size_t total) {
  if (items.size() > kListedItems) items.resize(kListedItems);
  if (total > items.size()) items.push_back("... (" + std::to_string(total) + " in all)");
  return items;
}

const char* const kNotDecided = "Not decided within the work bound (--max-work raises it).";

DocSection preservationSection(const InputModel& model, const PreservationResult& result,
                               bool multivalued) {
  DocSection section{"Dependency preservation", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "A dependency X -> A is preserved when the schemas enforce it together: Z starts as X and "
      "grows by (Z & Ri)+ & Ri over the schemas Ri until it stops changing; X -> A is preserved "
      "exactly when A ends up in Z. The dependencies are preserved when every one of a minimal "
      "cover is."));
  if (multivalued) {
    section.blocks.push_back(DocBlock::paragraph(
        "With multivalued dependencies, the functional dependencies that all the dependencies "
        "imply together are tested; the multivalued ones themselves are not."));
  }
  if (!result.preserving) {
    section.blocks.push_back(DocBlock::paragraph(kNotDecided));
    return section;
  }
  if (*result.preserving) {
    section.blocks.push_back(
        DocBlock::paragraph("Preserving: yes. Every dependency passes the test."));
    return section;
  }
  section.blocks.push_back(
      DocBlock::paragraph("Preserving: no. " + std::to_string(result.lost.size()) +
                          (result.lost.size() == 1 ? " dependency is" : " dependencies are") +
                          " lost; the final Z shows what the schemas derive from its left side" +
                          (result.listComplete ? "." : " (the list stopped at the work bound).")));
  DocTable table{{"Dependency", "Final Z"}, {}};
  for (std::size_t i = 0; i < result.lost.size() && i < kListedItems; ++i) {
    const LostDependency& lost = result.lost[i];
    table.rows.push_back({fdText(model, lost.lhs, lost.rhs), setText(model, lost.closure)});
  }
  if (result.lost.size() > kListedItems) {
    table.rows.push_back({"... (" + std::to_string(result.lost.size()) + " in all)", ""});
  }
  section.blocks.push_back(DocBlock::tabular(std::move(table)));
  return section;
}

DocSection keysSection(const InputModel& model, const KeysResult& keys) {
  DocSection section{"Keys of the relation", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "A key is a minimal set of attributes whose closure holds every attribute. Found by "
      "starting from all attributes and dropping what the rest determine, then trying, for "
      "each key K and each dependency X -> A with A in K, the set X + (K - A)."));
  std::vector<std::string> items;
  for (const AttributeSet& key : keys.keys) items.push_back(setText(model, key));
  std::string count = keys.complete ? std::to_string(keys.count) + " in all"
                                    : "at least " + std::to_string(keys.count) +
                                          "; the search stopped at the work bound";
  section.blocks.push_back(DocBlock::paragraph("Keys (" + count + "):"));
  section.blocks.push_back(DocBlock::list(cut(std::move(items), keys.count)));
  return section;
}

std::string formName(const SchemaForm& form) {
  if (!form.decided) return "not decided";
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  return kNames[static_cast<int>(form.form)];
}

std::string witnessText(const InputModel& model, const SchemaForm& form) {
  if (!form.decided) return "the search stopped at the work bound";
  if (!form.violation) return "";
  const Violation& v = *form.violation;
  std::string a = nameText(model.names.name(v.rhs));
  std::string x = v.lhs.empty() ? "the empty set" : setText(model, v.lhs);
  std::string fd = fdText(model, v.lhs, v.rhs) + ": ";
  switch (v.reason) {
    case ViolationReason::PartialKey:
      return fd + a + " is not prime and " + x + " is a proper part of the key " +
             setText(model, v.key) + " (not 2NF)";
    case ViolationReason::NotPrime:
      return fd + x + " is not a superkey and " + a + " is not prime (not 3NF)";
    case ViolationReason::NotSuperkey:
      return fd + x + " is not a superkey (not BCNF)";
    case ViolationReason::MultivaluedNotSuperkey:
      return (v.lhs.empty() ? "" : setText(model, v.lhs) + " ") + "->> " +
             setText(model, v.multivaluedRhs) + ": " + x + " is not a superkey (not 4NF)";
  }
  return "";
}

DocSection formsSection(const InputModel& model, const std::vector<SchemaForm>& forms,
                        bool multivalued) {
  DocSection section{"Normal forms", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "Each schema under the dependencies that hold on it (X -> A with X and A in the schema and "
      "A in X+). Prime names are those in some key of the schema; the witness is a dependency "
      "that breaks the first form the schema misses."));
  if (multivalued) {
    section.blocks.push_back(DocBlock::paragraph(
        "With multivalued dependencies, X+ holds what all the dependencies together determine, "
        "and a schema in BCNF is in 4NF when no X within it that is not a superkey has an implied "
        "X ->> Y whose part Y' = (Y & Ri) - X of the schema is neither empty nor all of Ri - X; "
        "such an X ->> Y' is the witness."));
  }
  DocTable table{{"Schema", "Names", "Keys", "Form", "Witness"}, {}};
  for (std::size_t i = 0; i < forms.size() && i < kListedItems; ++i) {
    const SchemaForm& form = forms[i];
    std::vector<std::string> keys;
    for (const AttributeSet& key : form.keys) keys.push_back(setText(model, key));
    table.rows.push_back({rowLabel(static_cast<std::uint32_t>(i)), setText(model, form.names),
                          form.decided ? listText(keys, keys.size(), " ") : "?", formName(form),
                          witnessText(model, form)});
  }
  if (forms.size() > kListedItems) {
    std::string total = "(";
    total.append(std::to_string(forms.size())).append(" in all)");
    table.rows.push_back({"...", std::move(total), "", "", ""});
  }
  section.blocks.push_back(DocBlock::tabular(std::move(table)));
  return section;
}

DocSection coverSection(const InputModel& model, const MinimalCover& cover) {
  DocSection section{"Minimal cover", {}};
  const DependencySet& g = cover.dependencies;
  section.blocks.push_back(DocBlock::paragraph(
      "One right-hand name each; left-hand names dropped when the others still determine it, "
      "then dependencies dropped, in input order, when the rest still give them."));
  if (!cover.decided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(kNotDecided) +
                                                 " Shown: an equivalent set, not yet minimal."));
  }
  std::vector<std::string> items;
  for (std::size_t d = 0; d < g.size() && d < kListedItems; ++d) {
    items.push_back(fdText(model, g.lhsSet(d, model.names.size()), g.rhs(d)));
  }
  if (items.empty()) items.push_back("no dependencies");
  section.blocks.push_back(DocBlock::list(cut(std::move(items), g.size())));
  return section;
}

DocSection repairSection(const InputModel& model, const DesignReport& report) {
  const RepairResult& repair = *report.repair;
  DocSection section{"Repair", {}};
  std::vector<std::string> items;
  if (repair.addForLossless) {
    items.push_back("Add " + setText(model, *repair.addForLossless) +
                    ": the smallest key found, so that one row of the tableau can fill up.");
  }
  for (std::size_t i = 0; i < repair.addForPreservation.size() && i < kListedItems; ++i) {
    items.push_back("Add " + setText(model, repair.addForPreservation[i]) +
                    ": a lost dependency of the minimal cover, held whole by one schema.");
  }
  if (items.empty()) {
    section.blocks.push_back(DocBlock::paragraph(
        "Nothing to add" + std::string(report.lossless ? "" : " that could help") + "."));
  } else {
    section.blocks.push_back(DocBlock::paragraph("A suggestion, not applied:"));
    section.blocks.push_back(DocBlock::list(
        cut(std::move(items), repair.addForPreservation.size() + (repair.addForLossless ? 1 : 0))));
  }
  std::string preserving = !repair.repairedPreserving   ? "not decided within the bound"
                           : *repair.repairedPreserving ? "dependency preserving"
                                                        : "not dependency preserving";
  std::string lossless = !repair.repairedDecided   ? "not decided within the bound"
                         : repair.repairedLossless ? "lossless"
                                                   : "not lossless";
  section.blocks.push_back(DocBlock::paragraph("Checked again with these schemas: " + lossless +
                                               " by the chase, " + preserving +
                                               " by the preservation test."));
  return section;
}

// With multivalued dependencies whose functional consequences were not all found within the
// bound: each check asked for, undecided.
std::vector<DocSection> undecidedSections(const DesignReport& report) {
  const std::string why =
      "Not decided within the work bound (--max-work raises it): the functional dependencies "
      "that the multivalued ones imply together with the others were not all found.";
  std::vector<DocSection> sections;
  for (auto [asked, heading] :
       {std::pair{report.preservation.has_value(), "Dependency preservation"},
        std::pair{report.keys.has_value(), "Keys of the relation"},
        std::pair{report.forms.has_value(), "Normal forms"},
        std::pair{report.cover.has_value(), "Minimal cover"},
        std::pair{report.repair.has_value(), "Repair"}}) {
    if (asked) sections.push_back(DocSection{heading, {DocBlock::paragraph(why)}});
  }
  return sections;
}

}  // namespace

std::vector<DocSection> designSections(const InputModel& model, const DesignReport& report) {
  if (!report.functionalDecided) return undecidedSections(report);
  std::vector<DocSection> sections;
  if (report.preservation) {
    sections.push_back(preservationSection(model, *report.preservation, report.multivalued));
  }
  if (report.keys) sections.push_back(keysSection(model, *report.keys));
  if (report.forms) sections.push_back(formsSection(model, *report.forms, report.multivalued));
  if (report.cover) sections.push_back(coverSection(model, *report.cover));
  if (report.repair) sections.push_back(repairSection(model, report));
  return sections;
}

}  // namespace lossless
