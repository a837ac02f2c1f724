/*
 * Reads the system clock in milliseconds and logs the time between a start and an end call.
 */
#include "game/platform/GameUtil.h"

#include <chrono>

#include "engine/core/Log.h"

int64_t GameUtil::getTimeStampMS() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void GameUtil::logTimeStart(const std::string& tag) {
  // One start time serves every tag: a nested start overwrites the outer one.
  mCurTime = getTimeStampMS();
  gs::Log::info(tag + "-logTimeStart");
}

void GameUtil::logTimeEnd(const std::string& tag) {
  gs::Log::info(gs::str(tag, "-logTimeEnd: ", getTimeStampMS() - mCurTime));
}
