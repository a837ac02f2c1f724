// The same program draws the same bytes, whatever the number of threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ArtRun.h"

namespace fs = std::filesystem;
using namespace artgen::test;

namespace {
// Binary mode keeps the comparison on the exact bytes.
std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

// Walks the second run's folder, not the first's: the shared run also holds a contact sheet, which
// --no-contact leaves out here.
TEST(ArtDeterminism, ASecondRunOnOneThreadWritesTheSameFiles) {
  const std::string& first = generated();
  TempDir second;
  ASSERT_EQ(runArtgen(second.path(), "--jobs 1 --no-contact"), 0);
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(second.path())) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), second.path());
    ASSERT_TRUE(fs::exists(fs::path(first) / rel)) << rel;
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not two pictures'
    // worth of bytes.
    EXPECT_TRUE(bytes(e.path()) == bytes(fs::path(first) / rel)) << rel << " differs between runs";
    ++compared;
  }
  // Without a minimum count, a run that wrote nothing would pass.
  EXPECT_GT(compared, 1000);
}

TEST(ArtDeterminism, BadArgumentsFailWithUsage) {
  TempDir out;
  EXPECT_NE(runArtgen(out.path(), "--no-such-flag"), 0);
  // runArtgen puts its arguments at the end of the command, so --jobs stands here without its
  // number.
  EXPECT_NE(runArtgen(out.path(), "--jobs"), 0);
  // A missing rig folder is an error, not an empty run.
  const std::string cmd = std::string("'") + ARTGEN_EXE + "' '" + out.path() + "' --rigs /nonexistent >/dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}
