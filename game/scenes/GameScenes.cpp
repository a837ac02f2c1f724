#include "game/scenes/GameScenes.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/io/Resources.h"
#include "game/data/DataManager.h"

namespace {

// Until the fight camera exists the boot scene only fills the screen with the game's backdrop.
class BackdropFill : public gs::System {
 public:
  explicit BackdropFill(gs::Scene&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Backdrop); }
  void render(SDL_Renderer* r, int w, int h) override {
    SDL_SetRenderDrawColor(r, 24, 20, 22, 255);
    SDL_Rect all{0, 0, w, h};
    SDL_RenderFillRect(r, &all);
  }
};

void buildBoot(gs::Scene& scene) {
  scene.system<BackdropFill>();
  scene.createObject("GameStart");
  // The game's memory: host (unless the program installed one), sheets, save file.
  gs::Engine& engine = scene.engine();
  if (!gs::HostBridge::installed()) gs::HostBridge::install<gs::DesktopHost>(engine.config());
  DataManager::setResources(&engine.system<gs::Resources>());
  if (!DataManager::init()) engine.quit(1);  // a broken sheet: boot cannot go on
}

void buildMenu(gs::Scene& scene) { scene.system<BackdropFill>(); }
void buildFight(gs::Scene& scene) { scene.system<BackdropFill>(); }

}  // namespace

namespace GameScenes {

void registerAll(gs::SceneManager& scenes) {
  scenes.registerScene(kBoot, "Boot", buildBoot);
  scenes.registerScene(kMenu, "Menu", buildMenu);
  scenes.registerScene(kFight, "Fight", buildFight);
}

}  // namespace GameScenes
