#include "game/zombies/DirectorOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// In the 1920 x 1080 reference: under the pause button, clear of the player who stands at the
// left; the HUD's top bar ends about 140 below the top.
const gs::Vec2 kPanelAt(-24, -150);
const float kPanelWidth = 820;
const gs::Vec2 kPadding(12, 8);
constexpr int kFontSize = 23;
constexpr int kAboveTheHud = 50;
}  // namespace

DirectorOverlay* DirectorOverlay::create(gs::Scene& scene) {
  gs::GameObject* root = scene.createObject("Canvas");
  root->setActive(false);
  root->addComponent<gs::Canvas>()->setSortingOrder(kAboveTheHud);
  auto* overlay = root->addComponent<DirectorOverlay>();

  gs::GameObject* panel = root->createChild("TimerTestText");
  auto* rect = panel->addComponent<gs::RectTransform>();
  rect->setAnchors(gs::Vec2(1, 1), gs::Vec2(1, 1));
  rect->setPivot(gs::Vec2(1, 1));
  rect->setAnchoredPosition(kPanelAt);
  rect->setSizeDelta(gs::Vec2(kPanelWidth, kFontSize + 2 * kPadding.y));
  auto* backing = panel->addComponent<gs::Image>();
  backing->setColor(gs::Color(0.05f, 0.05f, 0.08f, 0.82f));
  backing->setRaycastTarget(false);  // a debug panel never takes a touch meant for the fight

  gs::GameObject* lines = panel->createChild("Text");
  auto* linesRect = lines->addComponent<gs::RectTransform>();
  linesRect->setAnchors(gs::Vec2(0, 0), gs::Vec2(1, 1));
  linesRect->setOffsetMin(kPadding);
  linesRect->setOffsetMax(gs::Vec2(-kPadding.x, -kPadding.y));
  overlay->mText = lines->addComponent<gs::Text>();
  overlay->mText->setFontSize(kFontSize);
  overlay->mText->setColor(gs::Color(1, 0.85f, 0.6f, 1));
  overlay->mText->setAlignment(gs::TextAnchor::UpperLeft);
  root->setActive(true);
  return overlay;
}

void DirectorOverlay::show(const std::vector<std::string>& lines) {
  if (!mText) return;
  std::string text;
  const size_t firstShown = lines.size() > kShownLines + 1 ? lines.size() - kShownLines : 1;
  if (!lines.empty()) text = lines[0];
  for (size_t i = firstShown; i < lines.size(); ++i) text += "\n" + lines[i];
  mText->setText(text);
  // The panel grows with its lines, so it covers no more of the fight than it must.
  if (auto* panel = mText->transform().parent() ? mText->transform().parent()->gameObject().getComponent<gs::RectTransform>() : nullptr)
    panel->setSizeDelta(gs::Vec2(kPanelWidth, mText->preferredHeight() + 2 * kPadding.y));
}

const std::string& DirectorOverlay::shownText() const {
  static const std::string none;
  return mText ? mText->text() : none;
}
