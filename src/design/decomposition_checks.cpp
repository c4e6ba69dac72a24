// A decomposition given as schemas, decided again.
#include "design/decomposition_checks.hpp"

#include <algorithm>

#include "chase/chase.hpp"
#include "chase/multivalued_chase.hpp"

namespace lossless {

DesignProblem withSchemas(const DesignProblem& problem, std::vector<AttributeSet> schemas,
                          const DependencySet* dependencies) {
  DesignProblem out;
  out.nameCount = problem.nameCount;
  out.attributeCount = problem.attributeCount;
  out.relation = problem.relation;
  out.schemas = std::move(schemas);
  if (dependencies) out.dependencies = *dependencies;
  return out;
}

InputModel modelWithSchemas(const InputModel& model, std::span<const AttributeSet> schemas,
                            const DependencySet& dependencies) {
  InputModel out;
  for (std::string_view name : model.names.all()) out.names.intern(name);
  std::size_t ids = 0;
  for (const AttributeSet& schema : schemas) ids += schema.count();
  for (std::size_t d = 0; d < dependencies.size(); ++d) ids += dependencies.lhs(d).size() + 1;
  for (const MultivaluedDependency& m : model.multivalued) ids += m.lhs.size() + m.rhs.size();
  out.nameStore.reserve(ids);  // never moves: the lists below point into it
  auto list = [&](auto&& fill) {
    std::size_t begin = out.nameStore.size();
    fill();
    return NameList(out.nameStore).subspan(begin);
  };
  for (const AttributeSet& schema : schemas) {
    out.schemas.push_back(
        {list([&] { schema.forEach([&](NameId id) { out.nameStore.push_back(id); }); })});
  }
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    NameList lhs = list([&] {
      out.nameStore.insert(out.nameStore.end(), dependencies.lhs(d).begin(),
                           dependencies.lhs(d).end());
    });
    NameList rhs = list([&] { out.nameStore.push_back(dependencies.rhs(d)); });
    out.dependencies.push_back({lhs, rhs});
  }
  for (const MultivaluedDependency& m : model.multivalued) {
    NameList lhs =
        list([&] { out.nameStore.insert(out.nameStore.end(), m.lhs.begin(), m.lhs.end()); });
    NameList rhs =
        list([&] { out.nameStore.insert(out.nameStore.end(), m.rhs.begin(), m.rhs.end()); });
    out.multivalued.push_back({lhs, rhs});
  }
  out.rowCount = static_cast<std::uint32_t>(out.schemas.size());
  out.columnCount = model.columnCount;
  return out;
}

std::optional<bool> losslessDecomposition(const InputModel& model, const DesignProblem& problem,
                                          std::span<const AttributeSet> schemas,
                                          ClosureOracle& oracle, WorkMeter& work,
                                          std::optional<std::size_t> keyHolder) {
  if (schemas.empty()) return false;
  // Only a schema whose closure holds R can have a row that fills up; when the schemas together
  // derive R from it, its row does (the final tableau satisfies F), and the tableau need not be
  // built. The schema given, or a few from the end, where a key schema is usually added.
  constexpr std::size_t kLooked = 16;
  DesignProblem decomposition =
      withSchemas(problem, std::vector<AttributeSet>(schemas.begin(), schemas.end()));
  auto fillsUp = [&](std::size_t i) {
    AttributeSet derived = schemasDerive(decomposition, oracle, schemas[i], work);
    return !work.exhausted() && problem.relation.isSubsetOf(derived);
  };
  if (keyHolder) {
    if (fillsUp(*keyHolder)) return true;
  } else {
    for (std::size_t looked = 0; looked < kLooked && looked < schemas.size(); ++looked) {
      std::size_t i = schemas.size() - 1 - looked;
      if (work.exhausted()) break;
      if (!problem.relation.isSubsetOf(oracle.closure(schemas[i], work, &problem.relation))) {
        continue;
      }
      if (fillsUp(i)) return true;
    }
  }
  const std::uint64_t names = problem.nameCount;
  const std::uint64_t limit = std::max<std::uint64_t>(kCheckedTableauCells, model.rowCount * names);
  if (schemas.size() * names > limit) return std::nullopt;
  InputModel decomposed = modelWithSchemas(model, schemas, oracle.engine().dependencies());
  // With multivalued dependencies the chase adds rows: bounded by the work left.
  if (!decomposed.multivalued.empty()) {
    return decideChase(decomposed, std::max<std::uint64_t>(work.left(), 1));
  }
  return chase(decomposed);
}

