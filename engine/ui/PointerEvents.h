#pragma once
// Pointer events and the interfaces that receive them. A component implements the interfaces
// it wants; the event system delivers to the first object, from the hit one upwards, that has
// a receiver. Positions and deltas are output pixels (origin bottom-left, y up), which is also
// world space for widgets under a screen-space canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {

class Graphic;

struct PointerEventData {
  int pointerId = 0;  // the finger; the mouse is 0
  Vec2 position;
  Vec2 delta;          // since the last frame
  Vec2 pressPosition;
  bool dragging = false;
  // Whether releasing now would still count as a click.
  bool eligibleForClick = false;
  // A receiver of the potential drag may clear it so the drag starts with the first movement.
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;  // the object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes the drag
  Ref<GameObject> rawPointerPress;
  Graphic* hitGraphic = nullptr;  // valid during delivery only
  // Set by a receiver so that the event goes no further (drag and drop use it).
  bool used = false;
  void use() { used = true; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
// Told on press, before any drag starts (sliders jump to the pointer; scroll areas stop).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void onDrop(PointerEventData& e) = 0;
};

}  // namespace gs
