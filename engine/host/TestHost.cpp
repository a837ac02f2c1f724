/*
 * Stands in for a real host: each call is recorded, its reactions run, and only then is the
 * scripted answer looked up. A reaction can therefore queue the answer to the very call that
 * triggered it.
 */
#include "engine/host/TestHost.h"

namespace gs {

void TestHost::record(const std::string& method, const Strings& args) {
  // Recorded before the reactions run, so a reaction that counts calls sees this one too.
  mCalls.push_back({method, args});
  auto it = mReactions.find(method);
  if (it == mReactions.end()) return;
  auto reactions = it->second;  // a reaction may add reactions
  for (auto& r : reactions) r(args);
}

// Answers are taken from the front, but the last one stays: true then false queued gives true,
// false, false and so on. The fallback serves methods with no script.
template <class T>
T TestHost::next(std::map<std::string, std::deque<T>>& script, const std::string& method, T fallback) {
  auto it = script.find(method);
  if (it == script.end() || it->second.empty()) return fallback;
  T answer = it->second.front();
  if (it->second.size() > 1) it->second.pop_front();
  return answer;
}

void TestHost::call(const std::string& method, const Strings& args) { record(method, args); }

bool TestHost::callBool(const std::string& method, const Strings& args) {
  record(method, args);
  return next<bool>(mBoolAnswers, method, false);
}

std::string TestHost::callString(const std::string& method, const Strings& args) {
  record(method, args);
  return next<std::string>(mStringAnswers, method, std::string());
}

std::string TestHost::manifestMetadata(const std::string& key) const {
  auto it = mMetadata.find(key);
  return it == mMetadata.end() ? std::string() : it->second;
}

void TestHost::answerBool(const std::string& method, bool answer) { mBoolAnswers[method].push_back(answer); }

void TestHost::answerString(const std::string& method, std::string answer) {
  mStringAnswers[method].push_back(std::move(answer));
}

void TestHost::onCall(const std::string& method, Reaction reaction) {
  mReactions[method].push_back(std::move(reaction));
}

void TestHost::setMetadata(const std::string& key, std::string value) {
  // Stays true even for an empty value, so a test can have a manifest whose key holds no text.
  mHasManifest = true;
  mMetadata[key] = std::move(value);
}

void TestHost::clearManifest() {
  mHasManifest = false;
  mMetadata.clear();
}

// Returns copies, so the result outlives clearCalls() and later calls.
std::vector<TestHost::Call> TestHost::callsTo(const std::string& method) const {
  std::vector<Call> out;
  for (const auto& c : mCalls)
    if (c.method == method) out.push_back(c);
  return out;
}

int TestHost::count(const std::string& method) const {
  int n = 0;
  for (const auto& c : mCalls)
    if (c.method == method) ++n;
  return n;
}

}  // namespace gs
