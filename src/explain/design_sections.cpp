// The design checks told as document sections.
#include "explain/design_sections.hpp"

#include <algorithm>

#include "design/derivation.hpp"
#include "explain/designed_schemas.hpp"
#include "explain/name_order.hpp"
#include "explain/wording.hpp"
#include "i18n/translate.hpp"
#include "input/name_display.hpp"

namespace lossless {

namespace {

// Sets and dependencies in words, names in the order the user typed them.
class Words {
 public:
  // Keeps references to the model and the order instead of copies, so both have to outlive this
  // object. designSections and relationAnswer declare the NameOrder first and build Words from it
  // for that reason.
  Words(const InputModel& model, const NameOrder& order) : model_(model), order_(order) {}

  // Names joined by ",", "(none)" for none; at most kListedItems names, then the count. Only a
  // name that would read otherwise is quoted; a bare one never holds a quote.
  std::string list(std::span<const NameId> ids) const {
    // An empty list reads as "(none)", which suits a table cell or a sentence but not a dependency
    // or a set in braces. fd, braced and closureOf therefore test for empty before they come here;
    // new callers that put text around a list need the same test.
    if (ids.empty()) return std::string(translate("(none)"));
    // The cap limits what is written, while the count added after the names is the size of the
    // full list, so a reader can tell that names were left out.
    const std::size_t shown = std::min(ids.size(), kListedItems);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) text.push_back(',');
      text.append(name(ids[i]));
    }
    if (ids.size() > kListedItems) {
      text.append(",").append(inAllText(ids.size()));
    }
    return text;
  }
  std::string set(const AttributeSet& set) const { return list(order_.typed(set)); }
  // Puts the names of a set in the order they have in the given line, where set() uses the typed
  // order. Table cells about a schema use this so that keys, prime names and witnesses follow that
  // schema's own line.
  std::string like(const AttributeSet& set, NameList line) const {
    return list(order_.like(set.ids(), line));
  }
  std::string name(NameId id) const { return nameText(model_.names.name(id)); }
  // "X -> A" with X already in the order shown; "-> A" for an empty X.
  std::string fd(std::span<const NameId> lhs, NameId rhs) const {
    // The space belongs to the left side: with X = {A,B} the result is "A,B -> C", and with an
    // empty X it is "-> C" without a leading space. Calling list() on an empty X would give
    // "(none) -> C".
    std::string left = lhs.empty() ? "" : list(lhs) + " ";
    return left + "-> " + name(rhs);
  }
  // The index d counts the dependencies of this very cover. Indices stored elsewhere, such as
  // repair sources or synthesis groups, can be passed here only together with the cover they were
  // numbered in.
  std::string coverFd(const MinimalCover& cover, std::size_t d) const {
    return fd(order_.coverLhs(cover, d), cover.dependencies.rhs(d));
  }
  // "{A,B}" for a set, "{}" for the empty one.
  std::string braced(const AttributeSet& ids) const {
    return ids.empty() ? "{}" : "{" + set(ids) + "}";
  }
  // "{X}⁺" for a closure: "{A,B}⁺", "{}⁺" for the empty set.
  std::string closureOf(std::span<const NameId> ids) const {
    std::string text = "{";
    if (!ids.empty()) text.append(list(ids));
    return text.append("}\u207A");
  }
  const NameOrder& order() const { return order_; }
  const InputModel& model() const { return model_; }

 private:
  const InputModel& model_;
  const NameOrder& order_;
};

// At most kListedItems items, then "... (N in all)".
std::vector<std::string> cut(std::vector<std::string> items, std::size_t total) {
  // Callers usually stop building at kListedItems and pass the true number as total, so the resize
  // matters just for lists built in full. The closing line depends on total: 3 items with total 3
  // add nothing, 3 items with total 8 add the count of 8. A placeholder in an otherwise empty list
  // is left alone, as total 0 is not above 1.
  if (items.size() > kListedItems) items.resize(kListedItems);
  if (total > items.size()) items.push_back(inAllText(total));
  return items;
}

// Holds the untranslated text; each use passes it through translate() when the section is built,
// so the language is the one in force at that moment. The same goes for kOutOfMemory.
constexpr std::string_view kNotDecided =
    translatable("Not decided within the work bound (--max-work raises it).");
constexpr std::string_view kOutOfMemory =
    translatable("Not decided (memory): the check ran out of memory.");

// The section of a check that ran out of memory: its title and that.
DocSection outOfMemorySection(std::string title) {
  DocSection section{std::move(title), {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(kOutOfMemory))));
  return section;
}

// The enum's integer value is the index into kNames, so the names must stay in the order of the
// enumerators, with value 0 giving an empty text. The form names are the same in every language;
// just "not decided" is translated.
const char* formName(const SchemaForm& form) {
  if (!form.decided) return translate("not decided").data();
  static const char* const kNames[] = {"", "1NF", "2NF", "3NF", "BCNF", "4NF"};
  return kNames[static_cast<int>(form.form)];
}

// Tells one of three outcomes from the optional verdict: no value ends with the note on the work
// bound, true ends with one sentence, and false goes on to the table of lost dependencies. The
// explanation of the test comes first in all three cases, since the table's "Final Z" column
// relies on it.
DocSection preservationSection(const Words& words, const PreservationResult& result,
                               bool multivalued) {
  DocSection section{std::string(translate("Dependency preservation")), {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(
      "A dependency X -> A is preserved when the schemas enforce it together: Z starts as X and "
      "grows by (Z \u2229 Ri)\u207A \u2229 Ri over the schemas Ri until it stops changing; "
      "X -> A is preserved exactly when A ends up in Z. The dependencies are preserved when "
      "every one of a minimal cover is."))));
  if (multivalued) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(
        "With multivalued dependencies, the functional dependencies that all the dependencies "
        "imply together are tested; the multivalued ones themselves are not."))));
  }
  // Tests whether a verdict exists, not what it is. This has to come before the dereference below,
  // which would be undefined on an empty optional.
  if (!result.preserving) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return section;
  }
  if (*result.preserving) {
    section.blocks.push_back(DocBlock::paragraph(
        std::string(translate("Preserving: yes. Every dependency passes the test."))));
    return section;
  }
  const std::string lostCount = std::to_string(result.lost.size());
  // Two choices are made here: listComplete picks whether the text admits that the list stopped
  // early, and the number of lost dependencies picks singular or plural. When the list is
  // incomplete the number counts those found so far.
  section.blocks.push_back(DocBlock::paragraph(
      result.listComplete
          ? translatePlural("Preserving: no. {1} dependency is lost; the final Z shows what the "
                            "schemas derive from its left side.",
                            "Preserving: no. {1} dependencies are lost; the final Z shows what "
                            "the schemas derive from its left side.",
                            result.lost.size(), {lostCount})
          : translatePlural("Preserving: no. {1} dependency is lost; the final Z shows what the "
                            "schemas derive from its left side (the list stopped at the work "
                            "bound).",
                            "Preserving: no. {1} dependencies are lost; the final Z shows what "
                            "the schemas derive from its left side (the list stopped at the work "
                            "bound).",
                            result.lost.size(), {lostCount})));
  DocTable table{{std::string(translate("Dependency")), std::string(translate("Final Z"))}, {}};
  for (std::size_t i = 0; i < result.lost.size() && i < kListedItems; ++i) {
    const LostDependency& lost = result.lost[i];
    // The left side is ordered through lost.index, so it reads as the dependency does elsewhere.
    // The closure is dereferenced without a test, which makes it a precondition that every entry
    // shown here carries its final Z.
    table.rows.push_back({words.fd(words.order().lhs(lost.lhs, lost.index), lost.rhs),
                          words.list(words.order().typed(*lost.closure))});
  }
  // The row has an empty second cell so that it keeps the two columns of the heading.
  if (result.lost.size() > kListedItems) {
    table.rows.push_back({inAllText(result.lost.size()), ""});
  }
  section.blocks.push_back(DocBlock::tabular(std::move(table)));
  return section;
}

