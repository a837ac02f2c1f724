#pragma once
// Small components that vary the look of screens and maps: random room decorations, the mode's
// tips scrolling across a strip during a fight, a two-layer flickering background and a strip of
// background pieces laid side by side. None of them changes game state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace gs {
class Sprite;
class TemplateFields;
class ComponentTypes;
}  // namespace gs

// Decoration points (objects with a SpriteRenderer) in three groups, each with its pool of
// sprites. The corridor shows random furniture; its presentation variant shows stickers, none
// twice; training shows matching pictures at points 2 and 3.
class SetSingleRoomObj : public gs::Component {
 public:
  struct Group {
    std::vector<gs::Ref<gs::GameObject>> points;
    std::vector<std::shared_ptr<gs::Sprite>> sprites;
  };
  Group groups[3];
  std::string mToiletPath = "texture/场景/场景1/马桶人版本/Sticker";
  int mToiletNum = 10;
  gs::Vec2 mToiletScale{1.8f, 1.8f};
  float mToiletPosY = 8;

 protected:
  void start() override;

 private:
  void show(gs::GameObject& point, const std::shared_ptr<gs::Sprite>& sprite);
  void fillRandomly(Group& group);
};

// The tip strip: the text (child "text") with its background (child "bg") on this rectangle
// slides right to left across the parent, one tip of the current mode at a time.
class AutoAdjustTextSize : public gs::Component {
 public:
  float fspeed = 200;
  // The tip keys the strip runs through (the mode's, taken before the first frame).
  const std::vector<std::string>& tips() const { return mytips; }

 protected:
  void start() override;

 private:
  gs::Routine scrollForever();
  void setShown(bool on);
  std::vector<std::string> mytips;
  gs::Vec2 oriPos{};
  int index = 0;
};

// Two image layers ("image", "image2") flicking through their frames; the first fades in as
// its frame ages.
class PlayBGani : public gs::Component {
 public:
  std::vector<std::shared_ptr<gs::Sprite>> sprites, sprites2;
  float interval = 0.5f, blurAmount = 0.1f;

 protected:
  void onEnable() override;
  void update() override;

 private:
  int spriteIndex = 0;
  float timer = 0, timer2 = 0;
};

// Lays `IBgCount` copies of the template `Bgprefab` side by side, 25 units apart.
class BackGround : public gs::Component {
 public:
  int IBgCount = 4;
  std::string Bgprefab;

 protected:
  void onEnable() override;
};

namespace SceneDressing {
void registerTypes(gs::ComponentTypes& types);
}
