#pragma once
// Reading and writing the animatable properties of one node (transform, active flag, sprite
// renderer), shared by animators and by direct clip sampling.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace gs {

class GameObject;
class Sprite;
class SpriteRenderer;

namespace anim {

// The node at a relative path below `root` ("" is the root itself), or null.
GameObject* resolvePath(GameObject& root, const std::string& path);
float readFloat(GameObject& node, AnimProperty p);
// Skips the write when the value is already there, so unchanged transforms stay clean.
void writeFloat(GameObject& node, AnimProperty p, float v);
std::shared_ptr<Sprite> readSprite(GameObject& node);
void writeSprite(GameObject& node, const std::shared_ptr<Sprite>& sprite);

// Colours and sprites live on the node's SpriteRenderer. Callers that write every frame find it
// once and use these forms; a null renderer reads as white (no sprite) and takes no writes.
inline bool usesRenderer(AnimProperty p) {
  return p == AnimProperty::ColorR || p == AnimProperty::ColorG || p == AnimProperty::ColorB ||
         p == AnimProperty::ColorA || p == AnimProperty::Sprite;
}
float readFloat(GameObject& node, SpriteRenderer* renderer, AnimProperty p);
void writeFloat(GameObject& node, SpriteRenderer* renderer, AnimProperty p, float v);
std::shared_ptr<Sprite> readSprite(SpriteRenderer* renderer);
void writeSprite(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite);

}  // namespace anim
}  // namespace gs
