#pragma once
// Wound stamps painted into a part's texture through the texture API: a blood splash blended
// over what is drawn, and a hole that clears the skin so the layer below shows. Stamps are
// placed as the wound painter places them: the stamp's pivot at the given texture pixel.
#include "engine/core/Math.h"

namespace gs {
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace gs

namespace figures {

// Gives the renderer's sprite a texture of its own, so stamping changes this figure only.
// Returns that texture.
gs::Texture2D& ownTexture(gs::SpriteRenderer& renderer);
// Blends the stamp's colour, by its alpha, over the target's drawn pixels; returns how many changed.
int stampBlood(gs::Texture2D& target, const gs::Sprite& stamp, gs::Vec2 at);
// Makes the target transparent where both it and the stamp are drawn; returns how many cleared.
int cutHole(gs::Texture2D& target, const gs::Sprite& stamp, gs::Vec2 at);

}  // namespace figures
