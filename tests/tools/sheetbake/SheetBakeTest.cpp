// The sheet baker: TSV rules, messages that say where, and output the game's loader reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DBData.h"
#include "game/data/DataBase.h"
#include "tests/support/TestSupport.h"
#include "tools/sheetbake/SheetBake.h"

namespace {
// Takes the text the whole way from authoring to the loader: bake, then Encrypt2, then parse, all
// under the same sheet name. Null means that a step failed, and a failed bake leaves its message
// in error.
std::unique_ptr<DBData> bakeAndLoad(const std::string& tsv, const std::string& name, std::string& error) {
  std::string baked;
  if (!sheetbake::bake(tsv, name, name + ".tsv", baked, error)) return nullptr;
  return DBData::parse(name, CryptoUtil::Encrypt2(baked, name), error);
}
}  // namespace

TEST(SheetBake, BakedSheetsReadBackAsAuthored) {
  std::string error;
  auto sheet = bakeAndLoad(
      "\xEF\xBB\xBFId\tName\tPrice\tColor\tList\r\n"
      "1\tScrapper P9\t0\t255,255,255\t1|2\r\n"
      "\r\n"
      "# a comment line\n"
      "2\t\"Hollow \"\".44\"\"\"\t007\t\t\n"
      "3\tTab-less\t-12\t1,2,3\t2.50\n",
      "Gun", error);
  ASSERT_TRUE(sheet) << error;
  // The first key shows that the byte order mark is dropped, and the last one that the carriage
  // return is not taken into the cell.
  EXPECT_EQ(sheet->getKeys(), (std::vector<std::string>{"Id", "Name", "Price", "Color", "List"}));
  // Three ids from six lines after the header would be wrong only if the blank line or the comment
  // made a row; line endings may also be mixed within a sheet.
  EXPECT_EQ(sheet->getIds(), (std::vector<int>{1, 2, 3}));
  DataBase two(sheet->getData(2), sheet.get(), 2);
  // The outer quotes go and each doubled quote inside becomes one.
  EXPECT_EQ(two.getStringValue("Name"), "Hollow \".44\"");
  EXPECT_EQ(two.getStringValue("Price"), "007") << "cells keep their authored text";
  EXPECT_EQ(two.getIntValue("Price"), 7);
  EXPECT_EQ(two.getStringValue("List"), "");
  DataBase three(sheet->getData(3), sheet.get(), 3);
  EXPECT_EQ(three.getIntValue("Price"), -12);
  EXPECT_EQ(three.getStringValue("List"), "2.50");
}

TEST(SheetBake, WholeNumbersBecomeJsonNumbers) {
  sheetbake::Sheet s;
  std::string error;
  ASSERT_TRUE(sheetbake::readTsv("Id\tA\tB\tC\n5\t12\t007\t1.5\n", "t.tsv", s, error));
  // A cell becomes a number only if its text survives it: 12 does, while 007 would lose its zeros
  // and stays a string. So does 1.5, which is not whole.
  EXPECT_EQ(sheetbake::toJson(s), R"({"keys":["Id","A","B","C"],"datas":[[5,12,"007","1.5"]]})");
}

TEST(SheetBake, ErrorsNameFileLineAndColumn) {
  struct Case {
    std::string tsv;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "Bad.tsv:1: the sheet has no header line"},
      {"Id\tName\n1\ta\tb\n", "Bad.tsv:2:3: 3 cells, but the header names 2 columns"},
      {"Id\tName\tPrice\n1\ta\n", "Bad.tsv:2:3: 2 cells, but the header names 3 columns"},
      {"Name\tPrice\na\t1\n", "Bad.tsv:1: the sheet has no \"Id\" column"},
      {"Id\tName\tName\n", "Bad.tsv:1:3: column \"Name\" already named in column 2"},
      {"Id\t\tPrice\n", "Bad.tsv:1:2: a column has no name"},
      {"Id\tName\n1\ta\n\n2x\tb\n", "Bad.tsv:4:1: Id \"2x\" is not a whole number"},
      {"Name\tId\n#c\t1\na\t1\nb\t1\n", "Bad.tsv:4:2: Id 1 is already used on line 3"},
      {"Id\tName\n1\t\"open\n", "Bad.tsv:2:2: a quoted cell must end with a quote"},
  };
  for (const auto& c : cases) {
    std::string out, error;
    EXPECT_FALSE(sheetbake::bake(c.tsv, "Bad", "Bad.tsv", out, error)) << c.tsv;
    // Only the start is compared, so a message may go on after the expected part.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.tsv << "\n -> " << error;
  }
}

TEST(SheetBake, TheProgramBakesAndFailsLoudly) {
  gs::test::TempDir dir;
  gs::files::writeAtomic(dir.file("Mode.tsv"), "Id\tName\n101\tCorridor\n");
  gs::files::writeAtomic(dir.file("Broken.tsv"), "Id\tName\n1\n");
  std::string exe = GS_SHEETBAKE_EXE;
  // Nothing here creates the out folder, so the program has to.
  EXPECT_EQ(std::system((exe + " " + dir.file("Mode.tsv") + " " + dir.file("out/Mode")).c_str()), 0);
  auto baked = gs::files::readAll(dir.file("out/Mode"));
  ASSERT_TRUE(baked);
  std::string error;
  // The command names no sheet, so the program must get the name from a path; input and output are
  // both called Mode.
  auto sheet = DBData::parse("Mode", CryptoUtil::Encrypt2(*baked, "Mode"), error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->getIds(), std::vector<int>{101});
  std::string cmd = exe + " " + dir.file("Broken.tsv") + " " + dir.file("out/Broken") + " 2>" + dir.file("err.txt");
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(gs::files::exists(dir.file("out/Broken"))) << "no half-baked sheet";
  // The row has one cell under two columns, so the first missing cell is column 2.
  EXPECT_NE(gs::files::readAll(dir.file("err.txt"))->find("Broken.tsv:2:2:"), std::string::npos);
}

// Every authored sheet bakes, and the build's copy is what baking gives.
TEST(SheetBake, TheShippedSheetsAreBakedByTheBuild) {
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(GS_SHEET_SOURCES)) {
    if (e.path().extension() != ".tsv") continue;
    ++count;
    // The file name without .tsv serves as the sheet name for baking and as the name of the built
    // file.
    std::string name = e.path().stem().string();
    std::string baked, error;
    ASSERT_TRUE(sheetbake::bake(*gs::files::readAll(e.path().string()), name, e.path().string(), baked, error))
        << error;
    auto built = gs::files::readAll(gs::test::assetsDir() + "/db/" + name);
    ASSERT_TRUE(built) << name;
    // Compared byte for byte, so a sheet edited after the last build fails here until it is baked
    // again.
    EXPECT_EQ(*built, baked) << name;
  }
  // Without this an empty folder would pass, as the loop would check nothing. A sheet added or
  // removed has to change the number.
  EXPECT_EQ(count, 8);
}