PreservationResult decompositionPreservation(const DesignProblem& problem,
                                             std::span<const AttributeSet> schemas,
                                             const DependencySet& cover, std::uint64_t maxWork) {
  DesignProblem decomposition =
      withSchemas(problem, std::vector<AttributeSet>(schemas.begin(), schemas.end()), &cover);
  ClosureOracle oracle(problem.nameCount, cover);
  return dependencyPreservation(decomposition, oracle, maxWork, false);
}

std::vector<SchemaForm> decompositionForms(const DesignProblem& problem,
                                           std::span<const AttributeSet> schemas,
                                           ClosureOracle& oracle, std::uint64_t maxWork) {
  return normalForms(
      withSchemas(problem, std::vector<AttributeSet>(schemas.begin(), schemas.end())), oracle,
      maxWork);
}

std::optional<std::size_t> schemaHoldingKey(const DesignProblem& problem,
                                            std::span<const AttributeSet> schemas,
                                            ClosureOracle& oracle, WorkMeter& work,
                                            const KeysResult* keys) {
  // All keys known: a schema holds one when it contains one, and one with fewer names than
  // the smallest key holds none.
  const bool allKeys = keys && keys->complete;
  const bool listed = allKeys && keys->count <= keys->keys.size();
  const std::size_t fewest = allKeys ? keys->smallest.count() : 0;
  for (std::size_t i = 0; i < schemas.size() && !work.exhausted(); ++i) {
    if (schemas[i].count() < fewest) continue;
    if (listed) {
      for (const AttributeSet& key : keys->keys) {
        if (key.isSubsetOf(schemas[i])) return i;
      }
      work.used += keys->keys.size();
      continue;
    }
    if (problem.relation.isSubsetOf(oracle.closure(schemas[i], work, &problem.relation))) return i;
  }
  return std::nullopt;
}

HeldSchemas heldSchemas(std::span<const AttributeSet> candidates, WorkMeter& work,
                        std::size_t first) {
  // Each name with the candidates that hold it, so that only schemas sharing a name are
  // compared.
  std::vector<std::pair<NameId, std::uint32_t>> holders;
  for (std::uint32_t i = 0; i < candidates.size(); ++i) {
    candidates[i].forEach([&](NameId id) { holders.push_back({id, i}); });
  }
  std::sort(holders.begin(), holders.end());
  using Holder = std::pair<NameId, std::uint32_t>;
  auto holding = [&](NameId id) {
    auto begin = std::lower_bound(holders.begin(), holders.end(), Holder{id, 0u});
    auto end = std::upper_bound(holders.begin(), holders.end(), Holder{id, UINT32_MAX});
    return std::span<const Holder>(holders.data() + (begin - holders.begin()),
                                   static_cast<std::size_t>(end - begin));
  };
  // j dominates i when candidate i lies within j, and is not an earlier copy of it.
  auto dominates = [&](std::size_t j, std::size_t i) {
    work.used += 1 + candidates[i].size() / 64;
    return j != i && candidates[i].isSubsetOf(candidates[j]) &&
           (j < i || candidates[i] != candidates[j]);
  };
  // A schema's supersets all hold its rarest name; an empty schema lies within any other.
  auto findHolder = [&](std::size_t i,
                        const std::vector<bool>* among) -> std::optional<std::size_t> {
    std::span<const Holder> pool;
    bool any = false;
    candidates[i].forEach([&](NameId id) {
      auto list = holding(id);
      if (!any || list.size() < pool.size()) pool = list;
      any = true;
    });
    if (!any) {
      for (std::size_t j = 0; j < candidates.size(); ++j) {
        if ((!among || (*among)[j]) && dominates(j, i)) return j;
      }
      return std::nullopt;
    }
    for (const auto& [id, j] : pool) {
      if ((!among || (*among)[j]) && dominates(j, i)) return j;
    }
    return std::nullopt;
  };
  HeldSchemas result;
  std::vector<bool> kept(candidates.size(), true);
  for (std::size_t i = first; i < candidates.size(); ++i) {
    kept[i] = !findHolder(i, nullptr);
    if (work.exhausted()) return result;
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (kept[i]) {
      result.kept.push_back(i);
    } else {
      // Domination is a strict order, so a kept schema lies above every dropped one.
      result.dropped.push_back({i, *findHolder(i, &kept)});
    }
  }
  return result;
}

}  // namespace lossless
