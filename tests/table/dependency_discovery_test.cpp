// Tests of dependency discovery: the minimal dependencies of small random tables, with and
// without missing values, against brute force over every column set; a planted table; and the
// bound, which keeps what it found and says how far it is complete.
#include "table/dependency_discovery.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "table/csv_reader.hpp"
#include "table/sampled_discovery.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// A table of random small values; value 0 is missing when withMissing.
Table randomTable(std::mt19937_64& random, bool withMissing, bool nullEqual) {
  const std::size_t columns = 1 + random() % 6;
  const std::size_t rows = random() % 12;
  std::string csv;
  for (std::size_t column = 0; column < columns; ++column) {
    csv += (column > 0 ? "," : "") + std::string("c") + std::to_string(column);
  }
  csv += '\n';
  std::vector<std::size_t> domains(columns);
  for (std::size_t& domain : domains) domain = 1 + random() % 4;
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      std::size_t value = random() % domains[column];
      if (column > 0) csv += ',';
      csv += withMissing && value == 0 ? "" : "v" + std::to_string(value);
    }
    csv += '\n';
  }
  CsvOptions options;
  options.nullEqual = nullEqual;
  return readCsv(csv, options);
}

bool agree(const Table& table, std::size_t r1, std::size_t r2, std::size_t column) {
  if (table.missing(r1, column) || table.missing(r2, column)) {
    return table.nullEqual && table.missing(r1, column) && table.missing(r2, column);
  }
  return table.cell(r1, column) == table.cell(r2, column);
}

bool holds(const Table& table, std::uint32_t lhs, std::size_t rhs) {
  for (std::size_t r1 = 0; r1 < table.rowCount; ++r1) {
    for (std::size_t r2 = r1 + 1; r2 < table.rowCount; ++r2) {
      bool same = true;
      for (std::size_t column = 0; column < table.columnCount() && same; ++column) {
        if (lhs & (1u << column)) same = agree(table, r1, r2, column);
      }
      if (same && !agree(table, r1, r2, rhs)) return false;
    }
  }
  return true;
}

