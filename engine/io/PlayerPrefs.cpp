/*
 * Keeps two maps, one of integers and one of strings, in step with a JSON file. The constructor
 * loads them, setters and deletions change them in memory and raise mDirty, and the end of the
 * frame, an explicit save or the destructor writes both maps out together. An empty path turns
 * loading and writing off while the maps go on working.
 */
#include "engine/io/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRead.h"

namespace gs {

PlayerPrefs::PlayerPrefs(Engine& engine)
    : PlayerPrefs(engine.config().dataDir.empty() ? std::string()
                                                  : files::join(engine.config().dataDir, kFileName)) {}

PlayerPrefs::PlayerPrefs(std::string filePath) : mPath(std::move(filePath)) { load(); }

PlayerPrefs::~PlayerPrefs() { save(); }

// Fills the maps without raising mDirty, so a plain start writes nothing. The document must be an
// object; a missing "ints" or "strings" section, or one of another kind, is simply passed over.
void PlayerPrefs::load() {
  if (mPath.empty()) return;
  auto text = files::readAll(mPath);
  if (!text) return;  // first start
  nlohmann::json doc;
  jsonread::ParseFailure failure;
  bool ok = jsonread::parse(*text, doc, failure) && doc.is_object();
  if (ok) {
    // A value of the wrong kind loses only itself: the other preferences are still good.
    if (auto it = doc.find("ints"); it != doc.end() && it->is_object())
      for (auto& [k, v] : it->items()) {
        try {
          mInts[k] = jsonread::intNumber(v, str("ints \"", k, "\""));
        } catch (const jsonread::JsonReadError& e) {
          Log::warning(str("PlayerPrefs: ", mPath, ": ", e.what(), "; the preference is dropped"));
        }
      }
    if (auto it = doc.find("strings"); it != doc.end() && it->is_object())
      for (auto& [k, v] : it->items()) {
        if (v.is_string()) mStrings[k] = v.get<std::string>();
        else Log::warning(str("PlayerPrefs: ", mPath, ": strings \"", k, "\" is ", jsonread::kindOf(v),
                              ", not a string; the preference is dropped"));
      }
  }
  if (!ok) {
    mInts.clear();
    mStrings.clear();
    // The unreadable file is set aside before a later save can write over it. The failure message
    // is empty when the text parsed but was not an object, hence the substitute wording below.
    std::string aside = files::keepAside(mPath);
    Log::warning(str("PlayerPrefs: ", mPath, " cannot be read (",
                     failure.message.empty() ? std::string("not a JSON object") : failure.message, "); kept as ", aside.empty() ? "(could not move)" : aside,
                     " and defaults are used"));
  }
}

int PlayerPrefs::getInt(const std::string& key, int fallback) const {
  auto it = mInts.find(key);
  return it == mInts.end() ? fallback : it->second;
}

// Setting the value already held returns early, so repeated calls cost no write. A new value also
// takes the key out of the string map: after setString("a", "x") and setInt("a", 1),
// getString("a") gives its fallback.
void PlayerPrefs::setInt(const std::string& key, int value) {
  auto it = mInts.find(key);
  if (it != mInts.end() && it->second == value) return;
  mInts[key] = value;
  mStrings.erase(key);
  mDirty = true;
}

std::string PlayerPrefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = mStrings.find(key);
  return it == mStrings.end() ? fallback : it->second;
}

void PlayerPrefs::setString(const std::string& key, const std::string& value) {
  auto it = mStrings.find(key);
  if (it != mStrings.end() && it->second == value) return;
  mStrings[key] = value;
  mInts.erase(key);
  mDirty = true;
}

bool PlayerPrefs::hasKey(const std::string& key) const { return mInts.count(key) || mStrings.count(key); }

void PlayerPrefs::deleteKey(const std::string& key) {
  if (mInts.erase(key) + mStrings.erase(key) > 0) mDirty = true;
}

// Raises mDirty even if both maps were already empty, unlike deleteKey, which needs a key to have
// gone.
void PlayerPrefs::deleteAll() {
  mInts.clear();
  mStrings.clear();
  mDirty = true;
}

bool PlayerPrefs::save() {
  if (!mDirty) return true;
  mDirty = false;
  if (mPath.empty()) return true;
  nlohmann::json doc = {{"ints", mInts}, {"strings", mStrings}};
  std::string error;
  // Keys and texts come from the game and its players: bytes that are not UTF-8 are written as
  // U+FFFD rather than failing the write.
  if (!files::writeAtomic(mPath, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
    Log::error("PlayerPrefs: " + error);
    // Raised again so that the next end of frame retries; without it the changes would stay
    // unwritten until another one came.
    mDirty = true;
    return false;
  }
  return true;
}

void PlayerPrefs::onPhase(FramePhase phase) {
  if (phase == FramePhase::EndOfFrame && mDirty) save();
}

}  // namespace gs
