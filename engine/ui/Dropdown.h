#pragma once
// A choice among options: the caption shows the chosen one; a click opens a list of all of
// them over everything else on the canvas, and a click on an option (or anywhere else) closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace gs {

class Sprite;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<DropdownOption>& options() const { return mOptions; }
  void setOptions(std::vector<DropdownOption> options);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();

  int value() const { return mValue; }
  // Clamped to the options; listeners hear of a change.
  void setValue(int v) { set(v, true); }
  void setValueWithoutNotify(int v) { set(v, false); }

  Text* captionText() const { return mCaption.get(); }
  void setCaptionText(Text* t);
  Image* captionImage() const { return mCaptionImage.get(); }
  void setCaptionImage(Image* i);
  // Shows the chosen option in the caption.
  void refreshShownValue();

  // Look of the list: row height in canvas units, background and row pictures and colours.
  float itemHeight() const { return mItemHeight; }
  void setItemHeight(float h) { mItemHeight = h > 1 ? h : 1; }
  void setListSprite(std::shared_ptr<Sprite> s) { mListSprite = std::move(s); }
  void setListColor(Color c) { mListColor = c; }
  void setItemSprite(std::shared_ptr<Sprite> s) { mItemSprite = std::move(s); }
  void setItemColor(Color c) { mItemColor = c; }
  void setSelectedItemColor(Color c) { mSelectedColor = c; }
  void setItemTextColor(Color c) { mItemTextColor = c; }

  void show();
  void hide();
  bool isExpanded() const { return static_cast<bool>(mList); }
  // The open list (children are the rows, in option order), or null.
  GameObject* list() const { return mList.get(); }

  UIEvent<int>& onValueChanged() { return mOnValueChanged; }

  void onPointerClick(PointerEventData& e) override;

 protected:
  void onDisable() override;
  void onDestroy() override;

 private:
  void set(int v, bool notify);

  std::vector<DropdownOption> mOptions;
  int mValue = 0;
  Ref<Text> mCaption;
  Ref<Image> mCaptionImage;
  float mItemHeight = 60;
  std::shared_ptr<Sprite> mListSprite, mItemSprite;
  Color mListColor{1, 1, 1, 1};
  Color mItemColor{1, 1, 1, 0};
  Color mSelectedColor{0.75f, 0.85f, 1, 1};
  Color mItemTextColor{0.1f, 0.1f, 0.1f, 1};
  Ref<GameObject> mList, mBlocker;
  UIEvent<int> mOnValueChanged{"Dropdown.onValueChanged"};
};

}  // namespace gs
