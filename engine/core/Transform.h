#pragma once
// Position, rotation (degrees about z) and scale of a game object, in a tree of transforms.
// World values are derived from the parents and cached until something above changes.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gs {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : mOwner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *mOwner; }

  // Local pose.
  Vec3 localPosition() const { return mLocalPosition; }
  void setLocalPosition(Vec3 p);
  void setLocalPosition(Vec2 p) { setLocalPosition(Vec3(p, mLocalPosition.z)); }
  float localRotation() const { return mLocalRotation; }  // degrees
  void setLocalRotation(float deg);
  Vec2 localScale() const { return mLocalScale; }
  void setLocalScale(Vec2 s);

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3(p, position().z)); }
  float rotation() const;  // degrees, counter-clockwise
  void setRotation(float deg);
  Vec2 lossyScale() const;
  const Mat3& localToWorld() const;
  Mat3 worldToLocal() const { return localToWorld().inverse(); }

  void translate(Vec2 delta) { setPosition(position().xy() + delta); }
  void rotate(float deg) { setLocalRotation(mLocalRotation + deg); }
  // Rotates the transform about a world point, as if pinned there.
  void rotateAround(Vec2 point, float deg);

  // Unit axes of the object in world space.
  Vec2 right() const;
  Vec2 up() const;

  Vec2 transformPoint(Vec2 local) const { return localToWorld().point(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().point(world); }
  Vec2 transformDirection(Vec2 local) const;
  Vec2 inverseTransformDirection(Vec2 world) const;
  Vec2 transformVector(Vec2 local) const { return localToWorld().vector(local); }

  // Hierarchy.
  Transform* parent() const { return mParent; }
  // worldPositionStays keeps the world pose (true) or keeps the local values (false).
  void setParent(Transform* parent, bool worldPositionStays = true);
  // Moves the parent to a world position while this transform keeps its world pose: the numbers
  // are exactly those of setParent(nullptr), moving the parent, then setParent(parent) (this
  // ends up the parent's last child, as then), but nothing below hears of a re-parenting, since
  // the tree is the same afterwards. A figure's root following its ragdoll every step.
  void moveParentKeepingWorldPose(Vec3 parentPosition);
  Transform* root();
  int childCount() const { return static_cast<int>(mChildren.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return mChildren; }
  // A child by name, or a path of names separated by '/'.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform* other) const;

  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  // Bumped whenever this transform's world pose may have changed (also through a parent).
  // Physics compares it to know which bodies to move.
  uint64_t worldVersion() const;
  // The newest version of any transform: it moves whenever any pose changes, so a system that
  // saw the same value last time knows no transform changed since.
  static uint64_t latestVersion();

 private:
  friend class GameObject;
  friend class SceneManager;
  void markDirty();
  void detachFromParent();
  // The rotation a world matrix shows, as rotation() reads it.
  static float rotationOf(const Mat3& world);
  // Local values that give this world pose under the current parent, as setParent works them out.
  void keepWorldPose(Vec3 worldPos, float worldRot, Vec2 worldScale);

  GameObject* mOwner;
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  Vec3 mLocalPosition;
  float mLocalRotation = 0;
  Vec2 mLocalScale{1, 1};
  mutable Mat3 mWorld;
  mutable bool mDirty = true;
  uint64_t mVersion = 1;
};

}  // namespace gs
