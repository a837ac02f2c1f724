#pragma once
// Draws the advert the desktop host is showing (DesktopAdverts) over everything, on a canvas of
// its own, and gives it its close button. It lives in the engine's host layer and knows nothing
// of the game: the game only puts it on an object that lasts the whole run. With any other host
// installed, or with adverts answered at once, it never shows.
//
//   HostAdvert               canvas above every other, hidden while no advert shows
//     backdrop               dims the game and takes every touch meant for it
//     card/title             "Advert: reward after the countdown" (interstitial: "Advert")
//     card/event             the advert's event name
//     card/countdown         whole seconds left
//     card/caption           what the countdown leads to
//     card/close             ends the advert; a rewarded video closed early earns nothing
#include "engine/core/Component.h"

namespace gs {

class GameObject;
class Text;
class DesktopAdverts;

class HostAdvertOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kRewardTitle = "Advert: reward after the countdown";
  static constexpr const char* kInterstitialTitle = "Advert";

  // The overlay's root object and its close button (for scripted taps).
  GameObject* overlay() const { return mOverlay; }
  GameObject* closeButton() const { return mClose; }
  bool showing() const;

 protected:
  void awake() override;
  void update() override;

 private:
  void build();
  void refresh(const DesktopAdverts* adverts);

  GameObject* mOverlay = nullptr;
  GameObject* mClose = nullptr;
  Text* mTitle = nullptr;
  Text* mEvent = nullptr;
  Text* mCountdown = nullptr;
  Text* mCaption = nullptr;
  Text* mCloseLabel = nullptr;
};

}  // namespace gs