// Every minimal non-trivial dependency, in the order discovery lists them.
std::vector<FoundDependency> bruteForce(const Table& table) {
  const std::size_t columns = table.columnCount();
  std::vector<FoundDependency> found;
  for (std::size_t size = 0; size <= columns; ++size) {
    for (std::uint32_t lhs = 0; lhs < (1u << columns); ++lhs) {
      if (static_cast<std::size_t>(__builtin_popcount(lhs)) != size) continue;
      for (std::size_t rhs = 0; rhs < columns; ++rhs) {
        if (lhs & (1u << rhs) || !holds(table, lhs, rhs)) continue;
        bool minimal = true;
        for (std::size_t drop = 0; drop < columns && minimal; ++drop) {
          if (lhs & (1u << drop)) minimal = !holds(table, lhs & ~(1u << drop), rhs);
        }
        if (!minimal) continue;
        FoundDependency dependency;
        for (std::uint32_t column = 0; column < columns; ++column) {
          if (lhs & (1u << column)) dependency.lhs.push_back(column);
        }
        dependency.rhs = static_cast<std::uint32_t>(rhs);
        found.push_back(dependency);
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const FoundDependency& a, const FoundDependency& b) {
    if (a.lhs.size() != b.lhs.size()) return a.lhs.size() < b.lhs.size();
    if (a.lhs != b.lhs) return a.lhs < b.lhs;
    return a.rhs < b.rhs;
  });
  return found;
}

std::string shown(const std::vector<FoundDependency>& dependencies) {
  std::string text;
  for (const FoundDependency& dependency : dependencies) {
    for (std::uint32_t column : dependency.lhs) text += std::to_string(column) + " ";
    text += "-> " + std::to_string(dependency.rhs) + "\n";
  }
  return text;
}

using SearchFunction = DiscoveredDependencies (*)(const Table&, std::uint64_t);

DiscoveredDependencies byPartitions(const Table& table, std::uint64_t maxWork) {
  return discoverByPartitions(table, maxWork);
}

// Both searches, each checked the same way.
const std::vector<std::pair<const char*, SearchFunction>> kSearches = {
    {"partitions", byPartitions}, {"sampling", discoverBySampling}};

TEST(DependencyDiscoveryTest, FindsWhatBruteForceFindsOnRandomTables) {
  for (const auto& [name, search] : kSearches) {
    std::mt19937_64 random(31);
    for (int round = 0; round < 600; ++round) {
      const bool withMissing = round % 3 != 0;
      const bool nullEqual = round % 2 == 0;
      Table table = randomTable(random, withMissing, nullEqual);
      DiscoveredDependencies found = search(table, UINT64_MAX);
      ASSERT_TRUE(found.complete);
      ASSERT_EQ(found.completeUpTo, table.columnCount());
      ASSERT_EQ(shown(found.dependencies), shown(bruteForce(table)))
          << name << ", round " << round << ", " << table.rowCount << " rows";
    }
  }
}

// Rows over columns A..F where A,B -> C and D -> E are planted, F is constant and A, B, D vary
// freely; the rows enumerate every A, B, D, so nothing else holds among them.
TEST(DependencyDiscoveryTest, FindsPlantedDependenciesAndStopsAtItsBound) {
  std::string csv = "A,B,C,D,E,F\n";
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 3; ++b) {
      for (int d = 0; d < 5; ++d) {
        csv += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string((a * 3 + b) % 7) +
               "," + std::to_string(d) + "," + std::to_string(d % 2) + ",k\n";
      }
    }
  }
  Table table = readCsv(csv, CsvOptions{});
  for (const auto& [name, search] : kSearches) {
    SCOPED_TRACE(name);
    DiscoveredDependencies found = search(table, UINT64_MAX);
    EXPECT_TRUE(found.complete);
    EXPECT_EQ(shown(found.dependencies), shown(bruteForce(table)));
    EXPECT_NE(shown(found.dependencies).find("0 1 -> 2\n"), std::string::npos);
    EXPECT_NE(shown(found.dependencies).find("3 -> 4\n"), std::string::npos);
    EXPECT_EQ(shown(found.dependencies).substr(0, 5), "-> 5\n");
    // A bound that stops the search after the pairs' partitions were begun: the dependencies with
    // one column on the left are complete, and the first ones found are kept.
    DiscoveredDependencies stopped = search(table, found.work / 2);
    EXPECT_FALSE(stopped.complete);
    EXPECT_LT(stopped.completeUpTo, table.columnCount());
    for (const FoundDependency& dependency : found.dependencies) {
      if (dependency.lhs.size() <= stopped.completeUpTo) {
        EXPECT_NE(std::find(stopped.dependencies.begin(), stopped.dependencies.end(), dependency),
                  stopped.dependencies.end());
      }
    }
    for (const FoundDependency& dependency : stopped.dependencies) {
      EXPECT_NE(std::find(found.dependencies.begin(), found.dependencies.end(), dependency),
                found.dependencies.end());
    }
    DiscoveredDependencies tiny = search(table, 1);
    EXPECT_FALSE(tiny.complete);
    EXPECT_EQ(tiny.completeUpTo, 0u);
  }
  // Partitions past their memory bound: the level being made keeps its errors alone, so its
  // dependencies (one name on the left) are whole, and the search ends there.
  DiscoveredDependencies full = discoverByPartitions(table, UINT64_MAX);
  DiscoveredDependencies held = discoverByPartitions(table, UINT64_MAX, 400);
  EXPECT_FALSE(held.complete);
  EXPECT_EQ(held.completeUpTo, 1u);
  std::vector<FoundDependency> small;
  for (const FoundDependency& dependency : full.dependencies) {
    if (dependency.lhs.size() <= 1) small.push_back(dependency);
  }
  EXPECT_EQ(shown(held.dependencies), shown(small));
}

// The published benchmark's counts on real tables that Debian packages ship: iris (150 rows,
// python3-sklearn's CSV; its first line names five columns) and breast-cancer (699 rows,
// r-cran-mlbench's R data, written as CSV by Rscript). The 20,000-row letter table is counted
// in bench/run.
TEST(DependencyDiscoveryTest, CountsOfThePublishedBenchmark) {
  const std::string iris = "/usr/lib/python3/dist-packages/sklearn/datasets/data/iris.csv";
  if (test::onWindows() || !std::filesystem::exists(iris)) {
    GTEST_SKIP() << iris << " is missing: install python3-sklearn";
  }
  Table irisTable = readCsv(test::readFile(iris), CsvOptions{});
  ASSERT_EQ(irisTable.rowCount, 150u);
  EXPECT_EQ(discoverDependencies(irisTable, 500'000'000).dependencies.size(), 4u);

  const std::string rscript = "/usr/bin/Rscript";
  if (!std::filesystem::exists(rscript))
    GTEST_SKIP() << "Rscript is missing: install r-cran-mlbench";
  test::RunResult written =
      test::runProgram(rscript, {"-e",
                                 "suppressMessages(library(mlbench)); data(BreastCancer); "
                                 "write.csv(BreastCancer, stdout(), row.names = FALSE, na = '')"});
  if (written.status != 0) GTEST_SKIP() << "no BreastCancer data: install r-cran-mlbench";
  Table breast = readCsv(written.out, CsvOptions{});
  ASSERT_EQ(breast.rowCount, 699u);
  ASSERT_EQ(breast.columnCount(), 11u);
  for (const auto& [name, search] : kSearches) {
    EXPECT_EQ(search(breast, 500'000'000).dependencies.size(), 46u) << name;
  }
}

}  // namespace
}  // namespace lossless
