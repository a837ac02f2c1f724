#pragma once
// Dresses a figure's 32 sprite slots (skin, flesh and bone of each region, and the shoes) from
// its appearance row: each slot draws one of its candidate pictures, the right arm and leg
// pieces copy the left ones, and the skin of arms, torso and legs takes a random tint of the row.
// A refresh asked for before the first frame runs after the start's own one.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gs {
class SpriteRenderer;
}

class RoleAppearance : public gs::Component {
 public:
  static constexpr int kSlots = 32;
  // The slot copied by each slot, or -1.
  static int relativeOf(int slot);

  int _id = 0;
  bool bFresh = false;
  int mRefreshes = 0;  // how many times the figure was dressed
  std::array<gs::Ref<gs::Component>, kSlots> mRenders;  // the slots' sprite renderers; none: absent

  void SetId(int id) {
    _id = id;
    bFresh = true;
  }
  int GetId() const { return _id; }
  gs::SpriteRenderer* render(int slot) const;
  void Refresh();

 protected:
  void start() override;
  void update() override;
};
