#pragma once
// A meat chunk thrown off a zombie: it flies up and back, falls to a height somewhere on the
// floor band, slides a little and lies there behind the figures; twenty seconds later it goes
// back to its pool. `Meat` leaves a splat on the floor where it lands; `Meat2` (Meat2.h) does not.
// Taken from its pool and switched on by Effect::throwMeat.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gs {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace gs
class ObjectPool;

class Meat : public gs::Component {
 public:
  static constexpr float kLyingTime = 20;  // seconds a landed chunk and its splat stay

  float minX = -3;  // the throw: x speed in [minX, 0], y speed in [0, maxY]
  float maxY = 5;
  float limit = 0;  // world y where it lands, drawn anew at each throw
  bool once = true;  // still flying
  // The floor band it lands on (world y, lowest and highest).
  float landLow = -3.4f, landHigh = -1.7f;
  gs::Ref<gs::Rigidbody2D> rb;
  gs::Ref<gs::SpriteRenderer> spriteRen;
  std::vector<std::shared_ptr<gs::Sprite>> meatSpri;   // chunk pictures
  std::vector<std::shared_ptr<gs::Sprite>> meatSpri2;  // splat pictures (Meat only)
  float gravity = 1;
  int sortLayer = 0, sortOrder = 0;

  // A blast's throw: wider and higher.
  void changeSpeed();

 protected:
  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  // The pool the chunk goes back to, and whether it leaves a splat.
  virtual ObjectPool* homePool() const;
  virtual bool leavesSplat() const { return true; }

 private:
  void land();
  void settle();
};
