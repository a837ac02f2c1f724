/*
 * Turns fight values into what the screens print and paint: amounts and times as text, health as
 * colours, and the four-way type choice as a key, a picture number or a list. The functions keep
 * no state between calls. plusAmount builds on roundHalfEven and number, and typePicture expects a
 * key in the form typeKey makes.
 */
#include "game/screens/FightTexts.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/data/DBLanguage.h"

namespace FightTexts {

std::string number(double value) {
  // Whole values print without a decimal point, 12.0 as 12, and the 1e15 bound keeps the cast
  // inside long long. The rest get seven significant digits, which hides float noise: 0.1f prints
  // as 0.1.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  return buf;
}

int roundHalfEven(double value) {
  // nearbyint follows the current rounding mode, so that is set to nearest for the call and then
  // put back: 2.5 gives 2, 3.5 gives 4.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(mode);
  return static_cast<int>(r);
}

std::string plusAmount(float change) {
  // The change as the float it is (0.25 stays exactly a tie), scaled to tenths.
  const double tenths = roundHalfEven(static_cast<double>(change) * 10.0);
  // A change of 0.25 has become 2 tenths here and reads +0.2; a whole 3 reads +3.
  std::string text = "+";
  text += number(tenths / 10.0);
  return text;
}

std::string playingTime(int seconds, const std::string& hourWord) {
  const int hours = (seconds / 3600) % 24, minutes = (seconds / 60) % 60, secs = seconds % 60;
  std::string text = DBLanguage::GetValue("YouXiShiJian") + " \xEF\xBC\x9A";  // full-width colon
  if (seconds < 60) return text + std::to_string(secs) + " sec.";
  if (seconds >= 3600) text += std::to_string(hours) + hourWord;
  return text + std::to_string(minutes) + "min." + std::to_string(secs) + " sec.";
}

std::string trainingTime(int seconds) {
  const int minutes = (seconds / 60) % 60, secs = seconds % 60;
  if (minutes == 0) return std::to_string(secs) + " sec.";
  return std::to_string(minutes) + "min." + std::to_string(secs) + " sec.";
}

// Green climbs from 25/255 at an empty bar to 225/255 at a full one.
gs::Color healthColor(float fill) { return gs::Color(1, (fill * 20 * 10 + 25) / 255.f, 0, 1); }

gs::Color fenceColor(int health) {
  const gs::Color start(0.9686f, 0.9215f, 0, 1), end(0.0313f, 1, 0, 1);
  const float t = std::clamp(health / 100.f, 0.f, 1.f);
  return gs::Color(start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t,
                   start.b + (end.b - start.b) * t, 1);
}

gs::Color barricadeUnitColor(int units) {
  const float t = std::clamp(units / 5.f, 0.f, 1.f);
  return gs::Color(1 - t, t * 0.88235295f + 0.11764706f, t * 0.25882354f, 1);
}

// A row of 6 with count 6 gives 3, 4, 2, 5, 1, 0; a count below 1 or above length gives an empty
// list.
std::vector<int> previewOrder(int length, int count) {
  std::vector<int> lit;
  if (count < 1 || count > length) return lit;
  const int middle = length / 2;
  lit.push_back(middle);
  // Right then left of the middle, one step further each time; an even row that runs past its
  // right end still lights the left ones, so a full count lights every silhouette.
  for (int step = 1; static_cast<int>(lit.size()) < count && step <= length; ++step) {
    if (middle + step < length) lit.push_back(middle + step);
    if (static_cast<int>(lit.size()) < count && middle - step >= 0) lit.push_back(middle - step);
  }
  return lit;
}

std::string typeKey(const bool chosen[4]) {
  std::string key;
  for (int i = 0; i < 4; ++i) key += chosen[i] ? '1' : '0';
  return key;
}

int typePicture(const std::string& key) {
  static const std::map<std::string, int> pictures = {
      {"1111", 0}, {"1110", 1}, {"1101", 2},  {"0111", 3},  {"1011", 4},
      {"1100", 5}, {"1010", 6}, {"1001", 7},  {"0110", 8},  {"0101", 9},
      {"0011", 10}, {"1000", 11}, {"0100", 12}, {"0010", 13}, {"0001", 14}};
  auto it = pictures.find(key);
  // The key 0000 is not in the map and falls back to picture 0, the one for 1111, just as typeList
  // takes no choice as all four.
  return it == pictures.end() ? 0 : it->second;
}

std::vector<int> typeList(const bool chosen[4]) {
  std::vector<int> list;
  for (int i = 0; i < 4; ++i)
    if (chosen[i]) list.push_back(i + 1);
  if (list.empty()) list = {1, 2, 3, 4};
  return list;
}

}  // namespace FightTexts
