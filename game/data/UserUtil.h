#pragma once
// Player ids: six lower-case letters, four digits, "-", the time in milliseconds.
#include <cstdint>
#include <string>

class UserUtil {
 public:
  static std::string randId();
  // Empty for a length of 0 or less.
  static std::string randString(int length);
  // "0" for a length of 0 or less.
  static std::string randNum(int length);
  // Milliseconds since 1970-01-01 UTC.
  static int64_t getTimeStamp();
};
