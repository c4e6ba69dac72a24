// Times reading a profiler's dependencies (--fds) against reading the same dependencies inline:
// the dependencies of an input file are written in each format readProfile knows, then each is
// read, added to the schemas and read as a problem, as lossless-explain --fds does.
// Usage: profile_formats FILE [DIR]   (DIR: where to write the schemas and the format files)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "input/input_reader.hpp"
#include "input/profile_reader.hpp"
#include "platform/text_file.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using lossless::InputModel;
using lossless::NameId;

// The median of three runs of work, in seconds.
double timed(const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < 3; ++run) {
    auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With three sorted times the middle one is at index 1: runs of 0.9, 0.4 and 0.5 s give 0.5, so
  // one slow run does not shift the result.
  return times[1];
}

// Holds views and not copies: the names belong to the model in main, which has to outlive every
// Dependency.
struct Dependency {
  std::vector<std::string_view> lhs;
  std::string_view rhs;
};

// The head is taken by value and grows into the result. The write callback appends one whole
// dependency, its line end included, since nothing is added between calls.
template <typename Write>
std::string linesOf(const std::vector<Dependency>& dependencies, std::string head, Write write) {
  std::string text = std::move(head);
  for (const Dependency& dependency : dependencies) write(dependency, text);
  return text;
}

// The separator goes only between names, while before and after wrap each one: a and b with ",",
// "<" and ">" give "<a>,<b>". An empty list gives an empty string.
std::string joined(const std::vector<std::string_view>& names, std::string_view separator,
                   std::string_view before = "", std::string_view after = "") {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.append(separator);
    text.append(before).append(names[i]).append(after);
  }
  return text;
}

}  // namespace

