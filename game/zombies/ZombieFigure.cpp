#include "game/zombies/ZombieFigure.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Figure.h"
#include "game/core/Constant.h"
#include "game/player/DefensePart.h"
#include "game/zombies/GameAnimationEvent.h"
#include "game/zombies/RoleAppearance.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "game/zombies/ZombieWoundLayers.h"
#include "game/zombies/SpriteEffect.h"

namespace {

using B = ZombieEachBody::BodyIndex;
using L = Constant::LayerEnum;

using K = ZombieEachBody::EachBody;

struct PartRole {
  B index;
  K kind;
  const char* tag;
  bool left;
};

const std::map<std::string, PartRole>& roles() {
  static const std::map<std::string, PartRole> k = {
      {"torso", {B::E_Body, K::stomach, "Stomach", false}},
      {"head", {B::E_Head, K::head, "Head", false}},
      {"upperArmL", {B::E_ArmLeft, K::isLoseLongHand, "Hand", true}},
      {"upperArmR", {B::E_ArmRight, K::isLoseLongHand, "Hand", false}},
      {"forearmL", {B::E_HandLeft, K::isLoseShortHand, "Hand", true}},
      {"forearmR", {B::E_HandRight, K::isLoseShortHand, "Hand", false}},
      {"thighL", {B::E_LongLegLeft, K::isLoseLongLeg, "Leg", true}},
      {"thighR", {B::E_LongLegRight, K::isLoseLongLeg, "Leg", false}},
      {"calfL", {B::E_ShortLegLeft, K::isLoseShortLeg, "Leg", true}},
      {"calfR", {B::E_ShortLegRight, K::isLoseShortLeg, "Leg", false}},
  };
  return k;
}

gs::GameObject* childAt(gs::GameObject& parent, const char* name, gs::Vec2 at, L layer) {
  gs::GameObject* o = parent.createChild(name);
  o->transform().setLocalPosition(gs::Vec3(at.x, at.y, 0));
  o->setLayer(static_cast<int>(layer));
  return o;
}

// A hit box over the part's picture, a little inside its outline.
void addHitBox(gs::GameObject& joint, const gs::RigPart& part, double ppu, const PartRole& role, ZombieController& zombie,
               ZombieSplit& split, SpriteEffect* painter) {
  gs::GameObject* hit = childAt(joint, "hit", gs::Vec2(0, 0), L::DamagePart);
  hit->setTag(role.tag);
  auto* box = hit->addComponent<gs::BoxCollider2D>();
  box->setTrigger(true);
  box->setOffset(gs::Vec2(static_cast<float>((part.size.x / 2 - part.pivot.x) / ppu),
                          static_cast<float>((part.size.y / 2 - part.pivot.y) / ppu)));
  box->setSize(gs::Vec2(static_cast<float>(part.size.x / ppu * 0.8), static_cast<float>(part.size.y / ppu * 0.85)));
  auto* body = hit->addComponent<ZombieEachBody>();
  body->mindexNum = static_cast<int>(role.index);
  body->thisBody = role.kind;
  body->isLeft = role.left;
  body->mZomController = &zombie;
  body->mZomSplit = &split;
  body->mSpriEffect = painter;
  split.ANIbody[static_cast<size_t>(role.index)] = hit;
}

// An armour piece over the part, left off until an armoured monster wears it (the controller
// gives it its health). Its box is a little larger than the part's, so a ray meets it first.
gs::GameObject* addArmour(gs::GameObject& joint, const gs::RigPart& part, double ppu, const char* name,
                          const std::string& picture, gs::Resources& resources) {
  gs::GameObject* piece = childAt(joint, name, gs::Vec2(0, 0), L::DamagePart);
  piece->setTag("DefensePart");
  auto* armour = piece->addComponent<DefensePart>();
  armour->mIsHead = part.name == "head";
  const int skinOrder = part.layers.count("skin") ? part.layers.at("skin").order : 0;
  if (resources.fileExists(picture, ".png")) {
    armour->mRenderer = piece->addComponent<gs::SpriteRenderer>(resources.load<gs::Sprite>(picture));
    armour->mRenderer->setSortingOrder(skinOrder + 1);
  }
  auto* box = piece->addComponent<gs::BoxCollider2D>();
  box->setTrigger(true);
  box->setOffset(gs::Vec2(static_cast<float>((part.size.x / 2 - part.pivot.x) / ppu),
                          static_cast<float>((part.size.y / 2 - part.pivot.y) / ppu)));
  box->setSize(gs::Vec2(static_cast<float>(part.size.x / ppu * 0.9), static_cast<float>(part.size.y / ppu * 0.9)));
  armour->mBody = box;
  armour->wear(0);
  return piece;
}

gs::GameObject* findNamed(gs::Transform& t, const std::string& name) {
  for (gs::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (gs::GameObject* deeper = findNamed(*c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

namespace ZombieFigure {

gs::GameObject* build(gs::Engine& engine, const std::string& rigPath, gs::Transform& parent) {
  auto& resources = engine.system<gs::Resources>();
  std::shared_ptr<gs::Rig> rig = resources.load<gs::Rig>(rigPath);
  if (!rig) {
    gs::Log::error("ZombieFigure: no rig " + rigPath);
    return nullptr;
  }
  gs::GameObject* root = parent.gameObject().createChild(rig->file.figure);
  // Everything is in place before anything wakes.
  root->setActive(false);
  root->setLayer(static_cast<int>(L::Enemy));
  root->setTag("ZombieOfWhole");
  root->addComponent<gs::SortingGroup>()->setSortingOrder(100);
  auto* rb = root->addComponent<gs::Rigidbody2D>();
  rb->setBodyType(gs::RigidbodyType2D::Kinematic);
  rb->setUseFullKinematicContacts(true);
  rb->setInterpolate(false);
  auto* bodyBox = root->addComponent<gs::BoxCollider2D>();
  bodyBox->setOffset(gs::Vec2(-0.2f, 2.52f));
  bodyBox->setSize(gs::Vec2(1, 5.25f));
  root->addComponent<gs::AudioSource>();
  auto* animator = root->addComponent<gs::Animator>();
  if (auto controller = resources.load<gs::AnimatorController>("Animations/Zombie/zombie")) animator->setController(controller);
  root->addComponent<GameAnimationEvent>();
  auto* split = root->addComponent<ZombieSplit>();
  auto* look = root->addComponent<RoleAppearance>();
  auto* zombie = root->addComponent<ZombieController>();

  gs::Dressing dressing;
  gs::Figure figure = gs::dressFigure(resources, rig->file, dressing, *root);
  const std::map<std::string, SpriteEffect*> painters = ZombieWoundLayers::attach(figure, resources);
  for (const gs::RigPart& part : rig->file.parts) {
    for (const auto& [layer, info] : part.layers)
      if (gs::SpriteRenderer* r = figure.layer(part.name, layer); r && info.slot >= 0 && info.slot < RoleAppearance::kSlots)
        look->mRenders[static_cast<size_t>(info.slot)] = r;
    auto role = roles().find(part.name);
    gs::GameObject* joint = findNamed(root->transform(), part.name);
    if (role != roles().end() && joint) {
      auto painter = painters.find(part.name);
      addHitBox(*joint, part, rig->file.pixelsPerUnit, role->second, *zombie, *split,
                painter == painters.end() ? nullptr : painter->second);
    }
    if (joint && (part.name == "head" || part.name == "torso")) {
      const bool head = part.name == "head";
      const std::string picture = "texture/fight/armour/" + rig->file.figure + (head ? "_helmet_1" : "_vest_1");
      gs::GameObject* piece = addArmour(*joint, part, rig->file.pixelsPerUnit, head ? "helmet" : "vest", picture, resources);
      (head ? zombie->mHelmet : zombie->mVest) = piece;
    }
    if (part.name == "head" && joint) zombie->HeadMeat = childAt(*joint, "HeadMeat", gs::Vec2(-0.1f, 0.6f), L::Default);
    if (part.name == "upperArmL" && joint) {
      // The near shoulder sits over the torso: a shot through it lands on what is behind.
      gs::GameObject* shoulder = childAt(*joint, "shoulder", gs::Vec2(0, -0.15f), L::DamagePart);
      shoulder->setTag("Shoulder");
      auto* box = shoulder->addComponent<gs::BoxCollider2D>();
      box->setTrigger(true);
      box->setSize(gs::Vec2(0.5f, 0.5f));
    }
  }
  childAt(*root, "Dir", gs::Vec2(-1.2f, 2.5f), L::Dir);
  zombie->mEffectP = childAt(*root, "effectP", gs::Vec2(0, 0), L::Default);
  root->setActive(true);
  return root;
}

}  // namespace ZombieFigure
