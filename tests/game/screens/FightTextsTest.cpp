// The fight screens' number rules: "+" amounts with ties to the even digit, playing times, the
// training preview's middle-outward order and the zombie-type pictures.
#include <gtest/gtest.h>

#include "game/screens/FightTexts.h"

namespace {

// The size test comes first because the subtraction is unsigned: with a tail longer than the text
// it would wrap to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FightTexts, PlusAmountsRoundToOneDecimalWithTiesToEven) {
  struct Case { float change; const char* shown; };
  // 0.25 and 0.75 are exact ties and go to the even digit, 0.2 and 0.8. 0.35f is stored slightly
  // below 0.35, so it is no tie and gives 0.3. A zero decimal is dropped: 12.04 shows as 12.
  for (const Case& c : {Case{0.25f, "+0.2"}, Case{1.26f, "+1.3"}, Case{0.35f, "+0.3"}, Case{2.0f, "+2"},
                        Case{0.75f, "+0.8"}, Case{12.04f, "+12"}})
    EXPECT_EQ(FightTexts::plusAmount(c.change), c.shown) << c.change;
}

TEST(FightTexts, PlayingTimesKeepTheHourAndItsWordPerReport) {
  struct Case { int seconds; const char* word; const char* tail; };
  // 3725 is 3600 + 2 * 60 + 5. Once there is an hour the minutes stay even at zero, as 3630 shows;
  // without an hour, a zero minute is left out.
  for (const Case& c : {Case{3725, "hour", "1hour2min.5 sec."}, Case{3725, "hour.", "1hour.2min.5 sec."},
                        Case{3630, "hour", "1hour0min.30 sec."}, Case{75, "hour", "1min.15 sec."},
                        Case{42, "hour", "42 sec."}}) {
    const std::string text = FightTexts::playingTime(c.seconds, c.word);
    // The escaped bytes are a full-width colon in UTF-8. Only the text from the space before it
    // onwards is compared.
    EXPECT_TRUE(endsWith(text, std::string(" \xEF\xBC\x9A") + c.tail)) << text;
  }
  EXPECT_EQ(FightTexts::trainingTime(45), "45 sec.");
  EXPECT_EQ(FightTexts::trainingTime(125), "2min.5 sec.");
  // 3725 leaves 125 seconds after the full hour, the same text as for 125.
  EXPECT_EQ(FightTexts::trainingTime(3725), "2min.5 sec.") << "hours are not shown";
}

TEST(FightTexts, ThePreviewLightsFromTheMiddleOutwards) {
  // From the middle, 4, the order steps to one side and then to the other: 5, then 3.
  EXPECT_EQ(FightTexts::previewOrder(8, 3), (std::vector<int>{4, 5, 3}));
  EXPECT_EQ(FightTexts::previewOrder(8, 1), (std::vector<int>{4}));
  EXPECT_EQ(FightTexts::previewOrder(8, 8).size(), 8u) << "a full even row lights every silhouette";
  EXPECT_TRUE(FightTexts::previewOrder(8, 0).empty());
  // Asking for more than the row holds gives an empty order, not a full row.
  EXPECT_TRUE(FightTexts::previewOrder(8, 9).empty());
}

TEST(FightTexts, ZombieTypeChoicesNameTheirPictureAndTheStoredList) {
  const bool oneAndThree[4] = {true, false, true, false};
  // One digit per flag, in array order; this key then picks the picture.
  EXPECT_EQ(FightTexts::typeKey(oneAndThree), "1010");
  EXPECT_EQ(FightTexts::typePicture("1010"), 6);
  EXPECT_EQ(FightTexts::typeList(oneAndThree), (std::vector<int>{1, 3}));
  const bool none[4] = {};
  EXPECT_EQ(FightTexts::typePicture(FightTexts::typeKey(none)), 0);
  // No choice at all means all four types in the list, while the picture falls back to 0.
  EXPECT_EQ(FightTexts::typeList(none), (std::vector<int>{1, 2, 3, 4}));
}

TEST(FightTexts, BarColoursRunBetweenTheirEnds) {
  // The three bars take different scales: health runs from 0 to 1, the fence from 0 to 100 and a
  // barricade unit from 0 to 7.
  EXPECT_FLOAT_EQ(FightTexts::healthColor(0).g, 25 / 255.f);
  EXPECT_FLOAT_EQ(FightTexts::healthColor(1).g, 225 / 255.f);
  EXPECT_NEAR(FightTexts::fenceColor(0).r, 0.9686f, 1e-4);
  EXPECT_NEAR(FightTexts::fenceColor(100).r, 0.0313f, 1e-4);
  EXPECT_NEAR(FightTexts::barricadeUnitColor(0).g, 30 / 255.f, 1e-4);
  EXPECT_NEAR(FightTexts::barricadeUnitColor(7).g, 1.f, 1e-4);
  EXPECT_EQ(FightTexts::roundHalfEven(12.5), 12);
  EXPECT_EQ(FightTexts::roundHalfEven(13.5), 14);
}

}  // namespace
