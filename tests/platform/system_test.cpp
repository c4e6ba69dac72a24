// Tests of the platform services on real files: UTF-8 names, 64-bit sizes, file identity.
#include "platform/system.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/text_file.hpp"
#include "test_support.hpp"

namespace lossless {
namespace {

// A folder holding a file and a folder with non-ASCII names, and their ASCII look-alikes.
class SystemTest : public testing::Test {
 protected:
  SystemTest() {
    test::writeFile(dir.file("f-\xC5\x91.txt"), "bytes");
    // A call that narrowed the name to a code page where the accented letter falls back to a plain
    // o would open this file, and its different content would show the mistake.
    test::writeFile(dir.file("f-o.txt"), "other");
    // No d-o is made beside it, so a true answer for LookAlikeMissing would mean that the two
    // names were mixed up.
    std::filesystem::create_directory(test::utf8Path(dir.file("d-\xC5\x91")));
  }
  test::TempDir dir;
};

TEST_F(SystemTest, OpensTheFileTheUtf8NameNames) {
  FileHandle file(openFile(dir.file("f-\xC5\x91.txt"), "rb"));
  ASSERT_NE(file, nullptr);
  TextInput input(std::move(file));
  std::string text;
  ASSERT_TRUE(input.readAll(text));
  EXPECT_EQ(text, "bytes");
  // A name that is not there gives a null handle, not an exception.
  EXPECT_EQ(openFile(dir.file("f-\xC5\x91\xC5\x91.txt"), "rb"), nullptr);
}

struct KindCase {
  const char* name;
  const char* path;  // in the folder
  bool directory;
};
// Makes googletest print a case by its name instead of as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// SystemTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IsDirectoryTest : public SystemTest, public testing::WithParamInterface<KindCase> {};

TEST_P(IsDirectoryTest, TellsFoldersFromTheRest) {
  EXPECT_EQ(isDirectory(dir.file(GetParam().path)), GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(Names, IsDirectoryTest,
                         testing::Values(KindCase{"Folder", "d-\xC5\x91", true},
                                         KindCase{"File", "f-\xC5\x91.txt", false},
                                         KindCase{"LookAlikeMissing", "d-o", false}),
                         test::ByName());

TEST_F(SystemTest, SameFileComparesIdentityNotSpelling) {
  std::string file = dir.file("f-\xC5\x91.txt");
  EXPECT_TRUE(sameFile(file, file));
  EXPECT_TRUE(sameFile(file, test::utf8String(dir.path() / "." / test::utf8Path("f-\xC5\x91.txt"))));
  EXPECT_FALSE(sameFile(file, dir.file("f-o.txt")));
  EXPECT_FALSE(sameFile(file, dir.file("missing.txt")));
}

// A sparse file past 4 GiB: a 32-bit size would be negative or wrap.
TEST_F(SystemTest, SizesBeyondFourGiB) {
  // 4294967299 bytes: cut to 32 bits it would read as 3.
  constexpr std::uint64_t kSize = (std::uint64_t{4} << 30) + 3;
  std::string path = dir.file("big.bin");
  test::writeFile(path, "");
  std::error_code error;
  // The error_code overload does not throw, so a file system that refuses the size skips the test
  // and does not fail it.
  std::filesystem::resize_file(test::utf8Path(path), kSize, error);
  if (error) GTEST_SKIP() << "cannot make a large sparse file here: " << error.message();
  FileHandle file(openFile(path, "rb"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fileSize(file.get()), static_cast<std::int64_t>(kSize));
}

}  // namespace
}  // namespace lossless
