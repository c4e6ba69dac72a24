// The readers of the profilers' formats behind readProfile, and what they write into.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "input/profile_reader.hpp"

namespace lossless {

// Collects the dependencies a reader finds, as lines in the input's syntax, and each
// distinct name with its first line.
class ProfileBuilder {
 public:
  explicit ProfileBuilder(ProfiledDependencies& out) : out_(out) {}

  // Adds lhs -> rhs (lhs ->> rhs when multivalued), read at the 1-based line. Throws
  // ProfileError for a name the input format cannot hold.
  void add(std::size_t line, std::span<const std::string_view> lhs,
           std::span<const std::string_view> rhs, bool multivalued);

 private:
  void appendNames(std::size_t line, std::span<const std::string_view> names);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  ProfiledDependencies& out_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> seen_;
};

// The lines of text, counted from 1; empty lines are skipped.
class ProfileLines {
 public:
  explicit ProfileLines(std::string_view text) : rest_(text) {}
  // The next line that is not empty, false at the end.
  bool next(std::string_view& line);
  std::size_t number() const { return number_; }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

// text without spaces and tabs at either end.
std::string_view trimSpaces(std::string_view text);

// Each reader adds every dependency of the decoded text to out, or throws ProfileError at
// the first line it cannot read.
void readMetanomeSections(std::string_view text, ProfileBuilder& out);
void readMetanomeJson(std::string_view text, ProfileBuilder& out);
void readDesbordante(std::string_view text, ProfileBuilder& out);
void readFdTool(std::string_view text, ProfileBuilder& out);
void readInputSyntax(std::string_view text, ProfileBuilder& out);

}  // namespace lossless
