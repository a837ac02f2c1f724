#pragma once
// Turns this frame's touches (the mouse is finger 0) into pointer events for the UI: enter, exit,
// down, up, click, begin drag, drag, end drag and drop, for several fingers at once. It runs in
// the input phase right after Input (order -900), so components see this frame's clicks in their
// update and can ask whether a touch lies over the UI.
//
// A press goes to the first object from the topmost hit graphic upwards that receives presses
// (or clicks); a click is sent when the finger lifts over the same receiver without a drag having
// started. A drag starts when the finger has moved dragThreshold pixels; if its receiver is not
// the pressed object, the press is released and the click forgotten (a list scrolls instead of
// its row being clicked).
#include <map>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UISystem.h"

namespace gs {

class Engine;
struct Touch;

class EventSystem : public System {
 public:
  explicit EventSystem(Engine& engine);

  int order() const override { return frameOrder(FramePlace::UIEvents); }
  void onPhase(FramePhase phase) override;

  // Whether this frame's touch of that finger lies over a UI graphic that takes hits.
  // False for a finger that has no touch this frame.
  bool isPointerOverGameObject(int fingerId = 0) const { return mOver.count(fingerId) > 0; }
  // Whether any graphic takes hits at that point now (layout as of the last preparation).
  bool isPointOverUI(Vec2 screen) const;

  float dragThreshold() const { return mDragThreshold; }
  void setDragThreshold(float pixels) { mDragThreshold = pixels; }
  // Switched off, touches pass by the UI (nothing is pressed or over it).
  bool enabled() const { return mEnabled; }
  void setEnabled(bool on);

  // The state of a finger being tracked, or null.
  const PointerEventData* pointer(int fingerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the hovered object and its parents
  };
  void processTouch(const Touch& touch);
  void press(Pointer& p, GameObject* hit);
  void release(Pointer& p, GameObject* hit, bool canceled);
  void moveDrag(Pointer& p);
  void updateHover(Pointer& p, GameObject* hit);
  void releaseAll();

  Engine& mEngine;
  std::map<int, Pointer> mPointers;
  std::set<int> mOver;
  float mDragThreshold = 10;
  bool mEnabled = true;
};

}  // namespace gs
