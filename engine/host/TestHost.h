#pragma once
// A host for tests: records every call and answers from a script set up by the test.
//
//   auto& host = gs::HostBridge::install<gs::TestHost>();
//   host.answerString("getChannel", "googleplay");
//   host.onCall("showRewardVideo", [&](const auto&) { host.post(R"({"cmd":"AdFinish"})"); });
//   ... host.count("track") ...
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace gs {

class TestHost : public HostBridge {
 public:
  struct Call {
    std::string method;
    Strings args;
  };
  using Reaction = std::function<void(const Strings& args)>;

  void call(const std::string& method, const Strings& args) override;
  bool callBool(const std::string& method, const Strings& args) override;
  std::string callString(const std::string& method, const Strings& args) override;

  bool hasActivity() const override { return mActivity; }
  int versionCode() const override { return mActivity ? mVersionCode : 0; }
  bool hasManifest() const override { return mHasManifest; }
  std::string manifestMetadata(const std::string& key) const override;
  std::string filesDir() const override { return mFilesDir; }

  // Answers, per method: queued answers are used in turn and the last one keeps answering.
  void answerBool(const std::string& method, bool answer);
  void answerString(const std::string& method, std::string answer);
  // Runs after a call to `method` is recorded.
  void onCall(const std::string& method, Reaction reaction);

  void setActivity(bool present) { mActivity = present; }
  void setVersionCode(int code) { mVersionCode = code; }
  // Setting a key gives the application a manifest; clearManifest() takes it away.
  void setMetadata(const std::string& key, std::string value);
  void clearManifest();
  void setFilesDir(std::string dir) { mFilesDir = std::move(dir); }

  const std::vector<Call>& calls() const { return mCalls; }
  std::vector<Call> callsTo(const std::string& method) const;
  int count(const std::string& method) const;
  void clearCalls() { mCalls.clear(); }

 private:
  void record(const std::string& method, const Strings& args);
  template <class T>
  static T next(std::map<std::string, std::deque<T>>& script, const std::string& method, T fallback);

  std::vector<Call> mCalls;
  std::map<std::string, std::deque<bool>> mBoolAnswers;
  std::map<std::string, std::deque<std::string>> mStringAnswers;
  std::map<std::string, std::vector<Reaction>> mReactions;
  std::map<std::string, std::string> mMetadata;
  bool mHasManifest = false;
  bool mActivity = true;
  int mVersionCode = 1;
  std::string mFilesDir;
};

}  // namespace gs
