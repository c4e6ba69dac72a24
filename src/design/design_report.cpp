// The design checks of a decomposition, run together.
#include "design/design_report.hpp"

#include "design/implied_dependencies.hpp"

namespace lossless {

namespace {

// The checks asked for, each with a result that decides nothing.
DesignReport undecided(const DesignProblem& problem, unsigned checks, DesignReport report) {
  report.functionalDecided = false;
  if (checks & kCheckCover) report.cover = MinimalCover{};
  if (checks & kCheckKeys) report.keys = KeysResult{};
  if (checks & kCheckPreservation) report.preservation = PreservationResult{};
  if (checks & kCheckRepair) report.repair = RepairResult{};
  if (checks & kCheckForms) {
    report.forms.emplace();
    for (const AttributeSet& schema : problem.schemas) {
      SchemaForm form;
      form.names = schema;
      report.forms->push_back(std::move(form));
    }
  }
  return report;
}

// A schema in BCNF is in 4NF, or has a multivalued witness; each schema with its own bound.
void addFourthNormalForm(const DesignProblem& problem, std::uint64_t bound,
                         std::vector<SchemaForm>& forms) {
  DependencyBasis basis(problem);
  for (SchemaForm& form : forms) {
    if (!form.decided || form.form != NormalForm::BoyceCodd) continue;
    WorkMeter work{0, bound};
    FourthNormalForm fourth = fourthNormalForm(form.names, basis, work);
    if (!fourth.decided) {
      form = SchemaForm{form.names, false, {}, AttributeSet(), NormalForm::First, std::nullopt};
    } else if (fourth.fourth) {
      form.form = NormalForm::Fourth;
    } else {
      Violation violation;
      violation.lhs = std::move(fourth.lhs);
      violation.reason = ViolationReason::MultivaluedNotSuperkey;
      violation.multivaluedRhs = std::move(fourth.rhs);
      form.violation = std::move(violation);
    }
  }
}

}  // namespace

DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options) {
  const std::uint64_t bound = options.maxWork == 0 ? kDefaultMaxWork : options.maxWork;
  const unsigned checks = options.checks;
  DesignReport report;
  report.lossless = lossless;
  const unsigned needed =
      kCheckPreservation | kCheckKeys | kCheckForms | kCheckCover | kCheckRepair;
  if ((checks & needed) == 0) return report;

  DesignProblem problem = designProblem(model);
  report.multivalued = !problem.multivalued.empty();
  if (report.multivalued) {
    ImpliedDependencies implied = impliedDependencies(problem, bound);
    if (!implied.decided) return undecided(problem, checks, std::move(report));
    problem.dependencies = std::move(implied.dependencies);
  }
  // Every later check works on the cover, equivalent to F and much smaller; when the cover
  // was not finished it is still an equivalent set.
  MinimalCover cover = minimalCover(problem, bound);
  ClosureOracle oracle(problem.nameCount, cover.dependencies);
  std::optional<KeysResult> keys;
  std::optional<PreservationResult> preservation;
  if (checks & (kCheckKeys | kCheckRepair)) keys = candidateKeys(problem, oracle, bound);
  if (checks & (kCheckPreservation | kCheckRepair)) {
    preservation = dependencyPreservation(problem, oracle, bound);
  }
  if (checks & kCheckForms) {
    report.forms = normalForms(problem, oracle, bound);
    if (report.multivalued) addFourthNormalForm(problem, bound, *report.forms);
  }
  if (checks & kCheckRepair) {
    report.repair = repairDesign(model, problem, oracle, lossless, *keys, *preservation, bound);
  }
  if (checks & kCheckKeys) report.keys = std::move(keys);
  if (checks & kCheckPreservation) report.preservation = std::move(preservation);
  if (checks & kCheckCover) report.cover = std::move(cover);
  return report;
}

}  // namespace lossless