// The working of the keys: the names in every key and in none, the core's closure, the
// closures tried.
void keyHintBlocks(const Words& words, const KeysResult& keys, DocSection& section) {
  if (keys.inEvery.size() == 0) return;  // the search did not start
  std::vector<NameId> core = words.order().typed(keys.inEvery);
  // Only ids below columnCount are attributes of R; ids from there on are names that stand only in
  // dependencies. With columnCount 3 the closure must hold ids 0, 1 and 2, and whether it holds id
  // 3 does not matter. Asking for every name of the model instead would wrongly deny that the core
  // is a key.
  bool holdsRelation = true;
  for (NameId id = 0; id < words.model().columnCount; ++id) {
    holdsRelation = holdsRelation && keys.coreClosure.contains(id);
  }
  std::string coreClosure = words.closureOf(core) + " = " + words.braced(keys.coreClosure);
  // The third item follows from the first: every key contains the core, so if the core's closure
  // already holds R, any larger set is not minimal and the core is the single key. Otherwise the
  // search had to add names, and the closures it tried follow below.
  std::vector<std::string> items = {
      translate("In every key, as no dependency gives them: {1}.", {words.set(keys.inEvery)}),
      translate("In no key, as they stand only on right sides: {1}.", {words.set(keys.inNone)}),
      holdsRelation
          ? translate("Their closure: {1}, all of R: they are the only key.", {coreClosure})
          : translate("Their closure: {1}, not all of R.", {coreClosure})};
  section.blocks.push_back(DocBlock::list(std::move(items)));
  // Without trials the heading "Closures tried in the search:" would stand over an empty list.
  if (keys.trialCount == 0) return;
  std::vector<std::string> tried;
  for (const KeyTrial& trial : keys.trials) {
    std::string closure = words.closureOf(words.order().typed(trial.candidate)) + " = " +
                          words.braced(trial.closure);
    tried.push_back(trial.superkey ? translate("{1}: a superkey", {closure})
                                   : translate("{1}: not a superkey", {closure}));
  }
  // trials may hold fewer entries than were tried, while trialCount counts them all. With 20
  // stored and 57 tried, the last item reads "... (57 closures in all)".
  if (keys.trialCount > keys.trials.size()) {
    tried.push_back(translate("... ({1} closures in all)", {std::to_string(keys.trialCount)}));
  }
  section.blocks.push_back(
      DocBlock::paragraph(std::string(translate("Closures tried in the search:"))));
  section.blocks.push_back(DocBlock::list(std::move(tried)));
}

// Writes the method, then the working from keyHintBlocks, then the keys themselves, so the working
// is still shown when the search stopped before it found a key. The result relies on keys.count,
// which may be larger than the number of keys stored.
DocSection keysSection(const Words& words, const KeysResult& keys) {
  DocSection section{std::string(translate("Keys of the relation")), {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(
      "A key is a minimal set of attributes whose closure holds every attribute. Found by "
      "starting from the names in every key, adding names until the closure holds every "
      "attribute and dropping what the rest determine, then trying, for each key K and each "
      "dependency X -> A with A in K, the set X \u222A (K \u2212 {A})."))));
  keyHintBlocks(words, keys, section);
  std::vector<std::string> items;
  for (const AttributeSet& key : keys.keys) items.push_back(words.set(key));
  // Zero keys can only mean a search that was cut short, because a relation always has at least
  // one key: the full set of attributes determines itself and can be reduced to a minimal set.
  if (keys.count == 0) {
    section.blocks.push_back(DocBlock::paragraph(std::string(
        translate("No key found: the search stopped at the work bound (--max-work raises it)."))));
    return section;
  }
  const std::string count = std::to_string(keys.count);
  // An incomplete search proves just a lower bound, so the wording changes from "in all" to "at
  // least". In both cases the keys listed are ones that were found.
  section.blocks.push_back(DocBlock::paragraph(
      keys.complete
          ? translate("Keys ({1} in all):", {count})
          : translate("Keys (at least {1}; the search stopped at the work bound):", {count})));
  section.blocks.push_back(DocBlock::list(cut(std::move(items), keys.count)));
  return section;
}

// At most this many dependencies are named where a witness is derived.
constexpr std::size_t kNamedSources = 6;

// ", derived from C -> D and D -> A" when the witness is not one of the given dependencies.
std::string derivedFrom(const Words& words, const DependencySet& f, DerivationFinder& finder,
                        const Violation& v) {
  // The finder's answer in used is a list of indices into f, so f has to be the dependency set the
  // finder was built from; formsSection passes problem.dependencies for both. A dependency that
  // was given, or one with no sources, gets no addition to its text.
  Derivation derivation = finder.derive(v.lhs, v.rhs);
  if (derivation.given || derivation.used.empty()) return "";
  std::string sources;
  const std::size_t shown = std::min(derivation.used.size(), kNamedSources);
  for (std::size_t i = 0; i < shown; ++i) {
    // " and " is placed only before the very last source. Three sources read "a, b and c"; with
    // eight, the six shown are joined by commas and the tail below adds " and 2 more", so the
    // sentence never has two "and"s.
    if (i > 0) sources.append(i + 1 == derivation.used.size() ? translate(" and ") : ", ");
    std::size_t d = derivation.used[i];
    sources.append(words.fd(f.lhs(d), f.rhs(d)));
  }
  if (derivation.used.size() > shown) {
    sources.append(
        translate(" and {1} more", {std::to_string(derivation.used.size() - shown)}));
  }
  return translate(", derived from {1}", {sources});
}

// The form a violation keeps the schema from.
const char* nextFormName(const Violation& v) {
  // Each reason belongs to exactly one form: a partial key breaks 2NF, a non-prime right side 3NF,
  // a left side that is no superkey BCNF. The multivalued case leaves the switch and returns 4NF
  // at the end, which also gives the function a result after the switch.
  switch (v.reason) {
    case ViolationReason::PartialKey:
      return "2NF";
    case ViolationReason::NotPrime:
      return "3NF";
    case ViolationReason::NotSuperkey:
      return "BCNF";
    case ViolationReason::MultivaluedNotSuperkey:
      break;
  }
  return "4NF";
}

