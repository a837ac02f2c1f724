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
  // Calls deviceGoing() on everything watching the renderer, then forgets it.
  static void forget(SDL_Renderer* renderer);

  // Something that keeps its only copy of data in a renderer's textures and must take it back
  // before the renderer goes.
  class Watcher {
   public:
    virtual void deviceGoing(SDL_Renderer* renderer) = 0;

   protected:
    ~Watcher() = default;
  };
  static void watch(SDL_Renderer* renderer, Watcher* watcher);
  static void unwatch(SDL_Renderer* renderer, Watcher* watcher);

  // A device was reset and may have lost its textures' pixels: every GPU copy made before this
  // call uploads its whole picture again before it is next drawn.
  static void contentsLost();
  // Counts contentsLost() calls; copies compare it with the value they last uploaded under.
  static uint64_t contentsGeneration();
};

}  // namespace gs
