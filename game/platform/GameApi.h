#pragma once
// HTTP GET as a routine: run it nested in another routine and read the text it hands back
// (empty on a network or HTTP error).
//
//   std::string text;
//   co_await GameApi::Get(url, &text);
#include <string>

#include "engine/core/Routine.h"
#include "engine/io/Http.h"

class GameApi {
 public:
  static constexpr float kTimeoutSeconds = gs::HttpGet::kDefaultTimeoutSeconds;

  // `result` belongs to the caller and must outlive the routine (a local of the calling
  // routine does).
  static gs::Routine Get(std::string url, std::string* result, float timeoutSeconds = kTimeoutSeconds);

  static bool stringIsEmpty(const std::string* str) { return !str || str->empty(); }
  static bool stringIsEmpty(const std::string& str) { return str.empty(); }
};
