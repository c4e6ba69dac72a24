// The closure of a set of names told step by step.
#include "design/closure_steps.hpp"

#include <algorithm>

#include "input/tokenizer.hpp"

namespace lossless {

namespace {

// The steps and the closure of result.start, a list of distinct names.
void closeOver(const InputModel& model, ClosureSteps& result, std::uint64_t maxWork) {
  WorkMeter work{0, maxWork};
  const std::size_t n = model.names.size();
  AttributeSet in(n);
  for (NameId id : result.start) in.insert(id);
  result.closure = result.start;
  // Per line, its distinct left-hand names not yet in the closure; per name, the lines it
  // stands on the left of.
  const std::size_t lines = model.dependencies.size();
  std::vector<std::uint32_t> missing(lines, 0);
  std::vector<std::uint32_t> userStart(n + 1, 0);
  std::vector<NameId> lhs;
  auto distinctLhs = [&](std::size_t d) {
    lhs.assign(model.dependencies[d].lhs.begin(), model.dependencies[d].lhs.end());
    std::sort(lhs.begin(), lhs.end());
    lhs.erase(std::unique(lhs.begin(), lhs.end()), lhs.end());
    work.used += 1 + lhs.size();
  };
  std::vector<std::uint32_t> ready;  // lines whose left side the closure holds
  for (std::size_t d = 0; d < lines; ++d) {
    distinctLhs(d);
    for (NameId id : lhs) {
      if (!in.contains(id)) {
        ++missing[d];
        ++userStart[id + 1];
      }
    }
    if (missing[d] == 0) ready.push_back(static_cast<std::uint32_t>(d));
  }
  for (std::size_t i = 0; i < n; ++i) userStart[i + 1] += userStart[i];
  std::vector<std::uint32_t> users(userStart[n]);
  std::vector<std::uint32_t> fill(userStart.begin(), userStart.end() - 1);
  for (std::size_t d = 0; d < lines; ++d) {
    distinctLhs(d);
    for (NameId id : lhs) {
      if (!in.contains(id)) users[fill[id]++] = static_cast<std::uint32_t>(d);
    }
  }
  for (std::size_t round = 1; !ready.empty(); ++round) {
    if (work.exhausted()) return;
    std::sort(ready.begin(), ready.end());
    std::vector<std::uint32_t> next;
    for (std::uint32_t d : ready) {
      ClosureStep step{d, round, {}};
      for (NameId a : model.dependencies[d].rhs) {
        ++work.used;
        if (in.contains(a)) continue;
        in.insert(a);
        step.added.push_back(a);
        result.closure.push_back(a);
        for (std::uint32_t i = userStart[a]; i < userStart[a + 1]; ++i) {
          ++work.used;
          if (--missing[users[i]] == 0) next.push_back(users[i]);
        }
      }
      if (!step.added.empty()) result.steps.push_back(std::move(step));
    }
    ready = std::move(next);
  }
  result.decided = !work.exhausted();
}

// True when the names hold every attribute of the model.
bool holdsEveryAttribute(const InputModel& model, const std::vector<NameId>& names) {
  std::vector<bool> held(model.columnCount, false);
  std::size_t count = 0;
  for (NameId id : names) {
    if (id < model.columnCount && !held[id]) {
      held[id] = true;
      ++count;
    }
  }
  return model.columnCount > 0 && count == model.columnCount;
}

}  // namespace

ClosureSteps closureSteps(const InputModel& model, std::string_view list, std::uint64_t maxWork) {
  ClosureSteps result;
  AttributeSet in(model.names.size());
  while (!list.empty()) {
    std::string_view name = nextToken(list);
    result.asked.emplace_back(name);
    NameId id = model.names.find(name);
    if (id == kNotFound) {
      result.unknown.emplace_back(name);
    } else if (!in.contains(id)) {
      in.insert(id);
      result.start.push_back(id);
    }
  }
  closeOver(model, result, maxWork);
  if (!result.decided) return result;
  result.superkey = holdsEveryAttribute(model, result.closure);
  if (!*result.superkey) {
    result.key = false;
    return result;
  }
  // A superkey is a key when no part without one of its names is a superkey too.
  if (result.start.size() > kKeyTrialNames) return result;
  for (std::size_t skip = 0; skip < result.start.size(); ++skip) {
    ClosureSteps part;
    part.start = result.start;
    part.start.erase(part.start.begin() + static_cast<std::ptrdiff_t>(skip));
    closeOver(model, part, maxWork);
    if (!part.decided) return result;
    if (holdsEveryAttribute(model, part.closure)) {
      result.key = false;
      return result;
    }
  }
  result.key = true;
  return result;
}

}  // namespace lossless
