// The 4NF decomposition told as a document section.
#include "explain/fourth_normal_form_sections.hpp"

#include "explain/wording.hpp"

namespace lossless {

namespace {

// Builds the 4NF section from a finished decomposition: an introduction, then the splits and drops
// as one list, then the resulting schemas. An undecided decomposition ends after a notice, so no
// partial result is shown. Sets and lists are shortened to kListedItems while their full counts
// are passed along, which lets the text tell how much was left out.
std::string setText(const InputModel& model, const AttributeSet& set) {
  std::vector<std::string> names;
  set.forEach([&](NameId id) {
    if (names.size() < kListedItems) names.push_back(nameText(model.names.name(id)));
  });
  return "{" + listText(names, set.count(), ",") + "}";
}

// At most kListedItems items, then "... (N in all)".
std::vector<std::string> cut(std::vector<std::string> items, std::size_t total) {
  // The callers build no more entries than they need, so total, not the size of items, tells
  // whether something is missing. If the limit were 20, a total of 35 would leave 20 entries and
  // add "... (35 in all)".
  if (items.size() > kListedItems) items.resize(kListedItems);
  if (total > items.size()) items.push_back("... (" + std::to_string(total) + " in all)");
  return items;
}

}  // namespace

DocSection fourthNormalFormSection(const InputModel& model,
                                   const FourthNormalFormDecomposition& decomposition) {
  DocSection section{"4NF decomposition", {}};
  section.blocks.push_back(DocBlock::paragraph(
      "Starting from the relation, a schema Ri not in 4NF is split on its witness X ->> Y' into "
      "X \u222A Y' and Ri \u2212 Y'. Each split is lossless, since X ->> Y' holds on Ri, so the whole "
      "decomposition is; a schema held by another is dropped at the end."));
  if (!decomposition.decided) {
    section.blocks.push_back(
        DocBlock::paragraph("Not decided within the work bound (--max-work raises it)."));
    return section;
  }
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < decomposition.steps.size() && i < kListedItems; ++i) {
    const FourthNormalFormStep& step = decomposition.steps[i];
    // An empty left side is left out, giving "on ->> {B}" rather than a pair of empty braces
    // before the arrow.
    std::string lhs = step.lhs.empty() ? "" : setText(model, step.lhs) + " ";
    steps.push_back("Split " + setText(model, step.schema) + " on " + lhs + "->> " +
                    setText(model, step.rhs) + ": " + setText(model, step.first) + " and " +
                    setText(model, step.second) + ".");
  }
  // Drops follow the splits in the same list, which cut then shortens as a whole, so many splits
  // can push the drops out of view. The total passed to cut is therefore the sum of both counts.
  for (std::size_t i = 0; i < decomposition.dropped.size() && i < kListedItems; ++i) {
    steps.push_back("Drop " + setText(model, decomposition.dropped[i]) +
                    ": another schema holds it.");
  }
  if (steps.empty()) {
    section.blocks.push_back(DocBlock::paragraph("The relation is in 4NF: nothing to split."));
  } else {
    section.blocks.push_back(DocBlock::list(
        cut(std::move(steps), decomposition.steps.size() + decomposition.dropped.size())));
  }
  std::vector<std::string> schemas;
  for (std::size_t i = 0; i < decomposition.schemas.size() && i < kListedItems; ++i) {
    // The label comes from the position in the final list, so it does not refer back to the splits
    // above.
    schemas.push_back(rowLabel(static_cast<std::uint32_t>(i)) + ": " +
                      setText(model, decomposition.schemas[i]));
  }
  section.blocks.push_back(DocBlock::paragraph("The schemas, each in 4NF, none held by another (" +
                                               countText(decomposition.schemas.size(), "schema") +
                                               "):"));
  section.blocks.push_back(DocBlock::list(cut(std::move(schemas), decomposition.schemas.size())));
  return section;
}

}  // namespace lossless
