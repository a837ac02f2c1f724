#pragma once
// The rules behind the fight screens' numbers, texts and colours, kept apart from the widgets so
// they can be checked on their own: "+" amounts, playing times, bar colours, the training
// preview's order and the zombie-type pictures.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace FightTexts {

// A number as the counters write it: whole numbers without a point, others with up to 7
// significant digits and no trailing zeros.
std::string number(double value);
// "+" and the change rounded to one decimal, ties to the even digit ("+0.2" for 0.25).
std::string plusAmount(float change);
// Rounded to a whole number, ties to the even one.
int roundHalfEven(double value);

// The report's playing time: the "play time" prefix, then seconds, minutes and seconds, or hours
// (with `hourWord`), minutes and seconds.
std::string playingTime(int seconds, const std::string& hourWord);
// The training report's time: seconds, or minutes and seconds; hours are not shown.
std::string trainingTime(int seconds);

// Health bar colour for a fill of 0..1: red with a green part that grows with the fill.
gs::Color healthColor(float fill);
// Barricade bar colour for health 0..100: yellow when broken, green when whole.
gs::Color fenceColor(int health);
// Colour of the lit barricade units when `units` are standing: red with few, green from 5.
gs::Color barricadeUnitColor(int units);

// The silhouettes lit for `count` zombies in a row of `length`, from the middle outwards.
std::vector<int> previewOrder(int length, int count);
// The zombie types chosen (four flags) as a key ("1010") and the picture index of that key
// (0 for "0000").
std::string typeKey(const bool chosen[4]);
int typePicture(const std::string& key);
// The stored type list: the numbers of the chosen types, all four when none is chosen.
std::vector<int> typeList(const bool chosen[4]);

}  // namespace FightTexts
