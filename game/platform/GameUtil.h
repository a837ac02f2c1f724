#pragma once
// Millisecond time stamps and a simple timing log.
#include <cstdint>
#include <string>

class GameUtil {
 public:
  static inline int64_t mCurTime = 0;

  static int64_t getTimeStampMS();
  static void logTimeStart(const std::string& tag);
  static void logTimeEnd(const std::string& tag);
};
