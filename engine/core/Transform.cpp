/*
 * Keeps a tree of transforms whose local values are the stored truth and whose world matrices are
 * computed on demand. A local setter writes its value and calls markDirty, which invalidates the
 * whole subtree; the next localToWorld call rebuilds the matrix from the parents down. World
 * setters convert their target into the parent's space and end in the local setters. Re-parenting
 * reads the world pose first, relinks the sibling lists, then solves for local values that restore
 * it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace gs {
namespace {
// Shared by all transforms. It starts at the same 1 as a new transform's mVersion, so the first
// change yields 2.
uint64_t gVersionCounter = 1;
}

// Descends even into children that are already dirty: their matrices need no more invalidating,
// but their versions must rise again for whoever compares them.
void Transform::markDirty() {
  mDirty = true;
  mVersion = ++gVersionCounter;
  for (Transform* c : mChildren) c->markDirty();
}

uint64_t Transform::worldVersion() const { return mVersion; }

uint64_t Transform::latestVersion() { return gVersionCounter; }

void Transform::setLocalPosition(Vec3 p) {
  mLocalPosition = p;
  markDirty();
}

void Transform::setLocalRotation(float deg) {
  mLocalRotation = deg;
  markDirty();
}

void Transform::setLocalScale(Vec2 s) {
  mLocalScale = s;
  markDirty();
}

// Recurses up through dirty ancestors and stops at the first cached one. The returned reference is
// to the cache, so a later rebuild changes what it shows.
const Mat3& Transform::localToWorld() const {
  if (mDirty) {
    Mat3 local = Mat3::trs(mLocalPosition.xy(), mLocalRotation, mLocalScale);
    mWorld = mParent ? mParent->localToWorld() * local : local;
    mDirty = false;
  }
  return mWorld;
}

Vec3 Transform::position() const {
  const Mat3& m = localToWorld();
  float z = mLocalPosition.z;
  for (Transform* p = mParent; p; p = p->mParent) z += p->mLocalPosition.z;
  return {m.tx, m.ty, z};
}

// Depth adds up along the parents, without scale or rotation: with ancestors at z 2 and 3, a
// target z of 10 is stored as 5. Only x and y go through the parent's inverse matrix.
void Transform::setPosition(Vec3 p) {
  float parentZ = 0;
  for (Transform* q = mParent; q; q = q->mParent) parentZ += q->mLocalPosition.z;
  Vec2 local = mParent ? mParent->worldToLocal().point(p.xy()) : p.xy();
  setLocalPosition(Vec3(local, p.z - parentZ));
}

// The sign flip lets a pose with scale (-1, 1) and no turn read as 0 degrees, not 180.
float Transform::rotationOf(const Mat3& m) {
  // A mirrored pose is read as a rotation with a negative x scale: the x axis points backwards.
  if (m.determinant() < 0) return std::atan2(-m.b, -m.a) * kRad2Deg;
  return std::atan2(m.b, m.a) * kRad2Deg;
}

float Transform::rotation() const { return rotationOf(localToWorld()); }

// With the parent at 30 degrees, a target of 50 stores 20, or -20 if the parent is mirrored.
void Transform::setRotation(float deg) {
  if (!mParent) {
    setLocalRotation(wrapAngle(deg));
    return;
  }
  // Under a mirrored parent a child's turn shows reversed.
  float sign = mParent->localToWorld().determinant() < 0 ? -1.0f : 1.0f;
  setLocalRotation(wrapAngle(sign * (deg - mParent->rotation())));
}

// A plain product of the scales, ignoring rotations between them.
Vec2 Transform::lossyScale() const {
  Vec2 s = mLocalScale;
  for (Transform* p = mParent; p; p = p->mParent) s = {s.x * p->mLocalScale.x, s.y * p->mLocalScale.y};
  return s;
}

void Transform::rotateAround(Vec2 point, float deg) {
  Vec2 pos = position().xy();
  Vec2 off = pos - point;
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  Vec2 rotated{off.x * c - off.y * s, off.x * s + off.y * c};
  setPosition(point + rotated);
  setRotation(rotation() + deg);
}

Vec2 Transform::right() const { return localToWorld().vector({1, 0}).normalized(); }
Vec2 Transform::up() const { return localToWorld().vector({0, 1}).normalized(); }

// Uses the rotation alone, so length is kept whatever the scale. Under a mirrored x scale this
// differs from right(), which follows the matrix and flips.
Vec2 Transform::transformDirection(Vec2 local) const {
  float r = rotation() * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {local.x * c - local.y * s, local.x * s + local.y * c};
}

Vec2 Transform::inverseTransformDirection(Vec2 world) const {
  float r = -rotation() * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {world.x * c - world.y * s, world.x * s + world.y * c};
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->mParent) t = t->mParent;
  return t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return mChildren[static_cast<size_t>(index)];
}

// Each pass resolves one name among direct children, the first match winning: "a/b" looks up "a",
// then "b" below it. A missing name ends the walk with null.
Transform* Transform::find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->mChildren)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->mParent)
    if (t == other) return true;
  return false;
}

int Transform::siblingIndex() const {
  const auto& list = mParent ? mParent->mChildren : mOwner->siblingsAtRoot();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts positions after removal: in [a, b, c], moving a to 2 gives [b, c, a].
// setAsLastSibling relies on the clamp, as it passes the size from before removal.
void Transform::setSiblingIndex(int index) {
  auto& list = mParent ? mParent->mChildren : mOwner->siblingsAtRoot();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::setAsLastSibling() {
  auto& list = mParent ? mParent->mChildren : mOwner->siblingsAtRoot();
  setSiblingIndex(static_cast<int>(list.size()));
}

// mParent selects the list to leave, so it is cleared last.
void Transform::detachFromParent() {
  auto& list = mParent ? mParent->mChildren : mOwner->siblingsAtRoot();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  mParent = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == mParent) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  // Read everything that depends on the old parent before detaching.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  bool wasActive = mOwner->activeInHierarchy();

  detachFromParent();
  mParent = parent;
  if (parent) {
    parent->mChildren.push_back(this);
    mOwner->moveToScene(parent->gameObject().scene());
  } else {
    mOwner->siblingsAtRoot().push_back(this);
  }
  if (worldPositionStays) keepWorldPose(worldPos, worldRot, worldScale);
  else markDirty();
  mOwner->afterParentChanged(wasActive);
}

// A zero parent scale cannot be divided out, so the world scale is stored as it is on that axis.
// Otherwise a world scale of 6 under a parent scale of 2 stores 3.
void Transform::keepWorldPose(Vec3 worldPos, float worldRot, Vec2 worldScale) {
  Vec2 ps = mParent ? mParent->lossyScale() : Vec2{1, 1};
  mLocalScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
  markDirty();
  setPosition(worldPos);
  setRotation(worldRot);
}

void Transform::moveParentKeepingWorldPose(Vec3 parentPosition) {
  if (!mParent) return;
  // Off the parent, at the root, it would hold these local values...
  const Vec3 worldPos = position();
  const Vec2 rootPos = worldPos.xy();
  const float rootZ = worldPos.z - 0.0f;
  const float rootRot = wrapAngle(rotation());
  const Vec2 rootScale = lossyScale();
  // ...and read this pose back from them when put under the parent again.
  const float backRot = rotationOf(Mat3::trs(rootPos, rootRot, rootScale));
  // The pose must be captured before this, since moving the parent moves this transform too.
  mParent->setPosition(parentPosition);
  setAsLastSibling();
  keepWorldPose(Vec3(rootPos, rootZ), backRot, rootScale);
}

}  // namespace gs