// Exits with 2 on wrong usage, and with 1 when the file cannot be opened or a format yields a
// different number of dependencies than the inline text.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: profile_formats FILE [DIR]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "profile_formats: cannot open %s\n", argv[1]);
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stays alive and const to the end of main, because the dependencies, the name list and the keys
  // of ids are views of its names.
  const InputModel model = lossless::readInput(lossless::decodeText(bytes));

  // The schemas alone, and the dependencies one right-hand name each.
  std::string schemas;
  for (const lossless::Schema& schema : model.schemas) {
    std::vector<std::string_view> names;
    for (NameId id : schema.names) names.push_back(model.names.name(id));
    schemas.append(joined(names, ",")).push_back('\n');
  }
  std::vector<Dependency> dependencies;
  for (const lossless::FunctionalDependency& dependency : model.dependencies) {
    std::vector<std::string_view> lhs;
    for (NameId id : dependency.lhs) lhs.push_back(model.names.name(id));
    // A,B->C,D becomes A,B->C and A,B->D. Every format, the inline text included, is written from
    // this split list, which is what makes their counts comparable.
    for (NameId id : dependency.rhs) dependencies.push_back({lhs, model.names.name(id)});
  }
  std::vector<std::string_view> all(model.names.all().begin(), model.names.all().end());
  std::unordered_map<std::string_view, std::size_t> ids;
  std::string columns = "# TABLES\nprofile.csv\t1\n# COLUMN\n";
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Column numbers start at 1, and the same number goes into the header and the map: the first
    // name, say A, gives the line "1.A", a tab, "1", where the leading "1." is the table's number.
    ids[all[i]] = i + 1;
    columns.append("1.").append(all[i]).append("\t").append(std::to_string(i + 1)).append("\n");
  }

  struct Format {
    const char* name;
    std::string text;
  };
  std::vector<Format> formats;
  // Has to stay the first entry: formats[0] supplies the dependency part of both inline.txt and
  // inlineText.
  formats.push_back({"input", linesOf(dependencies, "", [](const Dependency& d, std::string& t) {
                       t.append(joined(d.lhs, ",")).append("->").append(d.rhs).push_back('\n');
                     })});
  formats.push_back(
      {"metanome-sections",
       linesOf(dependencies, columns + "# RESULTS\n", [&](const Dependency& d, std::string& t) {
         std::vector<std::string> lhs;
         // Sides are written as column numbers, so names numbered 1 and 3 that determine number 2
         // give "1,3->2". The map is captured by reference because operator[] is not const.
         for (std::string_view name : d.lhs) lhs.push_back(std::to_string(ids[name]));
         for (std::size_t i = 0; i < lhs.size(); ++i) {
           if (i > 0) t.push_back(',');
           t.append(lhs[i]);
         }
         t.append("->").append(std::to_string(ids[d.rhs])).push_back('\n');
       })});
  // Stops inside the open quote of the column's name, so each use must append the name and then
  // the closing quote and brace.
  const std::string column = R"({"tableIdentifier":"profile.csv","columnIdentifier":")";
  formats.push_back(
      {"metanome-json", linesOf(dependencies, "", [&](const Dependency& d, std::string& t) {
         t.append(R"({"type":"FunctionalDependency","determinant":{"columnIdentifiers":[)");
         t.append(joined(d.lhs, ",", column, "\"}"));
         // The first brace closes the dependant, the second the whole object; each dependency is
         // one JSON object on its own line.
         t.append(R"(]},"dependant":)").append(column).append(d.rhs).append("\"}}\n");
       })});
  formats.push_back(
      {"desbordante", linesOf(dependencies, "", [](const Dependency& d, std::string& t) {
         t.append("[").append(joined(d.lhs, " ")).append("] -> ").append(d.rhs);
         t.push_back('\n');
       })});
  formats.push_back({"fdtool", linesOf(dependencies, "Functional Dependencies: \n",
                                       [](const Dependency& d, std::string& t) {
                                         t.append("{").append(joined(d.lhs, ", ")).append("} -> {");
                                         t.append(d.rhs).append("}\n");
                                       })});

  if (argc == 3) {
    // An ofstream creates no directories, so DIR must already exist. Each temporary stream is
    // closed at the end of its statement, before any timing starts.
    std::ofstream(std::string(argv[2]) + "/schemas.txt", std::ios::binary) << schemas;
    std::ofstream(std::string(argv[2]) + "/inline.txt", std::ios::binary) << schemas << "\n"
                                                                          << formats[0].text;
    for (const Format& format : formats) {
      std::ofstream(std::string(argv[2]) + "/" + format.name + ".txt", std::ios::binary)
          << format.text;
    }
  }

  // The floor: the same problem read from one input file, as the input reader reads it.
  const std::string inlineText = schemas + "\n" + formats[0].text;
  std::size_t inlineCount = 0;
  // Decoding is part of the timed work here. The result is the divisor for the last column of
  // every row below.
  const double inlineTime = timed([&] {
    inlineCount = lossless::readInput(lossless::decodeText(inlineText)).dependencies.size();
  });
  // MB means 2^20 bytes here: 52428800 bytes in 0.5 s give 100 MB/s.
  auto rate = [](std::size_t size, double seconds) {
    return static_cast<double>(size) / 1048576.0 / seconds;
  };
  std::printf(
      "%zu dependencies; medians of 3 runs; \"read\" is the profile alone, \"all\" also "
      "adds it to the schemas and reads the problem\n",
      dependencies.size());
  std::printf("%-18s %7s %8s %8s %8s %8s\n", "format", "MB", "read s", "MB/s", "all s", "x inline");
  std::printf("%-18s %7.1f %8.3f %8.1f %8.3f %8s\n", "inline (readInput)",
              static_cast<double>(inlineText.size()) / 1048576.0, inlineTime,
              rate(inlineText.size(), inlineTime), inlineTime, "1.0x");
  for (const Format& format : formats) {
    std::size_t count = 0;
    const double readTime = timed([&] { count = lossless::readProfile(format.text).count; });
    // Reads the profile afresh and does not build on the runs above, so this time already contains
    // the reading; adding readTime to it would count that twice.
    const double time = timed([&] {
      lossless::ProfiledDependencies profiled = lossless::readProfile(format.text);
      count = lossless::readInput(lossless::withProfiledDependencies(schemas, profiled))
                  .dependencies.size();
    });
    // By now count holds the number from the full path, not the one from readProfile. A format
    // that lost or gained dependencies did different work, so its time is not printed and the run
    // ends.
    if (count != inlineCount) {
      std::fprintf(stderr, "profile_formats: %s gave %zu dependencies, not %zu\n", format.name,
                   count, inlineCount);
      return 1;
    }
    // The last figure is relative to the inline reading: 0.6 s against 0.4 s prints 1.5x.
    std::printf("%-18s %7.1f %8.3f %8.1f %8.3f %7.1fx\n", format.name,
                static_cast<double>(format.text.size()) / 1048576.0, readTime,
                rate(format.text.size(), readTime), time, time / inlineTime);
  }
  return 0;
}
