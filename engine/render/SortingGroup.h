#pragma once
// Makes every renderer on this object and below it sort as one unit, by the group's own sorting
// layer and order; inside the group its renderers sort by their own layer and order. Groups nest.
// Renderers and groups cache the group they sort in; a group that comes or goes makes only those
// on its object and below it look again.
#include "engine/render/SortedComponent.h"

namespace gs {

class Transform;

class SortingGroup : public SortedComponent {
 public:
  ~SortingGroup() override;

  // The nearest enabled group on `t`'s object or above it.
  static SortingGroup* enclosing(const Transform& t);
  // The group this one sorts inside, if any.
  SortingGroup* parentGroup();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onTransformParentChanged() override;

 private:
  friend class RenderSystem;
  // The renderers and groups on this object and below forget the group they sort in.
  void forgetBelow();

  RenderSystem* mSystem = nullptr;  // set while enabled
  SortingGroup* mParent = nullptr;
  uint64_t mParentVersion = 0;
  uint64_t mFrameStamp = 0;  // the sort pass that last gave it a bucket
  size_t mBucket = 0;
};

}  // namespace gs
