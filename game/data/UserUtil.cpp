/*
 * Builds random letter and digit strings from fixed alphabets and joins them with the wall-clock
 * time into player ids.
 */
#include "game/data/UserUtil.h"

#include <chrono>

#include "engine/core/Random.h"

namespace {
// `count` must equal the number of characters in `alphabet`, since it bounds the random index.
std::string draw(const char* alphabet, int count, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) out.push_back(alphabet[gs::Random::shared().range(0, count)]);
  return out;
}
}  // namespace

std::string UserUtil::randString(int length) {
  return length <= 0 ? std::string() : draw("abcdefghijklmnopqrstuvwxyz", 26, length);
}

std::string UserUtil::randNum(int length) { return length <= 0 ? std::string("0") : draw("0123456789", 10, length); }

int64_t UserUtil::getTimeStamp() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UserUtil::randId() { return randString(6) + randNum(4) + "-" + std::to_string(getTimeStamp()); }
