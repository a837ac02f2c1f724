#pragma once
// A GET that never blocks the frame. Poll it once a frame, or wait for it in a routine:
//
//   gs::HttpGet request(url);
//   co_await request.wait();
//   if (request.ok()) use(request.body());
//
// Only http and https are allowed; certificates are checked; redirects are followed.
// The transfer is released as soon as it has finished (or when the object goes). Nothing here
// points back at the caller: a request destroyed mid-flight simply ends, and a routine still
// waiting on it never resumes (it could only read a request that is gone).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gs {

class HttpGet : public Trackable {
 public:
  static constexpr float kDefaultTimeoutSeconds = 20;
  static constexpr size_t kMaxBodyBytes = 16u << 20;

  explicit HttpGet(const std::string& url, float timeoutSeconds = kDefaultTimeoutSeconds);
  ~HttpGet() override;
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Advances the transfer; true once it has finished, well or not.
  bool poll();
  bool done() const { return mDone; }
  // Finished with a 2xx answer.
  bool ok() const { return mDone && mError.empty(); }
  // The HTTP status of the answer (0 when none came).
  long status() const { return mStatus; }
  const std::string& body() const { return mBody; }
  // Why it failed: the transfer's error ("Couldn't connect to server: ...") or "HTTP 404".
  const std::string& error() const { return mError; }
  const std::string& url() const { return mUrl; }

  // An awaitable that resumes once the request has finished, polling it each frame.
  WaitUntil wait() {
    return WaitUntil{[self = Ref<HttpGet>(this)] { return self && self->poll(); }};
  }

 private:
  struct Transfer;
  void finish(int curlCode);
  void fail(std::string why);

  std::string mUrl;
  std::unique_ptr<Transfer> mTransfer;
  std::string mBody;
  std::string mError;
  long mStatus = 0;
  bool mDone = false;
};

}  // namespace gs
