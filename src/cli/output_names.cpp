// The run's output names, checked before anything is written.
#include "cli/output_names.hpp"

#include <map>

#include "i18n/translate.hpp"
#include "platform/system.hpp"

namespace lossless {

namespace {

std::string linkProblem(const std::string& target) {
  return translate("'{1}' is a symbolic link: no file is written through one", {target});
}

}  // namespace

FileLookup systemFileLookup() { return FileLookup{fileIdentity, isLink, nameKey}; }

std::string outputPath(const std::string& input, const std::string& dir,
                       std::string_view extension) {
  // Both kinds of slash end the folder part. Without a slash find_last_of gives npos, and npos + 1
  // wraps to 0, which keeps the whole name.
  std::string name = input == "-" ? "stdin" : input.substr(input.find_last_of("/\\") + 1);
  std::size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "r.tar.gz" becomes "r.tar"; a dot in first place is part of
  // the name, so ".env" stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string prefix = dir;
  if (prefix.empty() || (prefix.back() != '/' && prefix.back() != '\\')) prefix.push_back('/');
  return prefix + name + std::string(extension);
}

OutputPlan planOutputs(const std::vector<std::string>& inputs,
                       const std::vector<std::string>& alsoRead, const std::string& dir,
                       std::string_view extension, const FileLookup& lookup) {
  OutputPlan plan;
  // What the run reads, by name and by identity: each the first input of that file.
  std::map<std::string, std::size_t> readByName;
  std::map<std::string, std::size_t> readByIdentity;
  // The inputs come first, then the other files read, so one index serves both and read[reader]
  // below can name either kind.
  std::vector<std::string> read(inputs);
  read.insert(read.end(), alsoRead.begin(), alsoRead.end());
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Standard input has no path that a target could overwrite.
    if (read[i] == "-") continue;
    readByName.emplace(lookup.nameKey(read[i]), i);
    std::string identity = lookup.identity(read[i]);
    // An empty identity means there is no such file. Storing it would make all missing files look
    // like one.
    if (!identity.empty()) readByIdentity.emplace(identity, i);
  }
  std::map<std::string, std::size_t> byTarget;
  std::map<std::string, std::size_t> byTargetIdentity;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::string target = outputPath(inputs[i], dir, extension);
    // Pushed before any check, so that targets stays parallel to inputs even for a refused one and
    // plan.targets[same->second] below is valid.
    plan.targets.push_back(target);
    const std::string key = lookup.nameKey(target);
    // With "out" and ".html", the inputs a/x.txt and b/x.csv both lead to out/x.html. The second
    // emplace fails and earlier points to the first input, which the message names. Each check
    // that fails moves on to the next input, so an input adds at most one problem.
    auto [earlier, fresh] = byTarget.emplace(key, i);
    if (!fresh) {
      plan.problems.push_back(translate("'{1}' and '{2}' would both be explained in '{3}'",
                                        {inputs[earlier->second], inputs[i], target}));
      continue;
    }
    std::string identity = lookup.identity(target);
    // A target that does not exist yet has no identity, so two new files can only be told to clash
    // by name.
    if (!identity.empty()) {
      // Another spelling of a target already taken (a file system that ignores case, say).
      auto [same, first] = byTargetIdentity.emplace(identity, i);
      if (!first) {
        plan.problems.push_back(
            translate("'{1}' and '{2}' would both be explained in one file, '{3}' and '{4}'",
                      {inputs[same->second], inputs[i], plan.targets[same->second], target}));
        continue;
      }
    }
    // read.size() is no valid index and stands for "no file read is hit".
    std::size_t reader = read.size();
    // The name is tried first, as it also matches a file for which no identity was found; the
    // identity then catches an input reached through a link or another spelling. A target that
    // links to an input is therefore reported as overwriting it, not as a link.
    if (auto byName = readByName.find(key); byName != readByName.end()) {
      reader = byName->second;
    } else if (auto byIdentity = readByIdentity.find(identity);
               !identity.empty() && byIdentity != readByIdentity.end()) {
      reader = byIdentity->second;
    }
    if (reader != read.size()) {
      plan.problems.push_back(
          translate("the explanation of '{1}' would be written over '{2}', which is the input '{3}'",
                    {inputs[i], target, read[reader]}));
      continue;
    }
    // Reached only by targets that clash with nothing; a link to a file outside the run is refused
    // all the same.
    if (lookup.isLink(target)) plan.problems.push_back(linkProblem(target));
  }
  return plan;
}

std::vector<std::string> linkProblems(const std::vector<std::string>& targets,
                                      const FileLookup& lookup) {
  std::vector<std::string> problems;
  for (const std::string& target : targets) {
    if (lookup.isLink(target)) problems.push_back(linkProblem(target));
  }
  return problems;
}

}  // namespace lossless
