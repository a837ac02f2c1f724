#include "engine/render/RenderDevices.h"

#include <map>

namespace gs {
namespace {

struct Registry {
  std::map<SDL_Renderer*, uint64_t> ids;
  uint64_t next = 1;
  uint64_t contents = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

uint64_t RenderDevices::idOf(SDL_Renderer* renderer) {
  Registry& r = registry();
  auto it = r.ids.find(renderer);
  if (it != r.ids.end()) return it->second;
  uint64_t id = r.next++;
  r.ids.emplace(renderer, id);
  return id;
}

bool RenderDevices::alive(SDL_Renderer* renderer, uint64_t id) {
  const Registry& r = registry();
  auto it = r.ids.find(renderer);
  return it != r.ids.end() && it->second == id;
}

void RenderDevices::forget(SDL_Renderer* renderer) { registry().ids.erase(renderer); }

void RenderDevices::contentsLost() { ++registry().contents; }

uint64_t RenderDevices::contentsGeneration() { return registry().contents; }

}  // namespace gs
