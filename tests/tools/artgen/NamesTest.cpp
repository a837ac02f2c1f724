// The picture names are the contract with the sheets: docs/art.md lists exactly what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ArtRun.h"
#include "Names.h"

namespace fs = std::filesystem;
using namespace artgen;
using namespace artgen::test;

// The vectors are compared in order, so this also fixes the sequence: items come out as written,
// and with two groups the last one turns fastest (a1b7, a1b8, a2b7, a2b8). An unclosed group and a
// falling range must throw.
TEST(ArtNames, BraceGroupsExpand) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"texture/a", {"texture/a"}},
      {"gun_{1..3}", {"gun_1", "gun_2", "gun_3"}},
      {"case_{1,10,14}", {"case_1", "case_10", "case_14"}},
      {"x{1,4..5}_far", {"x1_far", "x4_far", "x5_far"}},
      {"a{1,2}b{7,8}", {"a1b7", "a1b8", "a2b7", "a2b8"}},
      {"shell_{red,blue}", {"shell_red", "shell_blue"}},
  };
  for (const auto& c : cases) EXPECT_EQ(expandNames(c.pattern), c.names) << c.pattern;
  EXPECT_THROW(expandNames("gun_{1..3"), std::runtime_error);
  EXPECT_THROW(expandNames("gun_{3..1}"), std::runtime_error);
}

TEST(ArtNames, CompactListsExpandBackToTheSameNames) {
  // Covers what could go wrong when numbers are folded into ranges: gaps (3, 7, 9), text after the
  // number (_far), a dot inside it (1.1), a name with no number at all, and a leading zero, where
  // 010 must not come back as 10.
  const std::vector<std::string> names = {"t/gun_1",  "t/gun_2",    "t/gun_3",     "t/gun_7",    "t/gun_9",     "t/head_1_far",
                                          "t/head_2_far", "t/mtr_1.1", "t/mtr_1.2",  "t/bg_far",   "t/case_010",  "t/x_5"};
  std::vector<std::string> back;
  for (const auto& p : compactNames(names))
    for (const auto& n : expandNames(p)) back.push_back(n);
  // Compacting may reorder names, so order is ignored, but a multiset still notices a name that is
  // lost or comes back twice.
  EXPECT_EQ(std::multiset<std::string>(back.begin(), back.end()), std::multiset<std::string>(names.begin(), names.end()));
}

TEST(ArtNames, TheDocumentListsExactlyWhatIsDrawn) {
  const auto listed = listedNames();
  const auto documented = documentedNames();
  const std::set<std::string> l(listed.begin(), listed.end()), d(documented.begin(), documented.end());
  // The set drops repeats, so it is smaller than the list if two pictures share a path, in which
  // case one would overwrite the other.
  EXPECT_EQ(l.size(), listed.size()) << "a picture is drawn twice";
  for (const auto& n : listed) EXPECT_TRUE(d.count(n)) << "drawn but not in docs/art.md: " << n;
  for (const auto& n : documented) EXPECT_TRUE(l.count(n)) << "in docs/art.md but not drawn: " << n;
}

// Works from the document's names, so a path that is listed but never written fails here even if
// --list reports it. The pivot may lie on the picture's edge, hence the inclusive limits.
TEST(ArtNames, EveryDocumentedPictureIsWrittenWithItsSidecar) {
  const std::string& out = generated();
  for (const auto& n : documentedNames()) {
    const Image img = loadPng(out + "/" + n + ".png");
    ASSERT_TRUE(img.ok()) << n;
    const Sidecar s = loadSidecar(out + "/" + n + ".json");
    ASSERT_TRUE(s.ok) << n;
    EXPECT_EQ(s.pixelsPerUnit, 100) << n;
    EXPECT_GE(s.pivotX, 0) << n;
    EXPECT_LE(s.pivotX, img.width) << n;
    EXPECT_GE(s.pivotY, 0) << n;
    EXPECT_LE(s.pivotY, img.height) << n;
  }
  // The paths the game's code names.
  for (const char* n : {"texture/ui/bulletType/redbullet", "texture/ui/bulletType/greenbullet", "texture/ui/bulletType/graybullet",
                        "texture/ui/bulletType/bluebullet", "texture/ui/homepage/bg2", "texture/场景/场景1/马桶人版本/Sticker7",
                        "texture/场景/场景1/马桶人版本/Sticker10", "texture/僵尸/头/mtr_1.1", "texture/僵尸/头/mtr_9.1"})
    EXPECT_TRUE(fs::exists(out + "/" + n + ".png")) << n;
}
