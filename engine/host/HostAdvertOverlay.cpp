/*
 * Builds the advert card once in awake, then each frame copies the state of DesktopAdverts onto
 * it. update advances the advert's clock and hands the adverts to refresh, which shows or hides
 * the root object and rewrites its texts. The overlay keeps no advert state of its own: the close
 * button only tells DesktopAdverts to close, and the next refresh shows the result.
 */
#include "engine/host/HostAdvertOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopAdverts.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gs {
namespace {
RectTransform* place(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  auto* rt = go.addComponent<RectTransform>();
  rt->setAnchors(anchorMin, anchorMax);
  rt->setAnchoredPosition(position);
  rt->setSizeDelta(size);
  return rt;
}

Text* label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int fontSize) {
  GameObject* go = parent.createChild(name);
  place(*go, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), position, size);
  auto* text = go->addComponent<Text>();
  text->setFontSize(fontSize);
  text->setAlignment(TextAnchor::MiddleCenter);
  text->setColor(Color(1, 1, 1, 1));
  return text;
}
}  // namespace

// build must come first, because refresh uses mOverlay without a null check. Passing nullptr
// counts as Kind::None, so the new card is hidden before the first update.
void HostAdvertOverlay::awake() {
  build();
  refresh(nullptr);
}

void HostAdvertOverlay::build() {
  mOverlay = gameObject()->createChild("HostAdvert");
  auto* canvas = mOverlay->addComponent<Canvas>();
  canvas->setSortingOrder(kSortingOrder);

  GameObject* backdrop = mOverlay->createChild("backdrop");
  // Anchors on opposite corners with a zero size delta stretch the backdrop over its whole parent;
  // the other boxes anchor both corners at the centre and give a fixed size.
  place(*backdrop, Vec2(0, 0), Vec2(1, 1), Vec2(0, 0), Vec2(0, 0));
  backdrop->addComponent<Image>()->setColor(Color(0.02f, 0.02f, 0.04f, 0.9f));

  // A lit edge so the card reads as a window over the dimmed game, not a hole in it.
  GameObject* edge = mOverlay->createChild("edge");
  // 12 units larger than the 1100 by 560 card on both axes, which leaves a 6 unit border on each
  // side.
  place(*edge, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1112, 572));
  edge->addComponent<Image>()->setColor(Color(0.55f, 0.62f, 0.78f, 1));

  GameObject* card = mOverlay->createChild("card");
  place(*card, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1100, 560));
  card->addComponent<Image>()->setColor(Color(0.16f, 0.2f, 0.3f, 1));

  mTitle = label(*card, "title", Vec2(0, 170), Vec2(1000, 90), 54);
  mEvent = label(*card, "event", Vec2(0, 90), Vec2(1000, 60), 34);
  mEvent->setColor(Color(0.7f, 0.76f, 0.85f, 1));
  mCountdown = label(*card, "countdown", Vec2(0, -30), Vec2(400, 170), 150);
  mCaption = label(*card, "caption", Vec2(0, -125), Vec2(1000, 44), 28);
  mCaption->setColor(Color(0.7f, 0.76f, 0.85f, 1));

  mClose = card->createChild("close");
  // The card reaches 280 below its centre and the button 215 + 45 = 260, so 20 units stay free
  // under it.
  place(*mClose, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0, -215), Vec2(460, 90));
  mClose->addComponent<Image>()->setColor(Color(0.62f, 0.2f, 0.18f, 1));
  mClose->addComponent<Button>()->onClick().addListener(
      [] {
        // The host is looked up at the click rather than captured, so the listener holds no
        // pointer to a host that may since have been replaced.
        if (DesktopHost* host = DesktopHost::installedHost()) host->adverts().close();
      },
      this);
  mCloseLabel = label(*mClose, "label", Vec2(0, 0), Vec2(460, 90), 36);
}

// False until build has made the root object.
bool HostAdvertOverlay::showing() const { return mOverlay && mOverlay->activeSelf(); }

void HostAdvertOverlay::update() {
  DesktopHost* host = DesktopHost::installedHost();
  DesktopAdverts* adverts = host ? &host->adverts() : nullptr;
  // The advert keeps real time: it goes on while the game is paused.
  if (adverts) adverts->tick(time().unscaledDeltaTime());
  refresh(adverts);
}

void HostAdvertOverlay::refresh(const DesktopAdverts* adverts) {
  const DesktopAdverts::Kind kind = adverts ? adverts->showing() : DesktopAdverts::Kind::None;
  if (kind == DesktopAdverts::Kind::None) {
    // The active state is switched only when it differs, so setActive is not called again on each
    // frame.
    if (mOverlay->activeSelf()) mOverlay->setActive(false);
    return;
  }
  if (!mOverlay->activeSelf()) mOverlay->setActive(true);
  const bool reward = kind == DesktopAdverts::Kind::RewardVideo;
  mTitle->setText(reward ? kRewardTitle : kInterstitialTitle);
  mEvent->setText(adverts->event());
  const int seconds = adverts->secondsShown();
  mCountdown->setText(std::to_string(seconds));
  // One second reads "reward in 1 second"; 0 and 2 take the plural.
  const std::string unit = seconds == 1 ? " second" : " seconds";
  mCaption->setText(reward ? "reward in " + std::to_string(seconds) + unit : "closes by itself in " + std::to_string(seconds) + unit);
  mCloseLabel->setText(reward ? "Close (no reward)" : "Close");
}

}  // namespace gs