// Builds the witness cell of a schema. The order of the tests matters: an undecided form is
// reported before the violation is looked at, and an empty cell means that the form was decided
// and no violation was recorded. Left sides follow the schema's line.
std::string witnessText(const Words& words, const DependencySet& f, DerivationFinder& finder,
                        const SchemaForm& form, NameList line) {
  if (!form.decided) return std::string(translate("the search stopped at the work bound"));
  if (!form.violation) return "";
  const Violation& v = *form.violation;
  // Handled apart from the others because the right side is a set, held in multivaluedRhs, and not
  // the single name in v.rhs that the code below reads. With an empty left side and the right side
  // A,B the text is "->> A,B: the empty set is not a superkey (not 4NF)".
  if (v.reason == ViolationReason::MultivaluedNotSuperkey) {
    std::string x =
        v.lhs.empty() ? std::string(translate("the empty set")) : words.like(v.lhs, line);
    std::string mvd = (v.lhs.empty() ? "" : words.like(v.lhs, line) + " ") + "->> " +
                      words.like(v.multivaluedRhs, line);
    return translate("{1}: {2} is not a superkey (not 4NF)", {mvd, x});
  }
  std::string a = words.name(v.rhs);
  // Both x and the dependency text take their order from foundLhs with the same line, so the left
  // side reads the same in both places of the sentence. An empty left side is spelled out here, as
  // "(none) is not a superkey" would not read as a sentence.
  std::string x = v.lhs.empty() ? std::string(translate("the empty set"))
                                : words.list(words.order().foundLhs(v.lhs.ids(), line));
  std::string fd = words.fd(words.order().foundLhs(v.lhs.ids(), line), v.rhs) +
                   derivedFrom(words, f, finder, v);
  switch (v.reason) {
    // For a given dependency A -> C in a schema with the key A,B the cell reads "A -> C: C is not
    // prime and A is a proper part of the key A,B (not 2NF)". The key is named because without it
    // a reader could not see what A is a part of.
    case ViolationReason::PartialKey:
      return translate("{1}: {2} is not prime and {3} is a proper part of the key {4} (not 2NF)",
                       {fd, a, x, words.like(v.key, line)});
    case ViolationReason::NotPrime:
      return translate("{1}: {2} is not a superkey and {3} is not prime (not 3NF)", {fd, x, a});
    case ViolationReason::NotSuperkey:
      return translate("{1}: {2} is not a superkey (not BCNF)", {fd, x});
    case ViolationReason::MultivaluedNotSuperkey:
      break;  // told above
  }
  return "";
}

// "C,S -> Z; Z -> C" for the dependencies that hold on a schema, left sides as its line.
std::string holdingText(const Words& words, const CoverIndex& shared, const SchemaForm& form,
                        NameList line) {
  // A decided form may still come without a cover, so both are tested before the dereference. A
  // cover that is present but empty is a different answer: "none" says that no nontrivial
  // dependency has to hold on the schema.
  if (!form.decided || !form.cover) return std::string(translate("not decided within the work bound"));
  const DependencySet& cover = *form.cover;
  if (cover.size() == 0) return std::string(translate("none"));
  std::vector<std::string> items;
  for (std::size_t d = 0; d < cover.size() && d < kListedItems; ++d) {
    // The shared index looks up the left side together with the right-hand name, which lets a
    // dependency that is also in the relation's minimal cover appear with the same order of names.
    // The schema's line is passed along for the others.
    items.push_back(words.fd(shared.lhs(cover.lhs(d), cover.rhs(d), line), cover.rhs(d)));
  }
  return listText(items, cover.size(), "; ");
}

DocSection formsSection(const Words& words, const std::vector<SchemaForm>& forms, bool multivalued,
                        const MinimalCover* cover) {
  // One index serves every schema in the table. The cover pointer is null when the cover was not
  // asked for or has no result, so CoverIndex has to accept null.
  CoverIndex shared(words.order(), cover);
  // The finder is built once from the problem's dependencies, and the same set goes to witnessText
  // and derivedFrom below. Passing another set there would make the finder's indices name the
  // wrong dependencies.
  const DesignProblem problem = designProblem(words.model());
  DerivationFinder finder(problem.dependencies, problem.nameCount);
  DocSection section{std::string(translate("Normal forms")), {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(
      "Each schema under the dependencies that hold on it (X -> A with X and A in the schema and "
      "A in X\u207A). Prime names are those in some key of the schema; the witness is a dependency "
      "that breaks the first form the schema misses."))));
  if (multivalued) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(
        "With multivalued dependencies, X\u207A holds what all the dependencies together "
        "determine, and a schema in BCNF is in 4NF when no X within it that is not a superkey has "
        "an implied X ->> Y whose part Y' = (Y \u2229 Ri) \u2212 X of the schema is neither empty "
        "nor all of Ri \u2212 X; such an X ->> Y' is the witness."))));
  }
  const InputModel& model = words.model();
  DocTable table{{std::string(translateIn("table heading", "Schema")),
                  std::string(translateIn("table heading", "Names")),
                  std::string(translateIn("table heading", "Keys")),
                  std::string(translateIn("table heading", "Prime")),
                  std::string(translateIn("table heading", "Form")),
                  std::string(translateIn("table heading", "Witness"))},
                 {}};
  std::vector<std::string> holding;
  // forms[i] describes model.schemas[i], so the two are walked with one index and must have the
  // same order. The list of holding dependencies is gathered in the same pass and printed after
  // the table, with the same row labels to link the two.
  for (std::size_t i = 0; i < forms.size() && i < kListedItems; ++i) {
    const SchemaForm& form = forms[i];
    NameList line = model.schemas[i].names;
    std::vector<std::string> keys;
    for (const AttributeSet& key : form.keys) keys.push_back("{" + words.like(key, line) + "}");
    if (!form.keysComplete) keys.push_back("...");  // only the keys found
    std::string label = rowLabel(static_cast<std::uint32_t>(i));
    // An undecided schema still gets its row with its names: keys and prime names show "?", the
    // form reads "not decided" and the witness cell gives the reason. Partial results are not
    // shown as if they were final.
    table.rows.push_back({label, words.list(words.order().schema(i)),
                          form.decided ? listText(keys, keys.size(), ", ") : "?",
                          form.decided ? words.like(form.prime, line) : "?", formName(form),
                          witnessText(words, problem.dependencies, finder, form, line)});
    holding.push_back(label + ": " + holdingText(words, shared, form, line));
  }
  // Every dependency that breaks the first form missed, where there is more than the witness.
  std::vector<std::string> broken;
  // A second pass, as these lists come after the table. A schema with one violation is skipped
  // because its witness in the table already says everything.
  for (std::size_t i = 0; i < forms.size() && i < kListedItems; ++i) {
    const SchemaForm& form = forms[i];
    if (!form.decided || form.violationCount < 2) continue;
    NameList line = model.schemas[i].names;
    std::vector<std::string> fds;
    for (const Violation& v : form.violations) {
      // The witness cell names one dependency; here each stored violation is written the same way,
      // with its sources when it was derived. A violation count above the number stored shows
      // through the total given to listText below.
      fds.push_back(words.fd(words.order().foundLhs(v.lhs.ids(), line), v.rhs) +
                    derivedFrom(words, problem.dependencies, finder, v));
    }
    // The heading names one form for the whole list, taken from the witness. This is sound only
    // while all violations of a schema break the same form, namely the first one it misses.
    broken.push_back(translate("{1}, not {2}: {3}", {rowLabel(static_cast<std::uint32_t>(i)),
                                                     nextFormName(*form.violation),
                                                     listText(fds, form.violationCount, "; ")}));
  }
  // Six cells, to match the six headings; the second one carries the total number of schemas.
  if (forms.size() > kListedItems) {
    table.rows.push_back(
        {"...", translate("({1} in all)", {std::to_string(forms.size())}), "", "", "", ""});
  }
  section.blocks.push_back(DocBlock::tabular(std::move(table)));
  if (!broken.empty()) {
    section.blocks.push_back(DocBlock::paragraph(
        std::string(translate("Every dependency that breaks the next form, the witness first:"))));
    section.blocks.push_back(DocBlock::list(std::move(broken)));
  }
  // Without schemas there are no projections to tell, so the section ends before a heading that
  // would introduce an empty list.
  if (forms.empty()) return section;
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(
      "The dependencies that hold on each schema, as a minimal cover of its projection (a "
      "cover of every X -> A of F\u207A within it; one also in the minimal cover is written as "
      "there, and a schema holding every name has the minimal cover itself):"))));
  section.blocks.push_back(DocBlock::list(cut(std::move(holding), forms.size())));
  return section;
}

