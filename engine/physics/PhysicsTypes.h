#pragma once
// Value types shared by the 2D physics components and their callers.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gs {

class Collider2D;
class GameObject;
class Rigidbody2D;

// Layers are 0-31; a mask has bit n set for layer n.
constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Rays asked for "no limit" are cut here, so Box2D's fractions stay meaningful.
constexpr float kMaxRayDistance = 100000.0f;

inline uint32_t layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // from the other collider towards this one
  float separation = 0;  // negative while they overlap
};

// What a collision callback receives; pointers are valid during the callback.
struct Collision2D {
  Collider2D* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object
  Rigidbody2D* rigidbody = nullptr;    // the other collider's body, if any
  Collider2D* thisCollider = nullptr;  // the receiver's own collider
  std::vector<ContactPoint2D> contacts;  // empty on exit
  Vec2 relativeVelocity;                 // the other body's velocity minus this one's, at the contact
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody2D* rigidbody = nullptr;  // the body the collider belongs to, if any
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / ray length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace gs
