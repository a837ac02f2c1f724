#pragma once
// The base of the anchored joints. A joint links the Rigidbody2D of its own object to a connected
// body, or to a fixed point in the world when there is none. It is built when both bodies are in
// the world and the joint is enabled; switching it off removes it from Box2D at once.
// The anchor is in the own object's local space; the connected anchor in the connected object's
// (world space without a connected body). Each is configured once when the joint is first built.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"  // Value.h needs it complete wherever Component.h goes
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace gs {

class Physics2D;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const;
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return mAnchor; }
  void setAnchor(Vec2 anchor);
  Vec2 connectedAnchor() const { return mConnectedAnchor; }
  // Setting it switches the automatic configuration off.
  void setConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return mAutoConnectedAnchor; }
  void setAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return mEnableCollision; }
  void setEnableCollision(bool on);

  Rigidbody2D* attachedRigidbody() const;
  // Built in Box2D (enabled, and both bodies in the world).
  bool isBuilt() const { return mJoint != nullptr; }

 protected:
  Joint2D() = default;
  void onEnable() override;
  void onDisable() override;
  void onTransformParentChanged() override;

  struct Frames {
    b2Body* bodyA;  // the connected body or the world's ground
    b2Body* bodyB;  // the own body
    Vec2 localAnchorA;
    Vec2 localAnchorB;
    Vec2 worldAnchorA;
    Vec2 worldAnchorB;
    float angleA;  // radians, from the transforms
    float angleB;
    bool collideConnected;
  };
  virtual b2Joint* createJoint(b2World& world, const Frames& frames) = 0;
  // The joint's settings changed in a way Box2D cannot take in place.
  void rebuild();
  b2Joint* joint() const { return mJoint; }
  // Mass dependent settings (spring stiffness) are refreshed here.
  virtual void massChanged() {}
  // A new connected body: what was measured from the old pair is measured again.
  virtual void connectionChanged() {}

 private:
  friend class Physics2D;

  bool tryBuild();
  void destroyJoint();
  bool uses(const b2Body* body) const;

  Physics2D* mWorld = nullptr;
  b2Joint* mJoint = nullptr;
  size_t mWorldIndex = 0;
  Ref<Rigidbody2D> mConnected;
  bool mHasConnected = false;  // a body was named; if it dies the joint stays unbuilt
  Vec2 mAnchor;
  Vec2 mConnectedAnchor;
  bool mAutoConnectedAnchor = true;
  bool mConnectedAnchorSet = false;
  bool mEnableCollision = false;
  bool mWarned = false;
};

}  // namespace gs
