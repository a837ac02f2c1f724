#pragma once
// Fades, locks or hides from pointers a whole subtree at once.
#include "engine/core/Component.h"

namespace gs {

class CanvasGroup : public Component {
 public:
  float alpha() const { return mAlpha; }
  void setAlpha(float a);
  // Selectables below are usable only while every group above says so.
  bool interactable() const { return mInteractable; }
  void setInteractable(bool on) { mInteractable = on; }
  // Graphics below are hit by pointers only while every group above says so.
  bool blocksRaycasts() const { return mBlocksRaycasts; }
  void setBlocksRaycasts(bool on) { mBlocksRaycasts = on; }
  // Groups above this one are not consulted.
  bool ignoreParentGroups() const { return mIgnoreParents; }
  void setIgnoreParentGroups(bool on) { mIgnoreParents = on; }

  // Whether the groups above an object (itself included) let it be used.
  static bool allowsInteraction(const GameObject& object);

 private:
  float mAlpha = 1;
  bool mInteractable = true;
  bool mBlocksRaycasts = true;
  bool mIgnoreParents = false;
};

}  // namespace gs
