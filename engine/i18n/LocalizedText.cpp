/*
 * Keeps an object's text in step with the language: it subscribes while enabled, and each refresh
 * passes the text to the target on the same object.
 */
#include "engine/i18n/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"

namespace gs {

void LocalizedText::setKey(std::string key) {
  mKey = std::move(key);
  if (isActiveAndEnabled()) refresh();
}

void LocalizedText::refresh() {
  if (!gameObject()) return;
  Localization& loc = engine().system<Localization>();
  // An empty key shows nothing and skips the lookup, which could log a warning.
  mShown = mKey.empty() ? std::string() : loc.get(mKey);
  if (auto* target = gameObject()->getComponent<LocalizedTextTarget>())
    target->setLocalizedText(mShown, loc.language());
}

void LocalizedText::onEnable() {
  Localization& loc = engine().system<Localization>();
  // A non-zero id means already subscribed, so enabling twice adds no second listener.
  if (!mListener) {
    mSource = &loc;
    mListener = loc.addLanguageChangedListener([this](Language) { refresh(); });
  }
  // The language may have changed while this was switched off.
  refresh();
}

void LocalizedText::onDisable() { unsubscribe(); }
void LocalizedText::onDestroy() { unsubscribe(); }

// Runs on both disable and destroy; zeroing the id makes the second run do nothing. The listener
// captures this, so it must go before the component does.
void LocalizedText::unsubscribe() {
  if (mListener && mSource) mSource->removeLanguageChangedListener(mListener);
  mListener = 0;
  mSource = nullptr;
}

}  // namespace gs
