#pragma once
// Reading and writing the animatable properties of one node (transform, active flag, sprite
// renderer), shared by animators and by direct clip sampling.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace gs {

class GameObject;
class Sprite;

namespace anim {

// The node at a relative path below `root` ("" is the root itself), or null.
GameObject* resolvePath(GameObject& root, const std::string& path);
float readFloat(GameObject& node, AnimProperty p);
// Skips the write when the value is already there, so unchanged transforms stay clean.
void writeFloat(GameObject& node, AnimProperty p, float v);
std::shared_ptr<Sprite> readSprite(GameObject& node);
void writeSprite(GameObject& node, const std::shared_ptr<Sprite>& sprite);

}  // namespace anim
}  // namespace gs
