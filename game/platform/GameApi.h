#pragma once
// HTTP GET awaited in a routine: it hands back the page's text (empty on a network or HTTP
// error).
//
//   std::string text = co_await GameApi::Get(url);
//
// The request belongs to the awaiting routine and holds nothing of its caller: when the
// routine stops (its component, or the object whose member it is, was destroyed) the request
// is released and nothing is handed to anyone.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/io/Http.h"

class GameApi {
 public:
  static constexpr float kTimeoutSeconds = gs::HttpGet::kDefaultTimeoutSeconds;

  class Fetch {
   public:
    Fetch(std::string url, float timeoutSeconds);
    bool await_ready();
    void await_suspend(gs::Routine::Handle h);
    std::string await_resume();

   private:
    // Shared with the wait condition stored in the routine, never with the caller.
    std::shared_ptr<gs::HttpGet> mRequest;
  };

  // The request starts with the first poll, when the Fetch is awaited.
  [[nodiscard]] static Fetch Get(std::string url, float timeoutSeconds = kTimeoutSeconds);

  static bool stringIsEmpty(const std::string* str) { return !str || str->empty(); }
  static bool stringIsEmpty(const std::string& str) { return str.empty(); }
};
