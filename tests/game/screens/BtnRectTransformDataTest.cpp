// The fight buttons' stored rectangles: the exact text the HUD reads, and texts that must leave a
// button where its panel puts it.
#include <gtest/gtest.h>

#include "game/screens/BtnRectTransformData.h"
#include "game/screens/SettingPanel.h"

TEST(BtnRectTransformData, WritesTheFourMembersInOrderAndReadsThemBack) {
  const BtnRectTransformData r(-210.5f, 180, 162, 146);
  EXPECT_EQ(r.toJson(), R"({"x":-210.5,"y":180.0,"width":162.0,"height":146.0})");
  auto back = BtnRectTransformData::fromJson(r.toJson());
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->x, -210.5f);
  EXPECT_FLOAT_EQ(back->y, 180);
  EXPECT_FLOAT_EQ(back->width, 162);
  EXPECT_FLOAT_EQ(back->height, 146);
}

TEST(BtnRectTransformData, TextsThatAreNoRecordLeaveTheButtonAlone) {
  for (const char* text : {"", "not json", "[1,2,3,4]", R"({"x":1,"y":2,"width":3})", R"({"x":"1","y":2,"width":3,"height":4})",
                           R"({"x":1,"y":2,"width":3,"height":null})"})
    EXPECT_FALSE(BtnRectTransformData::fromJson(text)) << text;
  // Members in another order, and extra members, are still a record.
  EXPECT_TRUE(BtnRectTransformData::fromJson(R"({"height":4,"width":3,"y":2,"x":1,"z":9})"));
}

TEST(FrameRateChoice, StoredLimitsShowAsTheirDropDownIndex) {
  const std::pair<int, int> cases[] = {{0, 0}, {20, 1}, {30, 2}, {50, 2}, {60, 3}, {90, 4}, {120, 5}};
  for (auto [frames, index] : cases) EXPECT_EQ(UISetting::frameIndex(frames), index) << frames;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(UISetting::frameIndex(UISetting::kFrames[i]), i);
}
