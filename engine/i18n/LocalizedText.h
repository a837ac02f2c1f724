#pragma once
// Shows the text of a dictionary key on its object and shows it again whenever the language
// changes. The text goes to the object's LocalizedTextTarget (the UI Text is one), so this
// folder needs nothing from the UI.
#include <string>

#include "engine/core/Component.h"
#include "engine/i18n/Language.h"

namespace gs {

class Localization;

// Anything that can show a localised string; told the language too so it can pick a font.
class LocalizedTextTarget {
 public:
  virtual ~LocalizedTextTarget() = default;
  virtual void setLocalizedText(const std::string& text, Language language) = 0;
};

class LocalizedText : public Component {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string key) : mKey(std::move(key)) {}

  const std::string& key() const { return mKey; }
  // Takes effect at once when the component is active.
  void setKey(std::string key);
  // Reads the key again and hands the text to the target.
  void refresh();
  // The text last handed over.
  const std::string& shownText() const { return mShown; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void unsubscribe();

  std::string mKey;
  std::string mShown;
  Localization* mSource = nullptr;
  int mListener = 0;
};

}  // namespace gs