// A step of the cover in words, left sides as their lines have them.
std::string coverStepText(const Words& words, const CoverStep& step) {
  // The left side is ordered by the line the dependency came from, given by step.origin. Split is
  // the one kind that uses the whole right side; the others read rhs[0], so their steps must have
  // at least one name there.
  std::vector<NameId> lhs = words.order().lhs(step.lhs, step.origin);
  switch (step.kind) {
    // One dependency becomes one per right-hand name: C -> A,B reads "Split C -> A,B into C -> A;
    // C -> B." All parts keep the same left side, in the same order.
    case CoverStepKind::Split: {
      std::vector<std::string> parts;
      for (std::size_t i = 0; i < step.rhs.size() && i < kListedItems; ++i) {
        parts.push_back(words.fd(lhs, step.rhs[i]));
      }
      std::string left = lhs.empty() ? "" : words.list(lhs) + " ";
      return translate("Split {1} into {2}.", {left + "-> " + words.list(step.rhs),
                                              listText(parts, step.rhs.size(), "; ")});
    }
    // The closure in the step is that of the left side without the dropped name, and it is the
    // proof: for A,B -> C with B dropped and {A}⁺ = {A,C}, the text is "Reduce A,B -> C to A -> C:
    // B is extraneous, as {A}⁺ = {A,C} holds C."
    case CoverStepKind::Reduce: {
      std::vector<NameId> rest;
      for (NameId id : lhs)
        if (id != step.dropped) rest.push_back(id);
      return translate("Reduce {1} to {2}: {3} is extraneous, as {4} holds {5}.",
                       {words.fd(lhs, step.rhs[0]), words.fd(rest, step.rhs[0]),
                        words.name(step.dropped),
                        words.closureOf(rest) + " = " + words.braced(step.closure),
                        words.name(step.rhs[0])});
    }
    case CoverStepKind::Implied:
      return translate("Add {1}: the multivalued dependencies imply it with the others.",
                       {words.fd(lhs, step.rhs[0])});
    case CoverStepKind::Drop:
      // A dependency is trivial when its right-hand name is on its left, and then no closure is
      // needed to justify the drop. This test comes first; otherwise the text would point to the
      // other dependencies as the reason, though they play no part.
      if (std::find(step.lhs.begin(), step.lhs.end(), step.rhs[0]) != step.lhs.end()) {
        return translate("Drop {1}: trivial, {2} is on its left.",
                         {words.fd(lhs, step.rhs[0]), words.name(step.rhs[0])});
      }
      // Here the closure is that of the full left side under the remaining dependencies. It holds
      // the right-hand name although the dropped dependency was not used, which is what makes the
      // dependency redundant.
      return translate("Drop {1}: under the others {2} holds {3}.",
                       {words.fd(lhs, step.rhs[0]),
                        words.closureOf(lhs) + " = " + words.braced(step.closure),
                        words.name(step.rhs[0])});
  }
  return "";
}

// Tells the method, the steps and the resulting cover. An undecided cover is still printed, with a
// note that it is equivalent but not minimal, and its steps are left out.
DocSection coverSection(const Words& words, const MinimalCover& cover) {
  DocSection section{std::string(translate("Minimal cover")), {}};
  const DependencySet& g = cover.dependencies;
  section.blocks.push_back(DocBlock::paragraph(std::string(translate(
      "One right-hand name each; left-hand names dropped when the others still determine it, "
      "then dependencies dropped, in input order, when the rest still give them."))));
  if (!cover.decided) {
    section.blocks.push_back(DocBlock::paragraph(
        std::string(translate(kNotDecided)) + " " +
        std::string(translate("Shown: an equivalent set, not yet minimal."))));
  }
  const CoverSteps& steps = cover.steps;
  // A limit of 0 turns the listing of steps off entirely, so the text must not claim "Steps: none"
  // in that case. The heading "Result:" is written only where steps come before it, to set the
  // cover apart from them.
  if (cover.decided && steps.limit > 0) {
    if (steps.count == 0) {
      section.blocks.push_back(DocBlock::paragraph(
          std::string(translate("Steps: none; the dependencies as read are a minimal cover."))));
    } else {
      std::vector<std::string> items;
      // This list is bounded by the limit on steps and not by kListedItems. With 40 steps, 10 of
      // them stored and a limit of 10, the last item reads "... (40 steps in all; the first 10 are
      // listed, --max-steps 10)".
      for (const CoverStep& step : steps.steps) items.push_back(coverStepText(words, step));
      if (steps.count > steps.steps.size()) {
        items.push_back(translate("... ({1} steps in all; the first {2} are listed, --max-steps {3})",
                                  {std::to_string(steps.count), std::to_string(steps.steps.size()),
                                   std::to_string(steps.limit)}));
      }
      section.blocks.push_back(DocBlock::paragraph(std::string(translate("Steps:"))));
      section.blocks.push_back(DocBlock::list(std::move(items)));
      section.blocks.push_back(DocBlock::paragraph(std::string(translate("Result:"))));
    }
  }
  std::vector<std::string> items;
  for (std::size_t d = 0; d < g.size() && d < kListedItems; ++d) {
    items.push_back(words.coverFd(cover, d));
  }
  // The placeholder keeps the list from being empty. The cut below gets the size of the cover,
  // which is 0 then, so no count is added after it.
  if (items.empty()) items.emplace_back(translate("no dependencies"));
  section.blocks.push_back(DocBlock::list(cut(std::move(items), g.size())));
  return section;
}

