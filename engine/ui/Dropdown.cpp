#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gs {
namespace {

void stretch(RectTransform& rt) {
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
}

void close(Ref<GameObject>& ref) {
  if (GameObject* go = ref.get(); go && !go->isDestroyed()) {
    // Hidden at once so it takes no more hits this frame; gone at the end of it.
    go->setActive(false);
    destroy(go);
  }
  ref.reset();
}

}  // namespace

// The list lives on the canvas, not under the drop-down; it must not outlive it.
void Dropdown::onDestroy() { hide(); }

void Dropdown::setOptions(std::vector<DropdownOption> options) {
  mOptions = std::move(options);
  set(mValue, false);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) mOptions.push_back({t, nullptr});
  refreshShownValue();
}

void Dropdown::clearOptions() {
  mOptions.clear();
  mValue = 0;
  refreshShownValue();
}

void Dropdown::setCaptionText(Text* t) {
  mCaption = t;
  refreshShownValue();
}

void Dropdown::setCaptionImage(Image* i) {
  mCaptionImage = i;
  refreshShownValue();
}

void Dropdown::set(int v, bool notify) {
  int last = static_cast<int>(mOptions.size()) - 1;
  v = last < 0 ? 0 : clamp(v, 0, last);
  if (v == mValue) {
    refreshShownValue();
    return;
  }
  mValue = v;
  refreshShownValue();
  if (notify) mOnValueChanged.invoke(v);
}

void Dropdown::refreshShownValue() {
  bool has = mValue >= 0 && mValue < static_cast<int>(mOptions.size());
  if (Text* t = mCaption.get()) t->setText(has ? mOptions[static_cast<size_t>(mValue)].text : std::string());
  if (Image* i = mCaptionImage.get()) {
    i->setSprite(has ? mOptions[static_cast<size_t>(mValue)].image : nullptr);
    i->setEnabled(has && i->sprite());
  }
}

void Dropdown::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (isExpanded()) hide();
  else show();
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

void Dropdown::show() {
  if (isExpanded() || mOptions.empty()) return;
  Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
  if (!canvas) return;
  GameObject* root = canvas->gameObject();
  RectTransform& rootRect = canvas->rectTransform();

  // A clear sheet over the whole canvas: a click beside the list closes it.
  GameObject* blocker = root->createChild("Blocker");
  stretch(*blocker->addComponent<RectTransform>());
  blocker->addComponent<Image>()->setColor(Color::clear());
  auto* blockerButton = blocker->addComponent<Button>();
  blockerButton->setTransition(SelectableTransition::None);
  blockerButton->onClick().addListener([this] { hide(); }, this);
  mBlocker = blocker;

  GameObject* list = root->createChild("Dropdown List");
  auto* lr = list->addComponent<RectTransform>();
  RectTransform& own = rectTransform();
  Vec2 corners[4];
  own.getWorldCorners(corners);
  Vec2 bottomLeft = rootRect.worldToLocal(corners[0]), topLeft = rootRect.worldToLocal(corners[1]);
  Vec2 topRight = rootRect.worldToLocal(corners[2]);
  float width = topRight.x - topLeft.x;
  // The items sit inside the list frame's border, so the first and last are not drawn over it.
  const SpriteBorder frame = mListSprite ? mListSprite->border() : SpriteBorder{};
  float height = mItemHeight * static_cast<float>(mOptions.size()) + frame.top + frame.bottom;
  Rect canvasRect = rootRect.rect();
  // Below the drop-down when it fits on screen, else above it.
  bool below = bottomLeft.y - height >= canvasRect.y || topLeft.y + height > canvasRect.yMax();
  lr->setPivot({0, below ? 1.0f : 0.0f});
  lr->setSizeDelta({width, height});
  Vec2 anchorPoint = below ? bottomLeft : topLeft;
  // The root's rectangle is centred on its pivot, so its local point is the offset from its centre.
  lr->setAnchoredPosition(anchorPoint - Vec2{canvasRect.x + canvasRect.width * 0.5f, canvasRect.y + canvasRect.height * 0.5f});
  auto* bg = list->addComponent<Image>(mListSprite);
  bg->setColor(mListColor);
  if (mListSprite && !mListSprite->border().empty()) bg->setType(ImageType::Sliced);
  int fontSize = mCaption ? mCaption->fontSize() : 28;
  // Options line up as the caption does, so a centred caption opens onto a centred list.
  const TextAnchor align = mCaption ? mCaption->alignment() : TextAnchor::MiddleLeft;
  const bool leftAligned = align == TextAnchor::UpperLeft || align == TextAnchor::MiddleLeft || align == TextAnchor::LowerLeft;
  for (size_t i = 0; i < mOptions.size(); ++i) {
    GameObject* item = list->createChild(str("Item ", i, ": ", mOptions[i].text));
    auto* ir = item->addComponent<RectTransform>();
    ir->setInsetAndSizeFromParentEdge(RectEdge::Left, frame.left, width - frame.left - frame.right);
    ir->setInsetAndSizeFromParentEdge(RectEdge::Top, frame.top + mItemHeight * static_cast<float>(i), mItemHeight);
    auto* img = item->addComponent<Image>(mItemSprite);
    img->setColor(static_cast<int>(i) == mValue ? mSelectedColor : mItemColor);
    auto* b = item->addComponent<Button>();
    int index = static_cast<int>(i);
    b->onClick().addListener(
        [this, index] {
          hide();
          setValue(index);
        },
        this);
    GameObject* label = item->createChild("Item Label");
    auto* labelRect = label->addComponent<RectTransform>();
    stretch(*labelRect);
    if (leftAligned) labelRect->setOffsetMin({16, 0});
    auto* t = label->addComponent<Text>(mOptions[i].text);
    t->setFontSize(fontSize);
    t->setColor(mItemTextColor);
    t->setAlignment(align);
    t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
  }
  mList = list;
}

void Dropdown::hide() {
  close(mList);
  close(mBlocker);
}

}  // namespace gs
