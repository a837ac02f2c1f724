/*
 * Each frame's pad reading becomes button messages, a simulated touch for firing, or plain aiming.
 * The reading is compared with the previous one to find presses and releases, so the previous one
 * must be replaced only after all the comparisons. The aim direction outlives the stick's return
 * to the centre, which lets the trigger alone fire where the stick last pointed. Readings are
 * stored outside a running fight too, so a button held through a pause is not a new press when
 * play resumes.
 */
#include "game/player/GamepadControls.h"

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

void GamepadControls::awake() { engine().system<gs::Input>().watchPad(); }

bool GamepadControls::poll(State& out) const {
  // The input layer reads the device (or a replay's pad), so a recording holds the pad too.
  const gs::PadState& pad = engine().system<gs::Input>().pad();
  if (!pad.connected) return false;
  using A = gs::PadState::Axis;
  // SDL sticks report down as positive, while State has y up, hence the sign change on both
  // sticks.
  out.leftStick = gs::Vec2(pad.axis(A::LeftX), -pad.axis(A::LeftY));
  out.rightStick = gs::Vec2(pad.axis(A::RightX), -pad.axis(A::RightY));
  out.rightTrigger = pad.axis(A::RightTrigger);
  // Names are resolved to buttons at every reading, so a changed binding needs no further step to
  // take effect.
  for (int b = 0; b < static_cast<int>(Button::Count); ++b)
    out.buttons[b] = pad.button(gs::Input::padButtonFromName(binding(static_cast<Button>(b))));
  return true;
}

void GamepadControls::update() {
  State s;
  if (poll(s)) apply(s);
}

// Only the stick's direction matters, not how far it is pushed: (0.3, 0.4) becomes (0.6, 0.8), a
// point 6 right and 8 up of the shoulder. A stick too close to the centre aims straight right.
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
  // Negating x lets one test serve both sides: -0.5 walks left, 0.5 walks right, and 0.2 lies
  // within the dead zone and does neither.
  const auto held = [](float v) { return v > kDeadZone; };
  const bool wasLeft = held(-mLast.leftStick.x), wasRight = held(mLast.leftStick.x);
  const bool left = held(-s.leftStick.x), right = held(s.leftStick.x);
  if (left != wasLeft) padPress(left ? "leftdown" : "leftup");
  if (right != wasRight) padPress(right ? "rightdown" : "rightup");

  const float aimLength = std::sqrt(s.rightStick.x * s.rightStick.x + s.rightStick.y * s.rightStick.y);
  if (aimLength > kDeadZone) mAim = s.rightStick;
  auto& input = engine().system<gs::Input>();
  const bool fire = s.rightTrigger > 0.5f;
  // The trigger's touch comes from the pad's reading: a recording keeps the reading, not the touch.
  constexpr bool kDerived = true;
  // The order gives the touch its life: down on the first frame of the trigger, moves while it
  // stays held and the stick is out of the dead zone, then up on release. With the trigger idle
  // the stick turns the gun directly, without a touch that would fire.
  if (fire && !mFiring) input.pointerDown(kFinger, aimedScreenPoint(mAim), kDerived);
  else if (fire && aimLength > kDeadZone) input.pointerMove(kFinger, aimedScreenPoint(mAim), kDerived);
  else if (!fire && mFiring) input.pointerUp(kFinger, aimedScreenPoint(mAim), kDerived);
  else if (!fire && aimLength > kDeadZone && player) player->aimAt(gs::Vec3(aimedWorld(mAim), 0));
  mFiring = fire;

  // True for one frame per press, since a button that was already down in the last reading does
  // not count.
  const auto pressedNow = [&](Button b) { return s.buttons[static_cast<int>(b)] && !mLast.buttons[static_cast<int>(b)]; };
  if (pressedNow(Button::Reload)) padPress("reload");
  if (pressedNow(Button::Kick)) padPress("kick");
  // With nothing in the second gun slot there is nothing to change to, so no message goes out.
  if (pressedNow(Button::Switch) && DataManager::getGun2() != 0) padPress(DataManager::isMainWeapon() ? "changeWeapon1" : "changeWeapon2");
  if (pressedNow(Button::Pause)) {
    fight->pause();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::PausePanel);
  }
  mLast = s;
}
