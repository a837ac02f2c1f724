#pragma once
// What layout groups and size fitters ask of a child: its minimum, preferred and flexible sizes.
// Images, texts and layout groups answer from their content; a LayoutElement overrides them.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace gs {

// Negative values mean "no opinion".
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual float minSize(RectAxis) const { return -1; }
  virtual float preferredSize(RectAxis) const { return -1; }
  virtual float flexibleSize(RectAxis) const { return -1; }
  // Among sources on one object the highest priority that has an opinion wins.
  virtual int layoutPriority() const { return 0; }
  // Called before the sizes are read along that axis (layout groups gather their children here).
  virtual void calculateLayoutInput(RectAxis) {}
};

// Something that sets rectangles during layout: size fitters (their own) and layout groups
// (their children's). Fitters on an object run before its groups; parents before children.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void setLayout(RectAxis axis) = 0;
  // Fitters size their own object; they run first.
  virtual bool controlsSelf() const { return false; }
};

class LayoutElement : public Component, public LayoutSource {
 public:
  // Left out of layout groups altogether (placed by hand).
  bool ignoreLayout() const { return mIgnore; }
  void setIgnoreLayout(bool on) { mIgnore = on; }
  void setMinWidth(float v) { mMin[0] = v; }
  void setMinHeight(float v) { mMin[1] = v; }
  void setPreferredWidth(float v) { mPreferred[0] = v; }
  void setPreferredHeight(float v) { mPreferred[1] = v; }
  void setFlexibleWidth(float v) { mFlexible[0] = v; }
  void setFlexibleHeight(float v) { mFlexible[1] = v; }

  float minSize(RectAxis a) const override { return mMin[static_cast<int>(a)]; }
  float preferredSize(RectAxis a) const override { return mPreferred[static_cast<int>(a)]; }
  float flexibleSize(RectAxis a) const override { return mFlexible[static_cast<int>(a)]; }
  int layoutPriority() const override { return 1; }

 private:
  bool mIgnore = false;
  float mMin[2] = {-1, -1}, mPreferred[2] = {-1, -1}, mFlexible[2] = {-1, -1};
};

// The combined answer of an object's enabled sources (zero when none has an opinion;
// the preferred size is never below the minimum).
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes layoutSizesOf(const GameObject& object, RectAxis axis);
// Lays out a tree: gathers sizes bottom-up, then sets rectangles top-down, widths before heights.
void rebuildLayout(GameObject& root);
// True for objects that take part in their parent's layout: active and not ignoring layout.
bool takesPartInLayout(const GameObject& object);

}  // namespace gs
