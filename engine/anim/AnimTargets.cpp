/*
 * Maps each animatable property to the getter and setter that serve it on a node's transform,
 * active flag or SpriteRenderer. The forms without a renderer argument look one up on the node and
 * hand over to the forms that take it, where the real work is done. Writers compare with the
 * present value first and call no setter when nothing differs.
 */
#include "engine/anim/AnimTargets.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace gs::anim {

GameObject* resolvePath(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* t = root.transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

// Alpha is the default case, so a property that is not a colour would read as alpha; callers pass
// colours only.
static float colorPart(const Color& c, AnimProperty p) {
  switch (p) {
    case AnimProperty::ColorR: return c.r;
    case AnimProperty::ColorG: return c.g;
    case AnimProperty::ColorB: return c.b;
    default: return c.a;
  }
}

float readFloat(GameObject& node, AnimProperty p) {
  // The component search runs only for properties kept on the renderer; a transform read does
  // without it.
  return readFloat(node, usesRenderer(p) ? node.getComponent<SpriteRenderer>() : nullptr, p);
}

float readFloat(GameObject& node, SpriteRenderer* r, AnimProperty p) {
  Transform& t = node.transform();
  switch (p) {
    case AnimProperty::PositionX: return t.localPosition().x;
    case AnimProperty::PositionY: return t.localPosition().y;
    case AnimProperty::PositionZ: return t.localPosition().z;
    case AnimProperty::RotationZ: return t.localRotation();
    case AnimProperty::ScaleX: return t.localScale().x;
    case AnimProperty::ScaleY: return t.localScale().y;
    case AnimProperty::Active: return node.activeSelf() ? 1.0f : 0.0f;
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA: return r ? colorPart(r->color(), p) : 1.0f;
    // A sprite has no number to give; readSprite serves it.
    case AnimProperty::Sprite: return 0;
  }
  return 0;
}

void writeFloat(GameObject& node, AnimProperty p, float v) {
  writeFloat(node, usesRenderer(p) ? node.getComponent<SpriteRenderer>() : nullptr, p, v);
}

void writeFloat(GameObject& node, SpriteRenderer* r, AnimProperty p, float v) {
  Transform& t = node.transform();
  switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY:
    case AnimProperty::PositionZ: {
      Vec3 pos = t.localPosition();
      // The reference picks one axis of the local copy, so the other two go back to the transform
      // as they were.
      float& slot = p == AnimProperty::PositionX ? pos.x : (p == AnimProperty::PositionY ? pos.y : pos.z);
      if (slot == v) return;
      slot = v;
      t.setLocalPosition(pos);
      return;
    }
    case AnimProperty::RotationZ:
      if (t.localRotation() != v) t.setLocalRotation(v);
      return;
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY: {
      Vec2 s = t.localScale();
      float& slot = p == AnimProperty::ScaleX ? s.x : s.y;
      if (slot == v) return;
      slot = v;
      t.setLocalScale(s);
      return;
    }
    case AnimProperty::Active: {
      // Curves carry the flag as a float, so a threshold makes the switch: 0.5 is still off, 0.6
      // is on.
      bool on = v > 0.5f;
      if (node.activeSelf() != on) node.setActive(on);
      return;
    }
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA: {
      if (!r) return;
      Color c = r->color();
      float& slot = p == AnimProperty::ColorR ? c.r
                    : p == AnimProperty::ColorG ? c.g
                    : p == AnimProperty::ColorB ? c.b : c.a;
      if (slot == v) return;
      slot = v;
      r->setColor(c);
      return;
    }
    case AnimProperty::Sprite: return;
  }
}

std::shared_ptr<Sprite> readSprite(GameObject& node) { return readSprite(node.getComponent<SpriteRenderer>()); }

void writeSprite(GameObject& node, const std::shared_ptr<Sprite>& sprite) {
  writeSprite(node.getComponent<SpriteRenderer>(), sprite);
}

std::shared_ptr<Sprite> readSprite(SpriteRenderer* r) { return r ? r->sprite() : nullptr; }

void writeSprite(SpriteRenderer* r, const std::shared_ptr<Sprite>& sprite) {
  // Compared by pointer: two separate sprites with equal content still count as a change.
  if (r && r->sprite() != sprite) r->setSprite(sprite);
}

}  // namespace gs::anim