// Keeps "not decided" apart from "not lossless": an empty optional means the chase reached no
// verdict within its bound, and reading it as false would turn a missing answer into a negative
// one. preservingWords does the same for the preservation test.
std::string losslessWords(const std::optional<bool>& lossless) {
  return std::string(!lossless  ? translate("not decided within the bound")
                     : *lossless ? translateIn("verdict", "lossless")
                                 : translateIn("verdict", "not lossless"));
}

std::string preservingWords(const std::optional<bool>& preserving) {
  return std::string(!preserving   ? translate("not decided within the bound")
                     : *preserving ? translate("dependency preserving")
                                   : translate("not dependency preserving"));
}

// Tells the schemas suggested for lost dependencies, then the one for a key or why none is added,
// and finally the verdicts of the re-check. The report must hold a repair result, which
// designSections tests before the call.
DocSection repairSection(const Words& words, const DesignReport& report) {
  const RepairResult& repair = *report.repair;
  DocSection section{std::string(translate("Repair")), {}};
  if (!repair.decided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return section;
  }
  std::vector<std::string> items;
  // The sources of a suggested schema are indices into the minimal cover. When the cover is not in
  // the report, they cannot be put in words, so the pointer stays null and the items speak of lost
  // dependencies without naming them.
  const MinimalCover* cover = report.cover ? &*report.cover : nullptr;
  for (std::size_t i = 0; i < repair.addForPreservation.size() && i < kListedItems; ++i) {
    // preservationSources runs parallel to addForPreservation: entry i lists the cover
    // dependencies that the i-th suggested schema is there to hold. Several sources in one entry
    // lead to the plural wording.
    const std::vector<std::uint32_t>& sources = repair.preservationSources[i];
    std::string schema = words.list(repairSchemaNames(report, words.order(), i));
    if (cover) {
      std::vector<std::string> fds;
      for (std::size_t j = 0; j < sources.size() && j < kListedItems; ++j) {
        fds.push_back(words.coverFd(*cover, sources[j]));
      }
      std::string lost = listText(fds, sources.size(), "; ");
      items.push_back(
          sources.size() == 1
              ? translate("Add {1}: the lost dependency {2}, held whole by one schema.",
                          {schema, lost})
              : translate("Add {1}: the lost dependencies {2}, held whole by one schema, one per "
                          "left side.",
                          {schema, lost}));
    } else {
      items.push_back(
          sources.size() == 1
              ? translate("Add {1}: a lost dependency of the minimal cover, held whole by one "
                          "schema.",
                          {schema})
              : translate("Add {1}: lost dependencies of the minimal cover, held whole by one "
                          "schema, one per left side.",
                          {schema}));
    }
  }
  if (!repair.addForPreservation.empty()) {
    // Has to happen before the verdict and the key are added to the same list. Cutting later could
    // remove those lines, and the total, which counts only the preservation schemas, would no
    // longer match the list.
    items = cut(std::move(items), repair.addForPreservation.size());
    // This verdict is for the schemas suggested for preservation alone. The verdict at the end of
    // the section, repairedLossless, covers the key schema as well, so the two can differ.
    std::string verdict = losslessWords(repair.withPreservationLossless);
    items.push_back(repair.addForPreservation.size() == 1
                        ? translate("With it: {1} by the chase.", {verdict})
                        : translate("With these: {1} by the chase.", {verdict}));
  }
  if (repair.addForLossless) {
    std::string key = words.set(*repair.addForLossless);
    items.push_back(
        repair.repairedLossless.value_or(false)
            ? translate("Add {1}: the smallest key found, so that one row of the tableau can "
                        "fill up.",
                        {key})
            : translate("Add {1}: the smallest key found, as no schema holds a key of R; the "
                        "re-check shows that the decomposition stays lossy even so.",
                        {key}));
  }
  if (repair.keyHolder && !repair.addForLossless) {
    std::size_t holder = *repair.keyHolder;
    const std::size_t given = words.model().schemas.size();
    // The holder's index runs over the given schemas first and the suggested ones after them. With
    // 3 given schemas, holder 1 is the second row of the input, and holder 4 is the suggested
    // schema at index 4 - 3 = 1. Given schemas are named by their row label, suggested ones by
    // their names.
    std::string which = holder < given
                            ? rowLabel(static_cast<std::uint32_t>(holder))
                            : words.list(repairSchemaNames(report, words.order(), holder - given));
    items.push_back(repair.unrepairable
                        ? translate("No key is added: {1} already holds a key of R; the "
                                    "decomposition stays lossy through a lost dependency with a "
                                    "name that no schema of R can hold.",
                                    {which})
                        : translate("No key is added: {1} already holds a key of R.", {which}));
  }
  if (!repair.preservationDecided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(
        "Dependency preservation was not decided within the work bound, so no schema is "
        "suggested for it."))));
  }
  if (!repair.keyDecided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(
        "Whether a schema holds a key of R was not decided within the work bound, so no key "
        "schema is suggested."))));
  }
  // An empty list means "nothing to add" only when both questions were decided. If one was not,
  // the paragraphs above have already said so, and the section goes straight to the re-check.
  if (items.empty() && repair.preservationDecided && repair.keyDecided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(
        report.lossless ? translate("Nothing to add.") : translate("Nothing to add that could help."))));
  } else if (!items.empty()) {
    section.blocks.push_back(
        DocBlock::paragraph(std::string(translate("A suggestion, not applied:"))));
    section.blocks.push_back(DocBlock::list(std::move(items)));
  }
  section.blocks.push_back(DocBlock::paragraph(
      translate("Checked again with these schemas: {1} by the chase, {2} by the preservation test.",
                {losslessWords(repair.repairedLossless),
                 preservingWords(repair.repairedPreserving)})));
  return section;
}

// The default covers the third normal form, so a new target needs its own case here; without one
// it would be announced as 3NF.
const char* targetName(NormalizationTarget target) {
  switch (target) {
    case NormalizationTarget::BoyceCodd:
      return "BCNF";
    case NormalizationTarget::Fourth:
      return "4NF";
    default:
      return "3NF";
  }
}

// "S1" for the first designed schema.
std::string designedLabel(std::size_t index) { return numbered("S", index + 1); }

