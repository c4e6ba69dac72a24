// The design checks of a decomposition, run together within one budget.
#include "design/design_report.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "design/implied_dependencies.hpp"

namespace lossless {

namespace {

// Sets that grow with schemas times names are allocated only when they fit in the share of the
// checks that keep them, or in this much: a small problem under a tiny budget is then not
// decided within the bound, not out of memory.
constexpr std::uint64_t kAlwaysFits = std::uint64_t{64} << 20;

bool fits(std::uint64_t bytes, std::uint64_t share) {
  return bytes <= std::max(share, kAlwaysFits);
}

// Runs one check; false when it ran out of memory (what it allocated is freed by then).
template <typename Check>
bool withinMemory(Check check) {
  try {
    check();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {  // a container asked for more than it can hold
    return false;
  }
}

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

// A schema in BCNF is in 4NF, or has a multivalued witness. The bound is shared like the
// forms' own: what is left, evenly by the schemas still to test.
void addFourthNormalForm(const DesignProblem& problem, std::uint64_t bound,
                         std::vector<SchemaForm>& forms) {
  DependencyBasis basis(problem);
  WorkMeter total{0, bound};
  std::size_t left = static_cast<std::size_t>(std::count_if(
      forms.begin(), forms.end(),
      [](const SchemaForm& form) { return form.decided && form.form == NormalForm::BoyceCodd; }));
  for (SchemaForm& form : forms) {
    if (!form.decided || form.form != NormalForm::BoyceCodd) continue;
    WorkMeter work{0, total.left() / left--};
    FourthNormalForm fourth = fourthNormalForm(form.names, basis, work);
    if (!fourth.decided) {
      SchemaForm undecidedForm;  // the 4NF test hit its bound: nothing is known
      undecidedForm.names = form.names;
      form = std::move(undecidedForm);
    } else if (fourth.fourth) {
      form.form = NormalForm::Fourth;
    } else {
      Violation violation;
      violation.lhs = std::move(fourth.lhs);
      violation.reason = ViolationReason::MultivaluedNotSuperkey;
      violation.multivaluedRhs = std::move(fourth.rhs);
      form.violations = {violation};
      form.violationCount = 1;
      form.violation = std::move(violation);
    }
    total.used += work.used;
  }
}

}  // namespace

std::uint64_t checkShare(DesignCheck check, std::uint64_t maxWork) {
  const std::uint64_t twentieth = (maxWork == 0 ? kDefaultMaxWork : maxWork) / 20;
  switch (check) {
    case kCheckCover:
      return 7 * twentieth;
    case kCheckPreservation:
      return 5 * twentieth;
    case kCheckForms:
      return 4 * twentieth;
    case kCheckKeys:
    case kCheckRepair:
      return 2 * twentieth;
    default:
      return 0;
  }
}

namespace {

// analyzeDesign's work; the report's verdict is set by the caller.
DesignReport checkDesign(const InputModel& model, const std::function<bool()>& lossless,
                         const DesignOptions& options, const DesignRequests& requests) {
  auto share = [&](DesignCheck check) { return checkShare(check, options.maxWork); };
  // A closure or a design, asked for by name, has a budget of its own, the size of the whole.
  const std::uint64_t requestBound = options.maxWork == 0 ? kDefaultMaxWork : options.maxWork;
  const unsigned checks = options.checks;
  DesignReport report;
  const unsigned needed =
      kCheckPreservation | kCheckKeys | kCheckForms | kCheckCover | kCheckRepair;
  if (requests.closureOf) {
    withinMemory([&] { report.closure = closureSteps(model, *requests.closureOf, requestBound); });
  }
  const bool design = requests.normalize != NormalizationTarget::None;
  if ((checks & needed) == 0 && !design) return report;
  // A design asked for but not made (out of memory) is there, not decided.
  auto designNotMade = [&] {
    if (!design) return;
    report.normalization = NormalizationResult{};
    report.normalization->target = requests.normalize;
  };

  unsigned failed = 0;  // the checks that ran out of memory, also those not asked for
  // Each schema is a set over every name. When those sets alone would not fit in the budget,
  // no check can keep within it: each is not decided (memory), and none is allocated.
  const std::uint64_t schemaBytes = model.schemas.size() * setBytes(model.names.size());
  if (!fits(schemaBytes, share(kCheckCover) + share(kCheckKeys) + share(kCheckForms) +
                             share(kCheckPreservation) + share(kCheckRepair))) {
    report.outOfMemory = checks & needed;
    designNotMade();
    return report;
  }
  DesignProblem problem;
  if (!withinMemory([&] { problem = designProblem(model); })) {
    report.outOfMemory = checks & needed;
    designNotMade();
    return report;
  }
  // With multivalued dependencies, the functional ones they imply with F, within the cover's
  // share: every check works on them.
  report.multivalued = !problem.multivalued.empty();
  if (report.multivalued) {
    std::optional<ImpliedDependencies> implied;
    if (!withinMemory([&] { implied = impliedDependencies(problem, share(kCheckCover)); }) ||
        !implied->decided) {
      designNotMade();
      return undecided(problem, checks, std::move(report));
    }
    // F as read stays first, its lines' sizes with it: what follows is implied.
    problem.dependencies = std::move(implied->dependencies);
  }
  // Every later check works on the cover, equivalent to F and much smaller; when the cover
  // was not finished it is still an equivalent set, and without one F itself serves.
  // The cover's steps start from F as read; with multivalued dependencies, the ones they imply
  // are added first.
  const std::size_t steps = requests.coverSteps;
  std::optional<MinimalCover> cover;
  if (!withinMemory([&] { cover = minimalCover(problem, share(kCheckCover), steps); })) {
    cover.reset();
    failed |= kCheckCover;
  }
  const DependencySet& equivalent = cover ? cover->dependencies : problem.dependencies;
  // Each check closes sets with an oracle of its own: remembered closures shared between
  // checks would make what one check decides depend on which checks ran before it.
  auto run = [&](DesignCheck check, auto&& body) {
    if (!withinMemory([&] {
          ClosureOracle oracle(problem.nameCount, equivalent);
          body(oracle);
        })) {
      failed |= check;
    }
  };
  std::optional<KeysResult> keys;
  std::optional<PreservationResult> preservation;
  if (checks & (kCheckKeys | kCheckRepair)) {
    run(kCheckKeys,
        [&](ClosureOracle& oracle) { keys = candidateKeys(problem, oracle, share(kCheckKeys)); });
    if (failed & kCheckKeys) keys.reset();
  }
  if (checks & (kCheckPreservation | kCheckRepair)) {
    run(kCheckPreservation, [&](ClosureOracle& oracle) {
      preservation = dependencyPreservation(problem, oracle, share(kCheckPreservation));
    });
    if (failed & kCheckPreservation) preservation.reset();
  }
  // The forms keep a set of names per schema, and the repair a model and a problem with a
  // schema more per repair: when that alone does not fit in the check's share, it is not
  // decided (memory) rather than allocated.
  if ((checks & kCheckForms) && !fits(schemaBytes, share(kCheckForms))) failed |= kCheckForms;
  if ((checks & kCheckRepair) && preservation &&
      !fits(2 * (schemaBytes +
                 (1 + preservation->lostFromCover.size()) * setBytes(problem.nameCount)),
            share(kCheckRepair))) {
    failed |= kCheckRepair;
  }
  if ((checks & kCheckForms) && !(failed & kCheckForms)) {
    run(kCheckForms, [&](ClosureOracle& oracle) {
      report.forms = normalForms(problem, oracle, share(kCheckForms));
      if (report.multivalued) addFourthNormalForm(problem, share(kCheckForms), *report.forms);
    });
    if (failed & kCheckForms) report.forms.reset();
    // A schema holding every name has F+ itself: its cover shown is the minimal cover, so
    // that a page does not show two covers of one F, also when its form was decided from the
    // cover without a projection of its own.
    if (report.forms && cover && cover->decided && problem.nameCount == problem.attributeCount) {
      for (SchemaForm& form : *report.forms) {
        if (form.decided && form.names == problem.relation) {
          form.cover = cover->dependencies;
        }
      }
    }
  }
  if ((checks & kCheckRepair) && !(failed & kCheckRepair)) {
    if (keys && preservation) {
      run(kCheckRepair, [&](ClosureOracle& oracle) {
        report.repair = repairDesign(model, problem, oracle, lossless(), *keys, *preservation,
                                     share(kCheckRepair));
        report.repair->preservationDecided = preservation->preserving.has_value();
      });
      if (failed & kCheckRepair) report.repair.reset();
    } else {
      failed |= kCheckRepair;  // what it would repair was not found
    }
  }
  if (design) {
    // Without a cover (out of memory) or when the design itself runs out, it is not decided.
    const bool made = cover && withinMemory([&] {
                        ClosureOracle oracle(problem.nameCount, cover->dependencies);
                        report.normalization =
                            normalize(model, problem, *cover, oracle, keys ? &*keys : nullptr,
                                      requests.normalize, requestBound);
                      });
    if (!made) designNotMade();
  }
  if (checks & kCheckKeys) report.keys = std::move(keys);
  if (checks & kCheckPreservation) report.preservation = std::move(preservation);
  if (checks & kCheckCover) report.cover = std::move(cover);
  report.outOfMemory = failed & checks;
  return report;
}

}  // namespace

DesignReport analyzeDesign(const InputModel& model, bool lossless, const DesignOptions& options,
                           const DesignRequests& requests) {
  return analyzeDesign(model, [lossless] { return lossless; }, options, requests);
}

DesignReport analyzeDesign(const InputModel& model, const std::function<bool()>& lossless,
                           const DesignOptions& options, const DesignRequests& requests) {
  DesignReport report = checkDesign(model, lossless, options, requests);
  report.lossless = lossless();
  return report;
}

}  // namespace lossless
