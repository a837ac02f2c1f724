#include "game/scenes/GameScenes.h"

#include <SDL.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdvertOverlay.h"
#include "engine/host/HostAppEvents.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStart.h"
#include "game/flow/UIEntry.h"
#include "game/platform/ADUtil.h"
#include "game/scenes/FightScene.h"
#include "game/screens/ScreenTypes.h"
#include "game/ui/UIManager.h"

namespace {

// Behind every screen: the game's backdrop, until a camera draws a scene over it.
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

gs::GameObject* fullScreen(gs::GameObject& parent, const std::string& name) {
  gs::GameObject* go = parent.createChild(name);
  auto* rt = go->addComponent<gs::RectTransform>();
  rt->setAnchors(gs::Vec2(0, 0), gs::Vec2(1, 1));
  rt->setSizeDelta(gs::Vec2(0, 0));
  return go;
}

// The root that lives as long as the program: the game manager with the music player, and the
// UI root with its two layers and the dimming mask.
void buildPersistentRoot(gs::Scene& scene, GameStart& boot) {
  gs::GameObject* root = scene.createObject("GameManager");
  scene.engine().scenes().dontDestroyOnLoad(root);
  root->addComponent<gs::AudioSource>();  // the music player
  root->addComponent<GameManager>();
  root->addComponent<gs::HostAppEvents>();  // window and app events become host messages
  root->addComponent<gs::HostAdvertOverlay>();  // the desktop host's adverts, over everything

  gs::GameObject* ui = scene.createObject("UIRoot");
  scene.engine().scenes().dontDestroyOnLoad(ui);
  // Every panel is laid out on the 1920 x 1080 canvas: it must fit whole on phones wider than
  // 16:9 and on narrower desktop windows alike.
  ui->addComponent<gs::Canvas>()->setScaleMode(gs::CanvasScaleMode::Expand);
  ui->addComponent<UIEntry>();
  auto* manager = ui->addComponent<UIManager>();
  gs::GameObject* base = fullScreen(*ui, "BaseLayer");
  gs::GameObject* dialogs = fullScreen(*ui, "DialogLayer");
  gs::GameObject* mask = fullScreen(*dialogs, "mask");
  mask->addComponent<gs::Image>()->setColor(gs::Color(0, 0, 0, 0.6f));  // also catches touches
  manager->setLayers(base, dialogs, mask);
  boot.canvas = ui;
}

void buildBoot(gs::Scene& scene) {
  scene.system<BackdropFill>();
  gs::Engine& engine = scene.engine();
  // The game's memory: host (unless the program installed one); GameStart loads the rest.
  if (!gs::HostBridge::installed()) gs::HostBridge::install<gs::DesktopHost>(engine.config());
  DataManager::setResources(&engine.system<gs::Resources>());
  ADUtil::configure(engine.config());
  ScreenTypes::registerAll(engine);
  auto* boot = scene.createObject("GameStart")->addComponent<GameStart>();
  if (!GameManager::instance()) buildPersistentRoot(scene, *boot);
}

void buildMenu(gs::Scene& scene) { scene.system<BackdropFill>(); }

void buildFight(gs::Scene& scene) {
  scene.system<BackdropFill>();
  FightScene::build(scene);
}

}  // namespace

namespace GameScenes {

void registerAll(gs::SceneManager& scenes) {
  scenes.registerScene(kBoot, "Boot", buildBoot);
  scenes.registerScene(kMenu, "Menu", buildMenu);
  scenes.registerScene(kFight, "Fight", buildFight);
}

}  // namespace GameScenes
