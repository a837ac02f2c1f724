/*
 * Wraps one HTTP request as an awaitable: the routine sleeps until a poll reports the end, then
 * gets the body, or an empty string after a logged warning.
 */
#include "game/platform/GameApi.h"

#include <utility>

#include "engine/core/Log.h"

GameApi::Fetch::Fetch(std::string url, float timeoutSeconds)
    : mRequest(std::make_shared<gs::HttpGet>(std::move(url), timeoutSeconds)) {}

// A request already finished at this first poll skips the suspension.
bool GameApi::Fetch::await_ready() { return mRequest->poll(); }

void GameApi::Fetch::await_suspend(gs::Routine::Handle h) {
  std::shared_ptr<gs::HttpGet> request = mRequest;
  gs::WaitUntil{[request] { return request->poll(); }}.await_suspend(h);
}

std::string GameApi::Fetch::await_resume() {
  std::shared_ptr<gs::HttpGet> request = std::move(mRequest);  // released here, not with the frame
  if (request->ok()) return request->body();
  gs::Log::warning(gs::str("GameApi.Get: ", request->url(), ": ", request->error()));
  return {};
}

GameApi::Fetch GameApi::Get(std::string url, float timeoutSeconds) { return Fetch(std::move(url), timeoutSeconds); }
