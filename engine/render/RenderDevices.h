#pragma once
// SDL frees every texture of a renderer when the renderer goes, and a new renderer may get the
// old one's address. Texture GPU copies therefore remember which incarnation of a renderer they
// belong to. Whoever destroys a renderer that drew engine textures calls forget() first.
#include <cstdint>

struct SDL_Renderer;

namespace gs {

class RenderDevices {
 public:
  // The id of this incarnation of the renderer (assigned on first sight).
  static uint64_t idOf(SDL_Renderer* renderer);
  // True while the renderer seen with that id has not been forgotten.
  static bool alive(SDL_Renderer* renderer, uint64_t id);
  static void forget(SDL_Renderer* renderer);

  // A device was reset and may have lost its textures' pixels: every GPU copy made before this
  // call uploads its whole picture again before it is next drawn.
  static void contentsLost();
  // Counts contentsLost() calls; copies compare it with the value they last uploaded under.
  static uint64_t contentsGeneration();
};

}  // namespace gs
