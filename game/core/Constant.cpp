/*
 * Turns the shared enumerations into text, and a platform event's text back into its member. The
 * naming functions are plain switches returning string literals, so a caller may keep the pointer
 * and must not free it. The reverse lookup compares against the same switch, which keeps both
 * directions in step.
 */
#include "game/core/Constant.h"

const char* Constant::eventName(EventEnum id) {
  switch (id) {
    case EventEnum::CoinChange: return "CoinChange";
    case EventEnum::HPChange: return "HPChange";
    case EventEnum::WeaponChange: return "WeaponChange";
    case EventEnum::LifeChange: return "LifeChange";
    case EventEnum::FenceChange: return "FenceChange";
    case EventEnum::BuyWeapon: return "BuyWeapon";
    case EventEnum::UIFightButton: return "UIFightButton";
    case EventEnum::PlayePosition: return "PlayePosition";
    case EventEnum::UIBulletPanel: return "UIBulletPanel";
    case EventEnum::BulletChange: return "BulletChange";
    case EventEnum::GameStatusChange: return "GameStatusChange";
    case EventEnum::PlayerDead: return "PlayerDead";
    case EventEnum::ZombieClear: return "ZombieClear";
    case EventEnum::ZombieDead: return "ZombieDead";
    case EventEnum::GameCoinChange: return "GameCoinChange";
    case EventEnum::GameScoreChange: return "GameScoreChange";
    case EventEnum::GameRescueNumChange: return "GameRescueNumChange";
    case EventEnum::GameHitNumChange: return "GameHitNumChange";
    case EventEnum::GameKillNumChange: return "GameKillNumChange";
    case EventEnum::IsEnterGame: return "IsEnterGame";
    case EventEnum::UIOpen: return "UIOpen";
    case EventEnum::UIClose: return "UIClose";
  }
  // Placed after the switch and not in a default label, so compilers that check enum switches can
  // still report a member without a case. A cast number that matches no member ends up here.
  return "";
}

const char* Constant::statusName(GameStatus status) {
  switch (status) {
    case GameStatus::Idle: return "Idle";
    case GameStatus::Start: return "Start";
    case GameStatus::Playing: return "Playing";
    case GameStatus::Pause: return "Pause";
    case GameStatus::Over: return "Over";
  }
  return "";
}

const char* Constant::plaformEventName(PlaformEvent event) {
  switch (event) {
    case PlaformEvent::Pause: return "Pause";
    case PlaformEvent::Resume: return "Resume";
    case PlaformEvent::Exit: return "Exit";
    case PlaformEvent::AdFinish: return "AdFinish";
    case PlaformEvent::AdClose: return "AdClose";
  }
  return "";
}

// The match is exact and case-sensitive: "Resume" fails at 1001 and matches at 1002, while
// "resume" matches nothing. On false, out keeps the caller's value.
bool Constant::parsePlaformEvent(const std::string& name, PlaformEvent& out) {
  // Counting by number needs the members to stay contiguous from Pause (1001) to AdClose (1005). A
  // gap would yield an empty name, which an empty message would then match, and a member added
  // after AdClose needs this bound moved.
  for (int v = static_cast<int>(PlaformEvent::Pause); v <= static_cast<int>(PlaformEvent::AdClose); ++v) {
    auto e = static_cast<PlaformEvent>(v);
    if (name == plaformEventName(e)) {
      out = e;
      return true;
    }
  }
  return false;
}

const char* Constant::layerName(LayerEnum layer) {
  switch (layer) {
    case LayerEnum::Default: return "Default";
    case LayerEnum::TransparentFX: return "TransparentFX";
    case LayerEnum::Ignore_Raycast: return "Ignore_Raycast";
    case LayerEnum::UI: return "UI";
    case LayerEnum::Enemy: return "Enemy";
    case LayerEnum::Bullet: return "Bullet";
    case LayerEnum::Disappear: return "Disappear";
    case LayerEnum::Player: return "Player";
    case LayerEnum::Dir: return "Dir";
    case LayerEnum::DamagePart: return "DamagePart";
    case LayerEnum::Zombieani: return "Zombieani";
    case LayerEnum::Zombiea: return "Zombiea";
    case LayerEnum::Zombieb: return "Zombieb";
    case LayerEnum::Zombiec: return "Zombiec";
    case LayerEnum::Zombied: return "Zombied";
    case LayerEnum::Zombiee: return "Zombiee";
    case LayerEnum::Zombief: return "Zombief";
    case LayerEnum::fence: return "fence";
    case LayerEnum::Doctor: return "Doctor";
    case LayerEnum::Max: return "Max";
  }
  // Layer numbers jump from fence (17) to Doctor (21), so 18, 19 and 20 come out empty.
  return "";
}

// Max gets a name like the others, so a non-empty result does not prove that the value is a real
// tag.
const char* Constant::tagName(TagEnum tag) {
  switch (tag) {
    case TagEnum::Bullet: return "Bullet";
    case TagEnum::Disappear: return "Disappear";
    case TagEnum::ZombieOfWhole: return "ZombieOfWhole";
    case TagEnum::Leg: return "Leg";
    case TagEnum::Head: return "Head";
    case TagEnum::Body: return "Body";
    case TagEnum::Stomach: return "Stomach";
    case TagEnum::Hand: return "Hand";
    case TagEnum::Floor: return "Floor";
    case TagEnum::Shoulder: return "Shoulder";
    case TagEnum::RigidAll: return "RigidAll";
    case TagEnum::RigidFrontFoot: return "RigidFrontFoot";
    case TagEnum::RigidBackFoot: return "RigidBackFoot";
    case TagEnum::Player: return "Player";
    case TagEnum::DefensePart: return "DefensePart";
    case TagEnum::fence: return "fence";
    case TagEnum::Max: return "Max";
  }
  return "";
}