// Follows the synthesis in its own order: groups, key schema, schemas dropped. Group i is also
// candidate i for candidateNames, and the key holder and the dropped schemas are given as
// candidate numbers too. The result must hold a synthesis, which the caller checks.
void synthesisSteps(const Words& words, const NormalizationResult& result, DocSection& section) {
  const SynthesisResult& synthesis = *result.synthesis;
  std::vector<std::string> groups;
  for (std::size_t i = 0; i < synthesis.groups.size() && i < kListedItems; ++i) {
    const SynthesisGroup& group = synthesis.groups[i];
    std::vector<std::string> fds;
    for (std::size_t j = 0; j < group.dependencies.size() && j < kListedItems; ++j) {
      fds.push_back(words.coverFd(result.cover, group.dependencies[j]));
    }
    groups.push_back(translate("{1} gives {2}", {listText(fds, group.dependencies.size(), "; "),
                                                 words.list(candidateNames(result, words.order(), i))}));
  }
  if (groups.empty()) groups.emplace_back(translate("none: there are no dependencies"));
  section.blocks.push_back(DocBlock::paragraph(std::string(translate("Groups, one schema per left-hand side:"))));
  section.blocks.push_back(DocBlock::list(cut(std::move(groups), synthesis.groups.size())));
  // Two returns handle an undecided run. If nothing is known about the key either, the section
  // stops after the groups; if the key question was settled, its answer is still told and the
  // return further down leaves out the dropped schemas. The note that the design is undecided
  // comes from normalizationSection.
  if (!synthesis.decided && !synthesis.addedKey && !synthesis.keyHolder) return;
  if (synthesis.keyHolder) {
    section.blocks.push_back(DocBlock::paragraph(translate(
        "Key: {1} holds a key of R (its closure holds every attribute), so no key schema is "
        "added.",
        {words.list(candidateNames(result, words.order(), *synthesis.keyHolder))})));
  } else if (synthesis.addedKey) {
    section.blocks.push_back(DocBlock::paragraph(
        translate("Key: no group holds a key of R, so a schema for the key {1} is added.",
                  {words.set(*synthesis.addedKey)})));
  }
  if (!synthesis.decided) return;
  std::vector<std::string> dropped;
  // held pairs a dropped schema with the one that contains it, both as candidate numbers, so both
  // names come from candidateNames. Using positions in the final design here would name the wrong
  // schemas, since dropped ones have no place there.
  for (std::size_t i = 0; i < synthesis.held.dropped.size() && i < kListedItems; ++i) {
    const HeldSchema& held = synthesis.held.dropped[i];
    dropped.push_back(translate("{1}, held by {2}",
                                {words.list(candidateNames(result, words.order(), held.schema)),
                                 words.list(candidateNames(result, words.order(), held.heldBy))}));
  }
  if (dropped.empty()) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("Dropped: none; no schema holds another."))));
  } else {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("Dropped, as another schema holds them:"))));
    section.blocks.push_back(
        DocBlock::list(cut(std::move(dropped), synthesis.held.dropped.size())));
  }
}

// An undecided decomposition shows none of its steps, unlike bcnfSteps, which lists the splits
// made before it stopped.
void fourthSteps(const Words& words, const NormalizationResult& result, DocSection& section) {
  const FourthNormalFormDecomposition& fourth = *result.fourth;
  if (!fourth.decided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return;
  }
  std::vector<std::string> splits;
  for (std::size_t i = 0; i < fourth.steps.size() && i < kListedItems; ++i) {
    const FourthNormalFormStep& step = fourth.steps[i];
    // set() would write "(none)" for an empty left side, so it is left out here and the split
    // reads "->> A,B".
    std::string lhs = step.lhs.empty() ? "" : words.set(step.lhs) + " ";
    splits.push_back(translate("Split {1} on {2}: into {3} and {4}.",
                               {words.set(step.schema), lhs + "->> " + words.set(step.rhs),
                                words.set(step.first), words.set(step.second)}));
  }
  for (const AttributeSet& dropped : fourth.dropped) {
    // Splits and dropped schemas share one list and one cap, so the check is on the combined
    // length. The total given to the cut below is the sum of both: 2 splits and 1 dropped schema
    // make 3, which matches the list, and no count is added.
    if (splits.size() >= kListedItems) break;
    splits.push_back(translate("Drop {1}: another schema holds it.", {words.set(dropped)}));
  }
  if (splits.empty()) splits.emplace_back(translate("R is in 4NF: nothing to split."));
  section.blocks.push_back(DocBlock::paragraph(std::string(translate("The splits:"))));
  section.blocks.push_back(
      DocBlock::list(cut(std::move(splits), fourth.steps.size() + fourth.dropped.size())));
}

// Tells the splits in the order they are stored, then either the schema the search stopped at or
// the schemas dropped at the end.
void bcnfSteps(const Words& words, const NormalizationResult& result, DocSection& section) {
  const BcnfResult& bcnf = *result.bcnf;
  std::vector<std::string> splits;
  for (std::size_t i = 0; i < bcnf.splits.size() && i < kListedItems; ++i) {
    const BcnfSplit& split = bcnf.splits[i];
    // A split on a dependency of the cover shows it as the cover list above does, so the reader
    // can find it there. One that was found through a closure has no such line, and its left side
    // is ordered without a schema line to follow.
    std::vector<NameId> lhs = split.coverDependency
                                  ? words.order().coverLhs(result.cover, *split.coverDependency)
                                  : words.order().foundLhs(split.lhs.ids(), {});
    // For S = A,B,C and A -> B the item reads "Split A,B,C on A -> B: {A}⁺ ∩ S = A,B holds B but
    // not C, so A is not a superkey of it. Into A,B and A,C." The closure stored in the split is
    // already limited to S, and the missing name is the proof that A does not determine all of S.
    splits.push_back(translate(
        "Split {1} on {2}: {3} holds {4} but not {5}, so {6} is not a superkey of it. Into {7} "
        "and {8}.",
        {words.set(split.schema), words.fd(lhs, split.rhs),
         words.closureOf(lhs) + " \u2229 S = " + words.set(split.closure), words.name(split.rhs),
         words.name(split.missing),
         lhs.empty() ? std::string(translate("the empty set")) : words.list(lhs),
         words.set(split.first), words.set(split.second)}));
  }
  // No splits can mean two things: R is in BCNF, or the search stopped at R itself. The claim is
  // made only in the first case; in the second, the paragraph on stoppedAt is the whole answer.
  if (splits.empty() && !bcnf.stoppedAt) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("No split: R itself is in BCNF (no dependency that holds on it has "
                            "a left side that is not a superkey)."))));
  } else if (!splits.empty()) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("Splits, each on a dependency X -> A that holds on the schema S while X is not a "
        "superkey of S, into X\u207A \u2229 S and X \u222A (S \u2212 X\u207A):"))));
    section.blocks.push_back(DocBlock::list(cut(std::move(splits), bcnf.splits.size())));
  }
  // The splits made so far are already told at this point. The return skips the dropped schemas,
  // because an unfinished decomposition has no final set of schemas to compare.
  if (bcnf.stoppedAt) {
    section.blocks.push_back(DocBlock::paragraph(
        translate("Stopped at {1}: whether it is in BCNF was not decided within the work bound "
                  "(--max-work raises it).",
                  {words.set(*bcnf.stoppedAt)})));
    return;
  }
  std::vector<std::string> dropped;
  for (std::size_t i = 0; i < bcnf.held.dropped.size() && i < kListedItems; ++i) {
    // Both numbers index bcnf.leaves, the schemas left when the splitting ends, and not the list
    // of splits.
    const HeldSchema& held = bcnf.held.dropped[i];
    dropped.push_back(translate("{1}, held by {2}", {words.set(bcnf.leaves[held.schema]),
                                                    words.set(bcnf.leaves[held.heldBy])}));
  }
  if (!dropped.empty()) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("Dropped, as another schema holds them:"))));
    section.blocks.push_back(DocBlock::list(cut(std::move(dropped), bcnf.held.dropped.size())));
  }
}

