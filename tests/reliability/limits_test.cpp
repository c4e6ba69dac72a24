// Limits of a run: a problem too big for the memory the tool may use, and an output that would
// overwrite the input it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "reliability/child_process.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr std::uint64_t kMemoryLimit = std::uint64_t{64} << 20;

struct MemoryCase {
  const char* name;
  void (*write)(std::ofstream& out);
};
void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }

class OutOfMemory : public testing::TestWithParam<MemoryCase> {};

// The tool refuses with its message and an exit status, never a crash, and leaves no report.
TEST_P(OutOfMemory, RefusedWithTheMessage) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  if (!reliability::memoryLimitsEnforced()) GTEST_SKIP() << "this system ignores memory limits";
  test::TempDir dir;
  std::string in = dir.file("in.txt");
  std::string out = dir.file("out.txt");
  {
    std::ofstream file(in, std::ios::binary);
    GetParam().write(file);
  }
  reliability::ChildResult run =
      reliability::runLossless({in, out}, {.memoryLimit = kMemoryLimit, .timeoutSeconds = 120});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << "; stderr: " << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Nincs eleg memoria!\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::readFile(out), "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OutOfMemory,
    testing::Values(
        // 30000 rows and columns: a tableau of 900 million cells, from 200 KB of text.
        MemoryCase{"TableauTooBig",
                   [](std::ofstream& out) {
                     for (int i = 0; i < 30000; ++i) out << 'n' << i << "\r\n";
                   }},
        // 24 million empty names in one line: their ids alone outgrow the address space.
        MemoryCase{"NamesTooMany",
                   [](std::ofstream& out) {
                     std::string commas(std::size_t{1} << 20, ',');
                     for (int i = 0; i < 24; ++i) out << commas;
                     out << "\r\n";
                   }}),
    test::ByName());

// lossless-explain: a design check that runs out of memory is not decided (memory), and the
// verdict and the other checks are still written, in every format. Sixteen pairs of names that
// determine each other: the normal-form search of their schema, given all the work it wants,
// outgrows the address space.
TEST(ExplainOutOfMemory, OneCheckUndecidedTheRestWritten) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  if (!reliability::memoryLimitsEnforced()) GTEST_SKIP() << "this system ignores memory limits";
  test::TempDir dir;
  std::string in = dir.file("pairs.txt");
  {
    std::string schema, dependencies;
    for (int i = 1; i <= 16; ++i) {
      std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
      schema += (i == 1 ? "" : ",") + a + "," + b;
      dependencies += a + "->" + b + "\n" + b + "->" + a + "\n";
    }
    test::writeFile(in, schema + "\n\n" + dependencies);
  }
  const reliability::ChildOptions limited{
      .memoryLimit = kMemoryLimit, .timeoutSeconds = 300, .program = LOSSLESS_EXPLAIN_EXE};
  const std::vector<std::string> unbounded = {"--checks", "join,forms,cover,preservation",
                                              "--max-work", "1000000000000000000"};
  auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), unbounded.begin(), unbounded.end());
    arguments.push_back(in);
    reliability::ChildResult result = reliability::runLossless(arguments, limited);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "ended by signal " << result.signal << "; " << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
  };
  nlohmann::json object = nlohmann::json::parse(run({"--format", "json"}));
  EXPECT_EQ(object.at("verdict"), "lossless");
  EXPECT_EQ(object.at("outOfMemory"), nlohmann::json::parse(R"(["forms"])"));
  EXPECT_TRUE(object.at("schemaChecks").is_null());
  EXPECT_EQ(object.at("preserving"), true);
  EXPECT_EQ(object.at("minimalCover").size(), 32u);

  std::string text = run({"--strict"});
  EXPECT_NE(text.find("Normal forms\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Not decided (memory): the check ran out of memory."), std::string::npos);
  EXPECT_NE(text.find("Preserving: yes."), std::string::npos);
  EXPECT_NE(text.find("Verdict: lossless"), std::string::npos);

  std::string page = run({"--format", "html"});
  EXPECT_NE(page.find("Not decided (memory): the check ran out of memory."), std::string::npos);

  EXPECT_EQ(run({"--summary"}),
            "file\tverdict-strict\tverdict-meant\twarnings\tpreserving-meant\tnormal-form-meant\n" + in +
                "\tlossless\tlossless\t0\tyes\tundecided\n");
}

struct SameFileCase {
  const char* name;
  // Makes the output path for an input path in a folder; "" when the system cannot make it.
  std::string (*output)(const std::filesystem::path& folder, const std::string& input);
  bool windowsOnly = false;  // a spelling that names another file elsewhere
};
void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class SameFile : public testing::TestWithParam<SameFileCase> {};

TEST_P(SameFile, RefusedAndTheInputKept) {
  test::TempDir dir;
  const std::string bytes = "A,B\r\nB,C\r\n\r\nB->C\r\n";
  std::string in = dir.file("in.txt");
  test::writeFile(in, bytes);
  if (GetParam().windowsOnly && !test::onWindows()) GTEST_SKIP() << "names another file here";
  std::string out = GetParam().output(dir.path(), in);
  if (out.empty()) GTEST_SKIP() << "this system cannot make that link";
  reliability::ChildResult run = reliability::runLossless({in, out});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Kimeneti fajl hiba!\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::readFile(in), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Links, SameFile,
    testing::Values(SameFileCase{"SamePath", [](const std::filesystem::path&,
                                                const std::string& in) { return in; }},
                    SameFileCase{"OtherSpelling",
                                 [](const std::filesystem::path& folder, const std::string&) {
                                   return (folder / "." / "in.txt").string();
                                 }},
                    SameFileCase{"SymbolicLink",
                                 [](const std::filesystem::path& folder, const std::string& in) {
                                   // Windows grants symbolic links only to some users.
                                   std::error_code error;
                                   std::filesystem::create_symlink(test::utf8Path(in),
                                                                   folder / "link.txt", error);
                                   return error ? "" : (folder / "link.txt").string();
                                 }},
                    SameFileCase{"HardLink",
                                 [](const std::filesystem::path& folder, const std::string& in) {
                                   std::filesystem::create_hard_link(in, folder / "hard.txt");
                                   return (folder / "hard.txt").string();
                                 }},
                    // Windows spells one file in several ways: any case, ".\" inside the
                    // path, trailing dots dropped.
                    SameFileCase{"OtherCase",
                                 [](const std::filesystem::path& folder, const std::string&) {
                                   return (folder / "IN.TXT").string();
                                 },
                                 true},
                    SameFileCase{"DotBackslash",
                                 [](const std::filesystem::path& folder, const std::string&) {
                                   return folder.string() + "\\.\\in.txt";
                                 },
                                 true},
                    SameFileCase{"TrailingDot",
                                 [](const std::filesystem::path&, const std::string& in) {
                                   return in + ".";
                                 },
                                 true}),
    test::ByName());

}  // namespace
}  // namespace lossless
