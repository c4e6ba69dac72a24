// Times each design check on one input file: reading, the chase, then analyzeDesign per check,
// then each designed decomposition (3NF, BCNF) with no check beside it.
// Usage: design_checks FILE [MAX_WORK]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "chase/chase.hpp"
#include "design/design_report.hpp"
#include "platform/text_file.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Fractional seconds since start. Callers pass it as a printf argument, so the reading is taken
// before the row is formatted and printed. The clock is steady, so adjusting the system time
// cannot distort a result.
double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: design_checks FILE [MAX_WORK]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "design_checks: cannot open %s\n", argv[1]);
    return 1;
  }
  // The whole file is in memory before the first clock starts, so disk time stays out of the
  // "read" row.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Without MAX_WORK the bound passed on is 0; text that does not start with a number also parses
  // as 0.
  const std::uint64_t maxWork = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 0;

  auto start = Clock::now();
  lossless::InputModel model = lossless::readInput(lossless::decodeText(bytes));
  std::printf("read     %8.3f s  (%zu names, %u schemas, %zu dependency lines)\n", since(start),
              model.names.size(), model.rowCount, model.dependencies.size());
  start = Clock::now();
  // The verdict is computed once here and handed to each analyzeDesign call below, so the rows of
  // the checks do not include this chase.
  const bool verdict = lossless::chase(model);
  std::printf("chase    %8.3f s  (%s)\n", since(start), verdict ? "lossless" : "lossy");

  // Five masks with one check each, then all of them in one call, so the last row can be held
  // against the sum of the others.
  const struct {
    const char* name;
    unsigned checks;
  } kChecks[] = {{"cover", lossless::kCheckCover},   {"keys", lossless::kCheckKeys},
                 {"forms", lossless::kCheckForms},   {"preserve", lossless::kCheckPreservation},
                 {"repair", lossless::kCheckRepair}, {"all", lossless::kAllChecks}};
  for (const auto& check : kChecks) {
    start = Clock::now();
    lossless::DesignReport report =
        lossless::analyzeDesign(model, verdict, {check.checks, maxWork});
    std::printf("%-8s %8.3f s", check.name, since(start));
    // A report section is optional and is tested before it is read, so a row shows just the
    // sections its report holds.
    if (report.cover) {
      std::printf("  cover %zu%s", report.cover->dependencies.size(),
                  report.cover->decided ? "" : " (not decided)");
    }
    if (report.keys) {
      // When the key search was cut short, the count is a lower bound and is printed as such.
      std::printf("  keys %s%zu", report.keys->complete ? "" : "at least ", report.keys->count);
    }
    if (report.forms) {
      // The bools add as 0 or 1. An undecided form never counts as BCNF: one decided BCNF, one
      // decided lower form and one undecided print "1 BCNF, 1 not decided".
      std::size_t undecided = 0, bcnf = 0;
      for (const auto& form : *report.forms) {
        undecided += !form.decided;
        bcnf += form.decided && form.form == lossless::NormalForm::BoyceCodd;
      }
      std::printf("  forms: %zu BCNF, %zu not decided", bcnf, undecided);
    }
    if (report.preservation) {
      const auto& p = *report.preservation;
      // An empty optional means undecided, so it must be tested before the value is dereferenced.
      std::printf("  preserving %s, %zu lost",
                  !p.preserving   ? "not decided"
                  : *p.preserving ? "yes"
                                  : "no",
                  p.lost.size());
    }
    if (report.repair) {
      std::printf("  repaired %s", !report.repair->repairedLossless   ? "not decided"
                                   : *report.repair->repairedLossless ? "lossless"
                                                                      : "lossy");
    }
    std::printf("\n");
  }
  for (auto [name, target] : {std::pair{"3nf", lossless::NormalizationTarget::Third},
                              std::pair{"bcnf", lossless::NormalizationTarget::BoyceCodd}}) {
    start = Clock::now();
    // Mask 0 asks for no checks. The target is what makes the report carry a normalization, which
    // the next line dereferences without a test.
    lossless::DesignReport report =
        lossless::analyzeDesign(model, verdict, {0, maxWork}, {target, std::nullopt});
    const lossless::NormalizationResult& design = *report.normalization;
    std::printf("%-8s %8.3f s", name, since(start));
    // Even a decided design can have a verdict that is undecided, hence the three-way output for
    // both.
    if (design.decided) {
      std::printf("  %zu schemas, lossless %s, preserving %s", design.schemas.size(),
                  !design.verdicts.lossless   ? "not decided"
                  : *design.verdicts.lossless ? "yes"
                                              : "no",
                  !design.verdicts.preserving   ? "not decided"
                  : *design.verdicts.preserving ? "yes"
                                                : "no");
    } else {
      std::printf("  not decided within the bound");
    }
    std::printf("\n");
  }
  return 0;
}
