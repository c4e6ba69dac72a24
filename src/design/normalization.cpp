// Designing a decomposition of R in the normal form asked for, and the design decided again.
#include "design/normalization.hpp"

namespace lossless {

namespace {

// A minimal cover of the dependencies that hold on R; not decided when the bound was hit.
MinimalCover coverOnRelation(const DesignProblem& problem, const MinimalCover& cover,
                             WorkMeter& work, std::uint64_t maxWork, bool& eliminated) {
  eliminated = problem.nameCount > problem.attributeCount;
  if (!eliminated) return cover;
  MinimalCover result;
  std::optional<DependencySet> within = dependenciesWithin(problem, cover.dependencies, work);
  if (!within) return result;
  DesignProblem onRelation = withSchemas(problem, {}, &*within);
  result = minimalCover(onRelation, maxWork);
  result.origins.clear();  // places in the eliminated set, not in F
  return result;
}

}  // namespace

NormalizationResult normalize(const InputModel& model, const DesignProblem& problem,
                              const MinimalCover& cover, ClosureOracle& oracle,
                              const KeysResult* keys, NormalizationTarget target,
                              std::uint64_t maxWork) {
  NormalizationResult result;
  result.target = target;
  WorkMeter work{0, maxWork};
  if (!cover.decided) return result;
  result.cover = coverOnRelation(problem, cover, work, maxWork, result.eliminated);
  if (!result.cover.decided) return result;
  if (problem.relation.empty()) {
    // No schema: the chase calls that lossy; nothing holds on an empty R to lose.
    result.decided = true;
    result.verdicts.lossless = false;
    result.verdicts.preserving = true;
    return result;
  }
  const DependencySet& g = result.cover.dependencies;
  if (target == NormalizationTarget::Third) {
    std::optional<KeysResult> found;
    if (!keys) found = candidateKeys(problem, oracle, maxWork);
    result.synthesis = synthesizeThirdNormalForm(problem, g, oracle, keys ? *keys : *found, work);
    result.decided = result.synthesis->decided;
    if (result.decided) result.schemas = result.synthesis->schemas;
  } else if (target == NormalizationTarget::BoyceCodd) {
    result.bcnf = decomposeBoyceCodd(problem, g, oracle, work);
    result.decided = result.bcnf->decided;
    if (result.decided) result.schemas = result.bcnf->schemas;
  } else if (target == NormalizationTarget::Fourth) {
    // Split on 4NF witnesses, found with the multivalued dependencies; without any, this is a
    // BCNF decomposition.
    result.fourth = fourthNormalFormDecomposition(problem, maxWork);
    result.decided = result.fourth->decided;
    if (result.decided) result.schemas = result.fourth->schemas;
  }
  if (!result.decided) return result;
  DesignVerdicts& verdicts = result.verdicts;
  WorkMeter chaseWork{0, maxWork};
  std::optional<std::size_t> keySchema;
  if (result.synthesis) keySchema = result.synthesis->keySchema;
  verdicts.lossless =
      losslessDecomposition(model, problem, result.schemas, oracle, chaseWork, keySchema);
  PreservationResult preservation = decompositionPreservation(problem, result.schemas, g, maxWork);
  verdicts.preserving = preservation.preserving;
  if (preservation.preserving) verdicts.lost = std::move(preservation.lostFromCover);
  verdicts.forms = decompositionForms(problem, result.schemas, oracle, maxWork);
  if (result.fourth && !problem.multivalued.empty()) {
    // Each schema of the 4NF decomposition is in 4NF, which only the functional forms cannot say.
    for (SchemaForm& form : verdicts.forms) {
      if (form.decided && form.form == NormalForm::BoyceCodd) form.form = NormalForm::Fourth;
    }
  }
  return result;
}

}  // namespace lossless
