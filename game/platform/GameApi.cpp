#include "game/platform/GameApi.h"

#include "engine/core/Log.h"

gs::Routine GameApi::Get(std::string url, std::string* result, float timeoutSeconds) {
  gs::HttpGet request(url, timeoutSeconds);
  co_await request.wait();
  if (!request.ok()) gs::Log::warning(gs::str("GameApi.Get: ", url, ": ", request.error()));
  if (result) *result = request.ok() ? request.body() : std::string();
}
