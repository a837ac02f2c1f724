#pragma once
// The preference store: integers and strings by key, kept in "prefs.json" in the data folder.
// Changes are written (atomically) at the end of the frame they happen in, and by save().
// With no data folder the store lives in memory only.
#include <map>
#include <string>

#include "engine/core/System.h"

namespace gs {

class Engine;

class PlayerPrefs : public System {
 public:
  static constexpr const char* kFileName = "prefs.json";

  explicit PlayerPrefs(Engine& engine);
  // A store over an explicit file (empty path: memory only).
  explicit PlayerPrefs(std::string filePath);
  int order() const override { return frameOrder(FramePlace::Preferences); }
  ~PlayerPrefs() override;

  int getInt(const std::string& key, int fallback = 0) const;
  void setInt(const std::string& key, int value);
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();
  // Writes now if anything changed; returns false if the write failed.
  bool save();

  const std::string& filePath() const { return mPath; }
  void onPhase(FramePhase phase) override;

 private:
  void load();

  std::string mPath;
  std::map<std::string, int> mInts;
  std::map<std::string, std::string> mStrings;
  bool mDirty = false;
};

}  // namespace gs