// Tells the method for the target, the cover it starts from, the steps of whichever algorithm ran,
// and the finished schemas with their re-check. Each early return leaves a shorter section that
// already says why it ends there.
DocSection normalizationSection(const Words& words, const NormalizationResult& result) {
  const bool third = result.target == NormalizationTarget::Third;
  const bool fourth = result.target == NormalizationTarget::Fourth;
  DocSection section{third ? translate("Design: {1} by synthesis", {targetName(result.target)})
                           : translate("Design: {1} by decomposition", {targetName(result.target)}),
                     {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(
      fourth ? translate("A decomposition of R into 4NF: a schema Ri that is not in 4NF is split on its "
               "witness X ->> Y' into X \u222A Y' and Ri \u2212 Y', until every schema is in "
               "4NF; schemas that another holds are dropped. Each split is lossless, since "
               "X ->> Y' holds on Ri; it may lose dependencies. The multivalued dependencies are "
               "those --lenient reads; without any, 4NF is BCNF.")
      : third
          ? translate("A decomposition of R into 3NF made from a minimal cover: one schema per left-hand "
            "side, holding it and all its right-hand names; a schema for a key of R when no "
            "schema holds one; schemas that another holds dropped. It is lossless, dependency "
            "preserving, and every schema is in 3NF.")
          : translate("A decomposition of R into BCNF: a schema S is split on a dependency X -> A that "
            "holds on it, where X is not a superkey of S, into X\u207A \u2229 S and X \u222A (S "
            "\u2212 X\u207A), until "
            "every schema is in BCNF; schemas that another holds are dropped. Violations are "
            "found through closures, never by listing a projection. It is lossless; it may "
            "lose dependencies."))));
  const InputModel& model = words.model();
  // Names of the dependencies that are no attributes have the ids from columnCount up to the
  // number of names: with 3 columns and 5 names these are ids 3 and 4. The paragraph warns that
  // the cover below is not that of the dependencies as typed but of those that hold on R.
  if (result.eliminated) {
    std::vector<NameId> only;
    for (NameId id = model.columnCount; id < model.names.size(); ++id) only.push_back(id);
    section.blocks.push_back(DocBlock::paragraph(translate(
        "The names {1} stand only in dependencies, so they are no attributes of R: R is designed "
        "under the dependencies that hold on it (X -> A with X and A in R and A in X\u207A, "
        "closures over every name), found by combining each X -> z with the dependencies that "
        "use z.",
        {words.list(words.order().typed(only))})));
  }
  // The steps refer to dependencies by their index in this cover and the designs start from it, so
  // without a decided cover there is nothing further to tell.
  if (!result.cover.decided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return section;
  }
  if (model.columnCount == 0) {
    section.blocks.push_back(
        DocBlock::paragraph(std::string(translate("R has no attributes, so there is nothing to design."))));
    return section;
  }
  std::vector<std::string> cover;
  const DependencySet& g = result.cover.dependencies;
  for (std::size_t d = 0; d < g.size() && d < kListedItems; ++d) {
    cover.push_back(words.coverFd(result.cover, d));
  }
  if (cover.empty()) cover.emplace_back(translate("no dependencies"));
  section.blocks.push_back(DocBlock::paragraph(
      std::string(result.eliminated ? translate("The minimal cover of the dependencies on R:")
                                    : translate("The minimal cover:"))));
  section.blocks.push_back(DocBlock::list(cut(std::move(cover), g.size())));
  // The three results are optional, and each present one adds its own steps. Their order in the
  // section is fixed here and does not depend on the target.
  if (result.synthesis) synthesisSteps(words, result, section);
  if (result.bcnf) bcnfSteps(words, result, section);
  if (result.fourth) fourthSteps(words, result, section);
  // The table and the re-check describe a finished design, so an undecided one ends here. The note
  // is added for the synthesis alone, because fourthSteps writes it itself and bcnfSteps names the
  // schema at which it stopped.
  if (!result.decided) {
    if (result.synthesis) section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return section;
  }
  // Entry i of this list, verdicts.forms[i] and the label from designedLabel(i) all stand for the
  // same designed schema. Sorting or filtering one of them without the others would attach keys
  // and forms to the wrong names.
  std::vector<std::vector<NameId>> shown = designedSchemaNames(result, words.order());
  DocTable table{{std::string(translateIn("table heading", "Schema")),
                  std::string(translateIn("table heading", "Names")),
                  std::string(translateIn("table heading", "Keys")),
                  std::string(translateIn("table heading", "Form"))},
                 {}};
  const DesignVerdicts& verdicts = result.verdicts;
  for (std::size_t i = 0; i < shown.size() && i < kListedItems; ++i) {
    const SchemaForm& form = verdicts.forms[i];
    std::vector<std::string> keys;
    for (const AttributeSet& key : form.keys) {
      keys.push_back("{" + words.list(words.order().like(key.ids(), shown[i])) + "}");
    }
    table.rows.push_back({designedLabel(i), words.list(shown[i]),
                          form.decided ? listText(keys, keys.size(), ", ") : "?", formName(form)});
  }
  if (shown.size() > kListedItems) {
    table.rows.push_back(
        {"...", translate("({1} in all)", {std::to_string(shown.size())}), "", ""});
  }
  section.blocks.push_back(DocBlock::paragraph(std::string(translate("The designed schemas:"))));
  section.blocks.push_back(DocBlock::tabular(std::move(table)));
  section.blocks.push_back(DocBlock::paragraph(
      translate("Checked again: {1} by the chase, {2} by the preservation test.",
                {losslessWords(verdicts.lossless), preservingWords(verdicts.preserving)})));
  // Asks for a verdict that exists and is negative. An undecided test is already told in the
  // sentence above and must not lead to a list headed "Not preserved:".
  if (verdicts.preserving && !*verdicts.preserving) {
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < verdicts.lost.size() && i < kListedItems; ++i) {
      // The lost dependencies are numbered in the cover of this design, so they are written
      // through result.cover and look the same as in the cover list above.
      lost.push_back(words.coverFd(result.cover, verdicts.lost[i].index));
    }
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("Not preserved:"))));
    section.blocks.push_back(DocBlock::list(cut(std::move(lost), verdicts.lost.size())));
  }
  return section;
}

// After a closure of all of R: ", so B,C is a superkey" or ", so B,C is a key" when no proper
// part of B,C is a superkey.
std::string superkeyWords(const Words& words, const ClosureSteps& closure) {
  // An undecided question counts as "no", so nothing is claimed that was not shown. If the
  // superkey is certain but minimality is not, the text falls back to "superkey", which is true of
  // a key as well.
  if (!closure.superkey.value_or(false)) return {};
  return closure.key.value_or(false)
             ? translate(", all of R, so {1} is a key", {words.list(closure.start)})
             : translate(", all of R, so {1} is a superkey", {words.list(closure.start)});
}

