/*
 * Runs one HTTP GET on curl's multi interface, moving forward only when poll is called. The
 * constructor sets up a Transfer, and the caller repeats poll until it returns true. The request
 * ends in finish or fail, which leave either a body or an error text, set mDone and drop the
 * Transfer, so later polls return at once.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Str.h"

namespace gs {

struct HttpGet::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {0};
  bool tooLarge = false;
  std::string body;  // handed to the request once the answer is complete

  // curl wants the easy handle taken out of the multi handle before either is cleaned up. The null
  // checks cover a constructor that got only one of them.
  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

  // Returning less than `n` makes curl stop with a write error; `tooLarge` lets finish report the
  // real cause.
  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > kMaxBodyBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

namespace {
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpGet::HttpGet(const std::string& url, float timeoutSeconds) : mUrl(url) {
  initCurlOnce();
  auto t = std::make_unique<Transfer>();
  t->multi = curl_multi_init();
  t->easy = curl_easy_init();
  if (!t->multi || !t->easy) {
    fail("cannot start a transfer");
    return;
  }
  CURL* e = t->easy;
  // 2.5 seconds becomes 2500; zero or less becomes 0, which curl takes as no time limit.
  long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0f) : 0;
  curl_easy_setopt(e, CURLOPT_URL, mUrl.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Gutshot");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (curl_multi_add_handle(t->multi, e) != CURLM_OK) {
    fail("cannot start a transfer");
    return;
  }
  // Only the pointer moves; the Transfer keeps its address, which curl holds for the error buffer
  // and the write callback.
  mTransfer = std::move(t);
}

// Defined here because destroying the Transfer needs its complete type.
HttpGet::~HttpGet() = default;

bool HttpGet::poll() {
  if (mDone) return true;
  if (!mTransfer) return true;
  int running = 0;
  CURLMcode mc = curl_multi_perform(mTransfer->multi, &running);
  if (mc != CURLM_OK) {
    fail(str("transfer failed: ", curl_multi_strerror(mc)));
    return true;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(mTransfer->multi, &queued)) {
    if (msg->msg == CURLMSG_DONE) {
      // finish drops the Transfer and its handles, so the loop must not go round again.
      finish(static_cast<int>(msg->data.result));
      return true;
    }
  }
  return false;
}

void HttpGet::finish(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  curl_easy_getinfo(mTransfer->easy, CURLINFO_RESPONSE_CODE, &mStatus);
  // Tested first, because an oversized body also arrives as a curl error.
  if (mTransfer->tooLarge) {
    fail(str("answer larger than ", kMaxBodyBytes, " bytes"));
  } else if (code != CURLE_OK) {
    // Copied out, since fail frees the Transfer that holds the buffer.
    std::string detail = mTransfer->errorText;
    fail(detail.empty() ? std::string(curl_easy_strerror(code))
                        : str(curl_easy_strerror(code), ": ", detail));
  } else if (mStatus < 200 || mStatus >= 300) {
    fail(str("HTTP ", mStatus));
  } else {
    // The body must be taken before the reset destroys it.
    mBody = std::move(mTransfer->body);
    mDone = true;
    mTransfer.reset();
  }
}

void HttpGet::fail(std::string why) {
  mError = std::move(why);
  mBody.clear();
  mDone = true;
  mTransfer.reset();
}

}  // namespace gs
