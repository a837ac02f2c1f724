#pragma once
// The enumerations every part of the game shares, and the weapon lists' two colours.
#include <string>

#include "engine/core/Math.h"

struct Constant {
  static constexpr gs::Color Color_WeaponSelect{99 / 255.0f, 199 / 255.0f, 1.0f, 1.0f};
  static constexpr gs::Color Color_WeaponNormal{222 / 255.0f, 223 / 255.0f, 222 / 255.0f, 1.0f};

  // Event ids of the bus; each comment gives the payload, in order.
  enum class EventEnum : int {
    CoinChange = 1001,           // [previous balance float, new balance float]
    HPChange = 1002,             // [player health float]
    WeaponChange = 1003,         // [gun 1 int, gun 2 int] or null
    LifeChange = 1004,           // [life count int]
    FenceChange = 1005,          // [fence health int]
    BuyWeapon = 1006,            // null
    UIFightButton = 1007,        // [button name string]
    PlayePosition = 1008,        // [player position Vec3]
    UIBulletPanel = 1009,        // [slot index int]
    BulletChange = 1010,         // null
    GameStatusChange = 1011,     // [GameStatus, success bool]
    PlayerDead = 1012,           // null
    ZombieClear = 1013,          // null
    ZombieDead = 1014,           // [the dying zombie's object]
    GameCoinChange = 1015,       // [previous float, new float]
    GameScoreChange = 1016,      // [previous float, new float]
    GameRescueNumChange = 1017,  // [previous int, new int]
    GameHitNumChange = 1018,     // [previous int, new int]
    GameKillNumChange = 1019,    // [kills int, zombies still to kill int]
    IsEnterGame = 1020,          // [first-start flag bool]
    UIOpen = 1021,               // [panel name string]
    UIClose = 1022,              // [panel name string]
  };

  enum class GameStatus : int { Idle = 0, Start = 1, Playing = 2, Pause = 3, Over = 4 };

  // Host application messages; the host sends the member name as text.
  enum class PlaformEvent : int { Pause = 1001, Resume = 1002, Exit = 1003, AdFinish = 1004, AdClose = 1005 };

  // Scene layers; the name is the layer's name. Doctor must stay at index 21.
  enum class LayerEnum : int {
    Default = 0,
    TransparentFX = 1,
    Ignore_Raycast = 2,
    UI = 3,
    Enemy = 4,
    Bullet = 5,
    Disappear = 6,
    Player = 7,
    Dir = 8,
    DamagePart = 9,
    Zombieani = 10,
    Zombiea = 11,
    Zombieb = 12,
    Zombiec = 13,
    Zombied = 14,
    Zombiee = 15,
    Zombief = 16,
    fence = 17,
    Doctor = 21,
    Max = 22,
  };

  // Object tags; the tag text is the member name.
  enum class TagEnum : int {
    Bullet = 0,
    Disappear = 1,
    ZombieOfWhole = 2,
    Leg = 3,
    Head = 4,
    Body = 5,
    Stomach = 6,
    Hand = 7,
    Floor = 8,
    Shoulder = 9,
    RigidAll = 10,
    RigidFrontFoot = 11,
    RigidBackFoot = 12,
    Player = 13,
    DefensePart = 14,
    fence = 15,
    Max = 16,
  };

  // Member names; an unknown value gives an empty text.
  static const char* eventName(EventEnum id);
  static const char* statusName(GameStatus status);
  static const char* plaformEventName(PlaformEvent event);
  static const char* layerName(LayerEnum layer);
  static const char* tagName(TagEnum tag);
  // The member named by a host message's text; false when no member has that name.
  static bool parsePlaformEvent(const std::string& name, PlaformEvent& out);
};