// Shows the closure as rounds: which dependency fired, in which round, and what it added. The
// title repeats the names as they were asked for, unknown ones included, while the computation
// starts from closure.start, which is why the left-out names get a paragraph of their own.
DocSection closureSection(const Words& words, const ClosureSteps& closure) {
  const InputModel& model = words.model();
  std::string asked;
  for (const std::string& name : closure.asked) {
    if (!asked.empty()) asked.push_back(',');
    asked.append(nameText(name));
  }
  DocSection section{translate("Closure of {1}", {"{" + asked + "}"}), {}};
  section.blocks.push_back(DocBlock::paragraph(std::string(translate("X\u207A holds every name X determines: it starts as X, and round after round each "
      "dependency whose left side it holds adds its right-hand names, until a round adds "
      "nothing. Names that only dependencies use count too."))));
  if (!closure.unknown.empty()) {
    std::vector<std::string> unknown;
    for (const std::string& name : closure.unknown) unknown.push_back(nameText(name));
    section.blocks.push_back(DocBlock::paragraph(
        translate("Not a name of this file, left out: {1}.",
                  {listText(unknown, unknown.size(), ",")})));
  }
  const std::string start = words.closureOf(closure.start);
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < closure.steps.size() && i < kListedItems; ++i) {
    // step.line is used both for the label and as an index into model.dependencies, so it must be
    // the position of the dependency in the model. step.added holds the names this dependency
    // contributed in that round.
    const ClosureStep& step = closure.steps[i];
    steps.push_back(translate("Round {1}: {2} {3} adds {4}.",
                              {std::to_string(step.round), dependencyLabel(step.line),
                               dependencyText(model, model.dependencies[step.line]),
                               words.list(step.added)}));
  }
  if (steps.empty()) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate("No dependency adds a name."))));
  } else {
    section.blocks.push_back(DocBlock::list(cut(std::move(steps), closure.steps.size())));
  }
  // The rounds found so far are facts and stay in the section, but the names reached may not be
  // the full closure, so the return comes before any "So ..." sentence.
  if (!closure.decided) {
    section.blocks.push_back(DocBlock::paragraph(std::string(translate(kNotDecided))));
    return section;
  }
  // Built by hand so that an empty closure gives "{}" and not "{(none)}". For A with A -> B the
  // full sentence reads "Nothing more changes: {A}⁺ = {A,B}." with the words on the superkey added
  // before the full stop when they apply.
  std::string result = start + " = {" +
                       (closure.closure.empty() ? std::string() : words.list(closure.closure)) +
                       "}";
  section.blocks.push_back(DocBlock::paragraph(
      closure.steps.empty() ? translate("So {1}.", {result + superkeyWords(words, closure)})
                            : translate("Nothing more changes: {1}.",
                                        {result + superkeyWords(words, closure)})));
  return section;
}

// With multivalued dependencies whose functional consequences were not all found within the
// bound: each check asked for, undecided.
std::vector<DocSection> undecidedSections(const DesignReport& report) {
  // Every check rests on the functional dependencies, so if these were not all found, a result
  // computed from them could be wrong. The optionals in the report are used here only as signs
  // that a check was asked for; their contents are not read.
  const std::string why(translate(
      "Not decided within the work bound (--max-work raises it): the functional dependencies "
      "that the multivalued ones imply together with the others were not all found."));
  std::vector<DocSection> sections;
  // The order of this list is the order of the sections, kept the same as in designSections so
  // that a document has the same outline whether or not the checks were decided.
  for (auto [asked, heading] :
       {std::pair{report.preservation.has_value(), translate("Dependency preservation")},
        std::pair{report.keys.has_value(), translate("Keys of the relation")},
        std::pair{report.forms.has_value(), translate("Normal forms")},
        std::pair{report.cover.has_value(), translate("Minimal cover")},
        std::pair{report.repair.has_value(), translate("Repair")}}) {
    if (asked) sections.push_back(DocSection{std::string(heading), {DocBlock::paragraph(why)}});
  }
  return sections;
}

}  // namespace

// Gives a one-line answer for the first schema, such as "Keys: {A,B} · normal form: 2NF". The
// result is empty when the functional dependencies were not all found, when the forms were not
// computed, or when there is no schema. The last test also guards front() and schemas[0].
std::string relationAnswer(const InputModel& model, const DesignReport& report) {
  if (!report.functionalDecided || !report.forms || report.forms->empty()) return {};
  NameOrder order(model);
  Words words(model, order);
  const SchemaForm& form = report.forms->front();
  std::string keys = "?";
  // With an undecided form the keys stay "?" and formName gives "not decided", so the line keeps
  // its shape and partial keys are not presented as the answer.
  if (form.decided) {
    std::vector<std::string> listed;
    for (const AttributeSet& key : form.keys) {
      listed.push_back("{" + words.like(key, model.schemas[0].names) + "}");
    }
    keys = listText(listed, listed.size(), ", ");
  }
  return translate("Keys: {1} \u00B7 normal form: {2}", {keys, formName(form)});
}

// Turns the report into sections in a fixed order: closure, preservation, keys, forms, cover,
// repair, design. A part that is absent from the report adds no section, unless it is marked as
// having run out of memory, in which case a short section takes its place.
std::vector<DocSection> designSections(const InputModel& model, const DesignReport& report) {
  NameOrder order(model);
  Words words(model, order);
  std::vector<DocSection> sections;
  // The closure and the design are still told in full here, because each carries its own decided
  // flag. The closure is inserted in front, and the design goes last, to match the order used
  // below.
  if (!report.functionalDecided) {
    sections = undecidedSections(report);
    if (report.closure) sections.insert(sections.begin(), closureSection(words, *report.closure));
    if (report.normalization) {
      sections.push_back(normalizationSection(words, *report.normalization));
    }
    return sections;
  }
  if (report.closure) sections.push_back(closureSection(words, *report.closure));
  // outOfMemory is a set of bits, one per check. Each test stands right after the section of the
  // same check, so the note appears where the reader expects that result.
  auto memory = [&](DesignCheck check) { return (report.outOfMemory & check) != 0; };
  if (report.preservation) {
    sections.push_back(preservationSection(words, *report.preservation, report.multivalued));
  }
  if (memory(kCheckPreservation)) sections.push_back(outOfMemorySection(std::string(translate("Dependency preservation"))));
  if (report.keys) sections.push_back(keysSection(words, *report.keys));
  if (memory(kCheckKeys)) sections.push_back(outOfMemorySection(std::string(translate("Keys of the relation"))));
  if (report.forms) {
    // The cover is passed on so that dependencies holding on a schema can be written as in the
    // minimal cover; null stands for a report without one.
    sections.push_back(formsSection(words, *report.forms, report.multivalued,
                                    report.cover ? &*report.cover : nullptr));
  }
  if (memory(kCheckForms)) sections.push_back(outOfMemorySection(std::string(translate("Normal forms"))));
  if (report.cover) sections.push_back(coverSection(words, *report.cover));
  if (memory(kCheckCover)) sections.push_back(outOfMemorySection(std::string(translate("Minimal cover"))));
  if (report.repair) sections.push_back(repairSection(words, report));
  if (memory(kCheckRepair)) sections.push_back(outOfMemorySection(std::string(translate("Repair"))));
  if (report.normalization) {
    sections.push_back(normalizationSection(words, *report.normalization));
  }
  return sections;
}

}  // namespace lossless
