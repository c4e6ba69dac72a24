// A fresh folder per test and runs of the built programs, for the end-to-end
// tests of lossless-explain.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace lossless::testing {

using test::readFile;
using test::RunResult;
using test::writeFile;

class ScratchTest : public ::testing::Test {
 protected:
  RunResult run(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& stdoutPath = "", const std::string& stdinPath = "") {
    return test::runProgram(program, arguments, stdoutPath, stdinPath);
  }

  test::TempDir dir_;
  std::filesystem::path scratch_ = dir_.path();
};

}  // namespace lossless::testing
