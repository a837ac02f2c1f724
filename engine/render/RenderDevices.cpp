/*
 * Gives each renderer address an id that changes once the renderer is forgotten, and tells
 * watchers before it goes. If a new renderer gets the address that had id 1, idOf() returns a
 * later number and alive() with 1 is false.
 */
#include "engine/render/RenderDevices.h"

#include <map>
#include <vector>

namespace gs {
namespace {

struct Registry {
  std::map<SDL_Renderer*, uint64_t> ids;
  std::multimap<SDL_Renderer*, RenderDevices::Watcher*> watchers;
  // Counting starts at 1, so 0 is never the id of a renderer.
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

void RenderDevices::forget(SDL_Renderer* renderer) {
  Registry& r = registry();
  // Taken out first: a watcher unwatches itself while it is told.
  std::vector<Watcher*> told;
  auto [from, to] = r.watchers.equal_range(renderer);
  for (auto it = from; it != to; ++it) told.push_back(it->second);
  r.watchers.erase(renderer);
  for (Watcher* w : told) w->deviceGoing(renderer);
  // The id goes last, so a watcher that asks for it in deviceGoing() still gets the old one
  // instead of having a new one assigned.
  r.ids.erase(renderer);
}

void RenderDevices::watch(SDL_Renderer* renderer, Watcher* watcher) { registry().watchers.emplace(renderer, watcher); }

void RenderDevices::unwatch(SDL_Renderer* renderer, Watcher* watcher) {
  Registry& r = registry();
  auto [from, to] = r.watchers.equal_range(renderer);
  for (auto it = from; it != to; ++it)
    if (it->second == watcher) {
      r.watchers.erase(it);
      return;
    }
}

void RenderDevices::contentsLost() { ++registry().contents; }

uint64_t RenderDevices::contentsGeneration() { return registry().contents; }

}  // namespace gs
