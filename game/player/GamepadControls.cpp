#include "game/player/GamepadControls.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/ui/UIManager.h"

namespace {
void padPress(const std::string& button) {
  EventManager::Instance().Emit(Constant::EventEnum::UIFightButton, gs::Value::List{gs::Value(button)});
}
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}
}  // namespace

const char* GamepadControls::buttonAction(Button b) {
  switch (b) {
    case Button::Reload: return "reload";
    case Button::Switch: return "switch";
    case Button::Kick: return "kick";
    case Button::Pause: return "pause";
    case Button::Count: break;
  }
  return "";
}

std::string GamepadControls::defaultButton(Button b) {
  switch (b) {
    case Button::Reload: return "x";
    case Button::Switch: return "y";
    case Button::Kick: return "b";
    case Button::Pause: return "start";
    case Button::Count: break;
  }
  return "";
}

std::string GamepadControls::binding(Button b) const {
  return engine().system<gs::PlayerPrefs>().getString(std::string("pad.") + buttonAction(b), defaultButton(b));
}

void GamepadControls::bind(Button b, const std::string& sdlButtonName) {
  engine().system<gs::PlayerPrefs>().setString(std::string("pad.") + buttonAction(b), sdlButtonName);
}

void GamepadControls::awake() {
  mSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamepadControls::onDestroy() {
  if (mPad) SDL_GameControllerClose(static_cast<SDL_GameController*>(mPad));
  mPad = nullptr;
  if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadControls::poll(State& out) {
  if (!mSubsystem) return false;
  auto* pad = static_cast<SDL_GameController*>(mPad);
  if (pad && !SDL_GameControllerGetAttached(pad)) {
    SDL_GameControllerClose(pad);
    mPad = pad = nullptr;
  }
  if (!pad) {
    // Look for a newly plugged pad now and then, not every frame.
    mScan -= time().unscaledDeltaTime();
    if (mScan > 0) return false;
    mScan = 1;
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    mPad = pad;
    if (!pad) return false;
  }
  SDL_GameControllerUpdate();
  out.leftStick = gs::Vec2(axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  out.rightStick = gs::Vec2(axis(pad, SDL_CONTROLLER_AXIS_RIGHTX), -axis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  out.rightTrigger = axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  for (int b = 0; b < static_cast<int>(Button::Count); ++b) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(binding(static_cast<Button>(b)).c_str());
    out.buttons[b] = button != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(pad, button) != 0;
  }
  return true;
}

void GamepadControls::update() {
  State s;
  if (poll(s)) apply(s);
}

gs::Vec2 GamepadControls::aimedWorld(gs::Vec2 stick) const {
  if (!player) return {};
  const gs::Vec3 from = player->mShoulder ? player->mShoulder->position() : player->transform().position();
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  const gs::Vec2 d = length > 1e-4f ? gs::Vec2(stick.x / length, stick.y / length) : gs::Vec2(1, 0);
  return gs::Vec2(from.x + d.x * kAimReach, from.y + d.y * kAimReach);
}

gs::Vec2 GamepadControls::aimedScreenPoint(gs::Vec2 stick) const {
  GameController* fight = GameController::Instance();
  gs::Camera* cam = fight ? fight->GetCamera() : nullptr;
  if (!cam) return {};
  const gs::Vec3 s = cam->WorldToScreenPoint(gs::Vec3(aimedWorld(stick), 0));
  return gs::Vec2(s.x, s.y);
}

void GamepadControls::apply(const State& s) {
  GameController* fight = GameController::Instance();
  if (!fight || fight->status() != Constant::GameStatus::Playing || engine().time().timeScale() <= 0.001f) {
    mLast = s;
    return;
  }
  const auto held = [](float v) { return v > kDeadZone; };
  const bool wasLeft = held(-mLast.leftStick.x), wasRight = held(mLast.leftStick.x);
  const bool left = held(-s.leftStick.x), right = held(s.leftStick.x);
  if (left != wasLeft) padPress(left ? "leftdown" : "leftup");
  if (right != wasRight) padPress(right ? "rightdown" : "rightup");

  const float aimLength = std::sqrt(s.rightStick.x * s.rightStick.x + s.rightStick.y * s.rightStick.y);
  if (aimLength > kDeadZone) mAim = s.rightStick;
  auto& input = engine().system<gs::Input>();
  const bool fire = s.rightTrigger > 0.5f;
  if (fire && !mFiring) input.pointerDown(kFinger, aimedScreenPoint(mAim));
  else if (fire && aimLength > kDeadZone) input.pointerMove(kFinger, aimedScreenPoint(mAim));
  else if (!fire && mFiring) input.pointerUp(kFinger, aimedScreenPoint(mAim));
  else if (!fire && aimLength > kDeadZone && player) player->aimAt(gs::Vec3(aimedWorld(mAim), 0));
  mFiring = fire;

  const auto pressedNow = [&](Button b) { return s.buttons[static_cast<int>(b)] && !mLast.buttons[static_cast<int>(b)]; };
  if (pressedNow(Button::Reload)) padPress("reload");
  if (pressedNow(Button::Kick)) padPress("kick");
  if (pressedNow(Button::Switch) && DataManager::getGun2() != 0) padPress(DataManager::isMainWeapon() ? "changeWeapon1" : "changeWeapon2");
  if (pressedNow(Button::Pause)) {
    fight->pause();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::PausePanel);
  }
  mLast = s;
}
