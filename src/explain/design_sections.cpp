// The design checks told as document sections.
#include "explain/design_sections.hpp"

#include <algorithm>

#include "design/derivation.hpp"
#include "explain/wording.hpp"

namespace lossless {

namespace {

std::string setText(const InputModel& model, std::span<const NameId> ids) {
  std::string text = nameListText(model, ids);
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
const char* const kOutOfMemory = "Not decided (memory): the check ran out of memory.";

// The section of a check that ran out of memory: its title and that.
DocSection outOfMemorySection(std::string title) {
  DocSection section{std::move(title), {}};
  section.blocks.push_back(DocBlock::paragraph(kOutOfMemory));
  return section;
}

DocSection preservationSection(const InputModel& model, const PreservationResult& result) {
  DocSection section{"Dependency preservation", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "A dependency X -> A is preserved when the schemas enforce it together: Z starts as X and "
      "grows by (Z \u2229 Ri)\u207A \u2229 Ri over the schemas Ri until it stops changing; "
      "X -> A is preserved exactly when A ends up in Z. The dependencies are preserved when "
      "every one of a minimal cover is."));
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
      "each key K and each dependency X -> A with A in K, the set X \u222A (K \u2212 {A})."));
  std::vector<std::string> items;
  for (const AttributeSet& key : keys.keys) items.push_back(setText(model, key));
  if (keys.count == 0) {
    section.blocks.push_back(DocBlock::paragraph(
        "No key found: the search stopped at the work bound (--max-work raises it)."));
    return section;
  }
  std::string count = keys.complete ? std::to_string(keys.count) + " in all"
                                    : "at least " + std::to_string(keys.count) +
                                          "; the search stopped at the work bound";
  section.blocks.push_back(DocBlock::paragraph("Keys (" + count + "):"));
  section.blocks.push_back(DocBlock::list(cut(std::move(items), keys.count)));
  return section;
}

std::string formName(const SchemaForm& form) {
  if (!form.decided) return "not decided";
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF"};
  return kNames[static_cast<int>(form.form)];
}

// At most this many dependencies are named where a witness is derived.
constexpr std::size_t kNamedSources = 6;

// ", derived from C -> D and D -> A" when the witness is not one of the given dependencies.
std::string derivedFrom(const InputModel& model, const DependencySet& f, DerivationFinder& finder,
                        const Violation& v) {
  Derivation derivation = finder.derive(v.lhs, v.rhs);
  if (derivation.given || derivation.used.empty()) return "";
  std::string text = ", derived from ";
  const std::size_t shown = std::min(derivation.used.size(), kNamedSources);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text.append(i + 1 == derivation.used.size() ? " and " : ", ");
    std::size_t d = derivation.used[i];
    text.append(fdText(model, f.lhs(d), f.rhs(d)));
  }
  if (derivation.used.size() > shown) {
    text.append(" and ").append(std::to_string(derivation.used.size() - shown)).append(" more");
  }
  return text;
}

std::string witnessText(const InputModel& model, const DependencySet& f, DerivationFinder& finder,
                        const SchemaForm& form) {
  if (!form.decided) return "the search stopped at the work bound";
  if (!form.violation) return "";
  const Violation& v = *form.violation;
  std::string a = nameText(model.names.name(v.rhs));
  std::string x = v.lhs.empty() ? "the empty set" : setText(model, v.lhs);
  std::string fd = fdText(model, v.lhs, v.rhs) + derivedFrom(model, f, finder, v) + ": ";
  switch (v.reason) {
    case ViolationReason::PartialKey:
      return fd + a + " is not prime and " + x + " is a proper part of the key " +
             setText(model, v.key) + " (not 2NF)";
    case ViolationReason::NotPrime:
      return fd + x + " is not a superkey and " + a + " is not prime (not 3NF)";
    case ViolationReason::NotSuperkey:
      return fd + x + " is not a superkey (not BCNF)";
  }
  return "";
}

DocSection formsSection(const InputModel& model, const std::vector<SchemaForm>& forms) {
  const DesignProblem problem = designProblem(model);
  DerivationFinder finder(problem.dependencies, problem.nameCount);
  DocSection section{"Normal forms", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "Each schema under the dependencies that hold on it (X -> A with X and A in the schema and "
      "A in X\u207A). Prime names are those in some key of the schema; the witness is a dependency "
      "that breaks the first form the schema misses."));
  DocTable table{{"Schema", "Names", "Keys", "Form", "Witness"}, {}};
  for (std::size_t i = 0; i < forms.size() && i < kListedItems; ++i) {
    const SchemaForm& form = forms[i];
    std::vector<std::string> keys;
    for (const AttributeSet& key : form.keys) keys.push_back(setText(model, key));
    table.rows.push_back({rowLabel(static_cast<std::uint32_t>(i)), setText(model, form.names),
                          form.decided ? listText(keys, keys.size(), " ") : "?", formName(form),
                          witnessText(model, problem.dependencies, finder, form)});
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
  if (!repair.preservationDecided) {
    section.blocks.push_back(DocBlock::paragraph(
        "Dependency preservation was not decided within the work bound, so no schema is "
        "suggested for it."));
  }
  if (items.empty() && repair.preservationDecided) {
    section.blocks.push_back(DocBlock::paragraph(
        "Nothing to add" + std::string(report.lossless ? "" : " that could help") + "."));
  } else if (!items.empty()) {
    section.blocks.push_back(DocBlock::paragraph("A suggestion, not applied:"));
    section.blocks.push_back(DocBlock::list(
        cut(std::move(items), repair.addForPreservation.size() + (repair.addForLossless ? 1 : 0))));
  }
  std::string preserving = !repair.repairedPreserving   ? "not decided within the bound"
                           : *repair.repairedPreserving ? "dependency preserving"
                                                        : "not dependency preserving";
  section.blocks.push_back(
      DocBlock::paragraph("Checked again with these schemas: " +
                          std::string(repair.repairedLossless ? "lossless" : "not lossless") +
                          " by the chase, " + preserving + " by the preservation test."));
  return section;
}

}  // namespace

std::vector<DocSection> designSections(const InputModel& model, const DesignReport& report) {
  std::vector<DocSection> sections;
  auto memory = [&](DesignCheck check) { return (report.outOfMemory & check) != 0; };
  if (report.preservation) sections.push_back(preservationSection(model, *report.preservation));
  if (memory(kCheckPreservation)) sections.push_back(outOfMemorySection("Dependency preservation"));
  if (report.keys) sections.push_back(keysSection(model, *report.keys));
  if (memory(kCheckKeys)) sections.push_back(outOfMemorySection("Keys of the relation"));
  if (report.forms) sections.push_back(formsSection(model, *report.forms));
  if (memory(kCheckForms)) sections.push_back(outOfMemorySection("Normal forms"));
  if (report.cover) sections.push_back(coverSection(model, *report.cover));
  if (memory(kCheckCover)) sections.push_back(outOfMemorySection("Minimal cover"));
  if (report.repair) sections.push_back(repairSection(model, report));
  if (memory(kCheckRepair)) sections.push_back(outOfMemorySection("Repair"));
  return sections;
}

}  // namespace lossless
