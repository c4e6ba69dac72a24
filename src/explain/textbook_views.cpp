// What a textbook shows beside the chase's verdict.
#include "explain/textbook_views.hpp"

#include <algorithm>
#include <map>

#include "design/closure.hpp"
#include "design/dependency_basis.hpp"
#include "explain/wording.hpp"
#include "i18n/translate.hpp"

namespace lossless {

namespace {

// Works out what can be set beside the chase's verdict: the projections of an instance on the
// schemas, and the closure or dependency basis test for a decomposition into two schemas.
// twoSchemaTest splits the names by schema, then fills either the closure fields or the basis
// fields, depending on whether the problem has multivalued dependencies. twoSchemaSentences puts
// that result into words and branches on the same multivalued flag, so the two must change
// together. Nothing is kept between calls; the results hold name ids that mean something only with
// the same model.
std::vector<bool> membership(const InputModel& model, NameList names) {
  std::vector<bool> in(model.names.size(), false);
  for (NameId name : names) in[name] = true;
  return in;
}

// The names for which keep says yes, in column order.
template <typename Keep>
std::vector<NameId> namesWhere(std::size_t count, Keep keep) {
  // Walking the ids upward gives column order, whatever order the schema lines list the names in.
  std::vector<NameId> names;
  for (NameId name = 0; name < count; ++name) {
    if (keep(name)) names.push_back(name);
  }
  return names;
}

// "{A,B}", or "∅".
std::string setText(const InputModel& model, const std::vector<NameId>& names) {
  if (names.empty()) return "\u2205";
  // nameListText does not shorten, so the cut is made here: 70 names give the first 64, then ",...
  // (70 in all)" inside the braces.
  std::span<const NameId> listed(names.data(), std::min(names.size(), kListedItems));
  std::string text = "{";
  text.append(nameListText(model, listed));
  if (names.size() > listed.size()) {
    text.append(",... (").append(std::to_string(names.size())).append(" in all)");
  }
  text.push_back('}');
  return text;
}

}  // namespace

// Builds one projection per schema, in schema order. In each, rows and sourceRows grow together,
// so sourceRows[i] is the instance row that rows[i] came from.
std::vector<Projection> schemaProjections(const InputModel& model, const Tableau& instance) {
  std::vector<Projection> projections;
  for (const Schema& schema : model.schemas) {
    Projection projection;
    // A name repeated on a schema line gives one column: A,B,A projects on A,B. The flags start
    // afresh for each schema, since schemas may share names.
    std::vector<bool> seen(model.names.size(), false);
    for (NameId name : schema.names) {
      if (!seen[name]) projection.columns.push_back(name);
      seen[name] = true;
    }
    // Rows keyed by their symbols in text form, which tells symbols apart.
    std::map<std::vector<std::string>, bool> kept;
    for (std::size_t row = 0; row < instance.size(); ++row) {
      std::vector<TableauCell> cells;
      std::vector<std::string> key;
      for (NameId column : projection.columns) {
        cells.push_back(instance[row][column]);
        // The key leans on symbolText writing different symbols differently; if two symbols shared
        // a text, distinct rows would be merged here.
        key.push_back(symbolText(cells.back()));
      }
      // Only the first of several equal rows is kept. If rows 0 and 2 both read a1 b12 in these
      // columns, the projection holds that row once, with source row 0.
      if (kept.emplace(std::move(key), true).second) {
        projection.rows.push_back(std::move(cells));
        projection.sourceRows.push_back(row);
      }
    }
    projections.push_back(std::move(projection));
  }
  return projections;
}

// Columns count from 1 here, as symbols are written: columnCount 3 gives a1 a2 a3. The trailing 0
// has no meaning for a distinguished symbol, whose text uses the first number alone.
std::vector<TableauCell> joinedTuple(std::uint32_t columnCount) {
  std::vector<TableauCell> tuple;
  for (std::uint32_t column = 1; column <= columnCount; ++column)
    tuple.push_back({true, column, 0});
  return tuple;
}

std::string projectionsCaption() {
  return std::string(translate(
      "Its projections on the schemas, each row labelled with the instance row it comes from. "
      "Row Ri keeps the distinguished symbols of schema Ri, so the projection on Ri holds that "
      "schema's part of the tuple of distinguished symbols:"));
}

std::string joinedTupleCaption() {
  return std::string(translate(
      "The join of the projections holds the tuple of distinguished symbols, which the "
      "instance does not hold:"));
}

std::optional<TwoSchemaTest> twoSchemaTest(const InputModel& model) {
  // The lines below index schemas 0 and 1 directly, so this check must come first.
  if (model.schemas.size() != 2) return std::nullopt;
  std::vector<bool> first = membership(model, model.schemas[0].names);
  std::vector<bool> second = membership(model, model.schemas[1].names);
  TwoSchemaTest test;
  // The count covers names that occur only in dependencies too. They are in neither schema, so
  // they land in none of the three lists, yet the closure or the basis can still reach them.
  std::size_t count = model.names.size();
  test.common = namesWhere(count, [&](NameId n) { return first[n] && second[n]; });
  test.firstOnly = namesWhere(count, [&](NameId n) { return first[n] && !second[n]; });
  test.secondOnly = namesWhere(count, [&](NameId n) { return second[n] && !first[n]; });
  // Both tests start from R1 ∩ R2. An empty intersection is a valid start: the closure then gains
  // only what follows from dependencies with an empty left side.
  AttributeSet start(count);
  for (NameId name : test.common) start.insert(name);
  DesignProblem problem = designProblem(model);
  WorkMeter unbounded;  // linear in the dependencies: no bound needed
  if (!problem.multivalued.empty()) {
    // Polynomial: at most one cut per name, each a pass over the dependencies.
    test.multivalued = true;
    // With common {A} and A ->> B over A,B,C, the blocks are {B} and {C}: none meets both
    // differences, so the result is lossless. Were {B,C} one block, it would become mixedBlock.
    for (const AttributeSet& block : DependencyBasis(problem).basis(start, unbounded)) {
      test.basis.push_back(block.ids());
      bool meetsFirst = std::any_of(test.firstOnly.begin(), test.firstOnly.end(),
                                    [&](NameId n) { return block.contains(n); });
      bool meetsSecond = std::any_of(test.secondOnly.begin(), test.secondOnly.end(),
                                     [&](NameId n) { return block.contains(n); });
      // Keeps the first mixed block, as one is enough to refute the test. An empty mixedBlock
      // means none was found, which is what lossless() reads.
      if (meetsFirst && meetsSecond && test.mixedBlock.empty()) test.mixedBlock = block.ids();
    }
    // The closure and the two holds flags stay at their defaults on this path; lossless() does not
    // look at them when multivalued is set.
    return test;
  }
  AttributeSet closure = ClosureEngine(count, problem.dependencies).closure(start, unbounded);
  test.closure = closure.ids();
  // An empty list counts as held. If R1 lies inside R2, then R1 − R2 is empty and the test
  // succeeds without any dependency, as it should: R2 alone already has all the columns.
  auto within = [&](const std::vector<NameId>& names) {
    return std::all_of(names.begin(), names.end(), [&](NameId n) { return closure.contains(n); });
  };
  test.holdsFirstOnly = within(test.firstOnly);
  test.holdsSecondOnly = within(test.secondOnly);
  return test;
}

// Returns two strings on either path: the general rule, then the rule worked out on this problem's
// sets with its conclusion.
std::vector<std::string> twoSchemaSentences(const InputModel& model, const TwoSchemaTest& test) {
  std::vector<std::string> sentences;
  std::string common = setText(model, test.common);
  std::string first = "R1 \u2212 R2 = " + setText(model, test.firstOnly);
  std::string second = "R2 \u2212 R1 = " + setText(model, test.secondOnly);
  if (test.multivalued) {
    sentences.emplace_back(translate(
        "With two schemas the textbook test gives the same answer: the decomposition is lossless "
        "exactly when R1 \u2229 R2 ->> R1 \u2212 R2 holds on R1 \u222A R2 (and then so does "
        "R1 \u2229 R2 ->> R2 \u2212 R1)."));
    // Each block is cut to kListedItems names by setText, and the number of blocks is cut again by
    // listText below. With no blocks, the word for "empty" stands in their place.
    std::vector<std::string> blocks;
    for (const std::vector<NameId>& block : test.basis) blocks.push_back(setText(model, block));
    std::string basis = translate(
        "R1 \u2229 R2 = {1}, and its dependency basis (the blocks of which the right side of "
        "every implied R1 \u2229 R2 ->> Y is made, beyond R1 \u2229 R2) is {2}. ",
        {common, blocks.empty() ? std::string(translate("empty"))
                                : listText(blocks, blocks.size(), " | ")});
    if (test.lossless()) {
      basis.append(translate("No block holds names of both {1} and {2}, so R1 \u2229 R2 ->> "
                             "R1 \u2212 R2 holds and the decomposition is lossless.",
                             {first, second}));
    } else {
      // mixedBlock is non-empty here, because on this path lossless() is false only when a mixed
      // block was found.
      basis.append(translate("The block {3} holds names of both {1} and {2}, so R1 \u2229 R2 "
                             "->> R1 \u2212 R2 does not hold and the decomposition is not "
                             "lossless.",
                             {first, second, setText(model, test.mixedBlock)}));
    }
    sentences.push_back(std::move(basis));
    return sentences;
  }
  sentences.emplace_back(translate(
      "With two schemas the textbook test gives the same answer: the decomposition is lossless "
      "exactly when R1 \u2229 R2 determines R1 \u2212 R2 or R2 \u2212 R1."));
  std::string closure =
      translate("R1 \u2229 R2 = {1}, and its closure under the dependencies is {1}\u207A = {2}. ",
                {common, setText(model, test.closure)});
  if (test.lossless()) {
    // One held difference suffices. When both are held, only R1 − R2 is named.
    closure.append(translate("It holds {1}, so the decomposition is lossless.",
                             {test.holdsFirstOnly ? first : second}));
  } else {
    closure.append(translate("It holds neither {1} nor {2}, so the decomposition is not lossless.",
                             {first, second}));
  }
  sentences.push_back(std::move(closure));
  return sentences;
}

}  // namespace lossless
