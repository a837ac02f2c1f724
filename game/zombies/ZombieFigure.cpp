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
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Figure.h"
#include "game/core/Constant.h"
#include "game/player/DefensePart.h"
#include "game/zombies/GameAnimationEvent.h"
#include "game/zombies/RoleAppearance.h"
#include "game/zombies/ZombieBodyDir.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "game/zombies/ZombieTypes.h"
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
  split.ANIbody[static_cast<size_t>(role.index)] = &joint;  // the animated node; its part sits on `hit`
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


// How each piece hangs in the ragdoll: the piece it is pinned to at its joint, its mass, and how
// far it may turn against that piece (degrees counter-clockwise; the figure faces smaller x, so a
// knee bends backwards with positive angles and a hip or an elbow forwards with negative ones).
struct RagdollPiece {
  const char* hangsOn;  // "" for the torso, the ragdoll's trunk
  float mass;
  float minAngle, maxAngle;
};

const std::map<std::string, RagdollPiece>& ragdollPieces() {
  static const std::map<std::string, RagdollPiece> k = {
      {"torso", {"", 12, 0, 0}},           {"head", {"torso", 3, -35, 35}},
      {"upperArmL", {"torso", 2, -170, 60}}, {"upperArmR", {"torso", 2, -170, 60}},
      {"forearmL", {"upperArmL", 1.5f, -140, 5}}, {"forearmR", {"upperArmR", 1.5f, -140, 5}},
      {"thighL", {"torso", 5, -110, 35}},   {"thighR", {"torso", 5, -110, 35}},
      {"calfL", {"thighL", 3, -5, 140}},    {"calfR", {"thighR", 3, -5, 140}},
  };
  return k;
}

// The part's picture as a box in the part's own space: centre and size.
struct PictureBox {
  gs::Vec2 centre, size;
};
PictureBox pictureBox(const gs::RigPart& part, double ppu) {
  return {gs::Vec2(static_cast<float>((part.size.x / 2 - part.pivot.x) / ppu), static_cast<float>((part.size.y / 2 - part.pivot.y) / ppu)),
          gs::Vec2(static_cast<float>(part.size.x / ppu), static_cast<float>(part.size.y / ppu))};
}

// The physics node of one piece below `ragdoll`, standing where the animated joint stands now.
gs::GameObject* addPhysicsNode(gs::GameObject& ragdoll, gs::GameObject& root, gs::GameObject& joint, const gs::RigPart& part,
                               double ppu, const RagdollPiece& piece) {
  gs::GameObject* node = ragdoll.createChild("rb_" + part.name);
  node->setLayer(static_cast<int>(L::Zombiea));
  node->transform().setLocalPosition(gs::Vec3(root.transform().inverseTransformPoint(joint.transform().position().xy()), 0));
  node->transform().setLocalRotation(joint.transform().rotation() - root.transform().rotation());
  auto* body = node->addComponent<gs::Rigidbody2D>();
  body->setMass(piece.mass);
  body->setDrag(0.3f);
  body->setAngularDrag(1.5f);
  body->setSimulated(false);  // only during a ragdoll phase
  // Solid over most of the picture, so the body lies on its floor with the picture on it.
  const PictureBox box = pictureBox(part, ppu);
  auto* solid = node->addComponent<gs::BoxCollider2D>();
  solid->setOffset(box.centre);
  solid->setSize(gs::Vec2(box.size.x * 0.7f, box.size.y * 0.85f));
  solid->setFriction(0.9f);
  solid->setBounciness(0);
  return node;
}

// Pins every piece to the one it hangs on; the front thigh also carries the spring that keeps
// the legs under the hips (switched off when a thigh comes off).
void addJoints(ZombieSplit& split, const std::map<std::string, gs::GameObject*>& nodes) {
  for (const auto& [name, piece] : ragdollPieces()) {
    auto own = nodes.find(name), on = nodes.find(piece.hangsOn);
    if (own == nodes.end() || on == nodes.end()) continue;
    auto* other = on->second->getComponent<gs::Rigidbody2D>();
    auto* hinge = own->second->addComponent<gs::HingeJoint2D>();
    hinge->setConnectedBody(other);
    hinge->setAnchor(gs::Vec2(0, 0));
    hinge->setLimits(piece.minAngle, piece.maxAngle);
    hinge->setUseLimits(true);
  }
  gs::GameObject* front = split.RBbody[static_cast<size_t>(B::E_LongLegLeft)].get();
  gs::GameObject* torso = split.RBbody[static_cast<size_t>(B::E_Body)].get();
  if (front && torso) {
    auto* spring = front->addComponent<gs::SpringJoint2D>();
    spring->setConnectedBody(torso->getComponent<gs::Rigidbody2D>());
    spring->setAnchor(gs::Vec2(0, -1.1f));
    spring->setFrequency(1.2f);
    spring->setDampingRatio(0.6f);
  }
}

// A few gore points over the part's picture, for the wounds a blast leaves.
gs::GameObject* addGorePoints(gs::GameObject& joint, const gs::RigPart& part, double ppu) {
  gs::GameObject* gore = childAt(joint, "gore", gs::Vec2(0, 0), L::Default);
  const PictureBox box = pictureBox(part, ppu);
  const gs::Vec2 spots[] = {{-0.25f, 0.3f}, {0.2f, 0.1f}, {-0.1f, -0.2f}, {0.15f, -0.35f}};
  int n = 0;
  for (gs::Vec2 s : spots)
    childAt(*gore, ("point" + std::to_string(n++)).c_str(),
            gs::Vec2(box.centre.x + s.x * box.size.x, box.centre.y + s.y * box.size.y), L::Default);
  return gore;
}

// The bursting head: an empty picture until headPlay plays one of its three states.
gs::Animator* addHeadMeat(gs::GameObject& head, const gs::RigPart& part, double ppu, gs::Resources& resources) {
  const PictureBox box = pictureBox(part, ppu);
  gs::GameObject* meat = childAt(head, "HeadMeat", box.centre, L::Default);
  const int skinOrder = part.layers.count("skin") ? part.layers.at("skin").order : 0;
  meat->addComponent<gs::SpriteRenderer>()->setSortingOrder(skinOrder + 2);
  auto* animator = meat->addComponent<gs::Animator>();
  if (auto controller = resources.load<gs::AnimatorController>("Animations/Zombie/headMeat")) animator->setController(controller);
  return animator;
}

gs::GameObject* findNamed(gs::Transform& t, const std::string& name) {
  for (gs::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (gs::GameObject* deeper = findNamed(*c, name)) return deeper;
  }
  return nullptr;
}


// The ragdoll: a physics node per piece below `ragdoll` (tagged "RigidAll": a node below it is
// still part of the body), the joints, the floor the body lands on, the lying-direction probe and
// its floor, gore points on every piece, and the seat of the presentation variant.
void addRagdoll(gs::GameObject& root, const gs::Rig& rig, ZombieSplit& split, gs::Resources& resources) {
  const double ppu = rig.file.pixelsPerUnit;
  gs::GameObject* ragdoll = childAt(root, "ragdoll", gs::Vec2(0, 0), L::Zombiea);
  ragdoll->setTag("RigidAll");
  split.ragdoll = ragdoll;
  std::map<std::string, gs::GameObject*> nodes;
  for (const gs::RigPart& part : rig.file.parts) {
    auto role = roles().find(part.name);
    auto piece = ragdollPieces().find(part.name);
    gs::GameObject* joint = findNamed(root.transform(), part.name);
    if (role == roles().end() || piece == ragdollPieces().end() || !joint) continue;
    const size_t slot = static_cast<size_t>(role->second.index);
    gs::GameObject* node = addPhysicsNode(*ragdoll, root, *joint, part, ppu, piece->second);
    if (part.name == "thighL") node->setTag("RigidFrontFoot");  // its shin is slot 3
    if (part.name == "thighR") node->setTag("RigidBackFoot");
    nodes[part.name] = node;
    split.RBbody[slot] = node;
    split.ANIbody[slot] = joint;
    split.restLocalPosition[slot] = joint->transform().localPosition();
    split.restLocalRotation[slot] = joint->transform().localRotation();
    if (ZombieEachBody* each = split.getEachBody(static_cast<int>(slot))) each->mExplosionPoint = addGorePoints(*joint, part, ppu);
    if (part.name == "torso") {
      // Looks along the torso's back: down into the probe floor when the body lies face up.
      gs::GameObject* probe = childAt(*joint, "Dir", pictureBox(part, ppu).centre, L::Dir);
      split.considerMyDir = probe->addComponent<ZombieBodyDir>();
    }
  }
  addJoints(split, nodes);
  // What the fallen body lies on: the ground under the zombie's feet, on the floor layer of its
  // lane; solid only while the body is a ragdoll. A static body of its own, kept where the zombie
  // fell while the root follows the torso (ZombieSplit): a floor moving with the root would keep
  // every piece lying on it awake.
  gs::GameObject* floor = childAt(root, "floor", gs::Vec2(0, 0), static_cast<L>(ZombieTypes::floorLayerOf(static_cast<int>(L::Zombiea))));
  floor->addComponent<gs::Rigidbody2D>()->setBodyType(gs::RigidbodyType2D::Static);
  auto* ground = floor->addComponent<gs::BoxCollider2D>();
  ground->setOffset(gs::Vec2(0, -0.5f));
  ground->setSize(gs::Vec2(14, 1));
  ground->setFriction(0.9f);
  ground->setEnabled(false);
  split.mFloor = floor;
  gs::GameObject* dirFloor = childAt(root, "dirFloor", gs::Vec2(0, 0), L::Dir);
  auto* probeFloor = dirFloor->addComponent<gs::BoxCollider2D>();
  probeFloor->setTrigger(true);
  probeFloor->setOffset(gs::Vec2(0, -0.5f));
  probeFloor->setSize(gs::Vec2(14, 1));
  split.mDirFloor = dirFloor;
  // The seat of the presentation variant, a part of its own (shown only there).
  gs::GameObject* seat = childAt(root, "matong", gs::Vec2(0, 0), L::DamagePart);
  seat->setActive(false);
  const std::string seatPicture = "texture/僵尸/马桶/matong_1";
  if (resources.fileExists(seatPicture, ".png"))
    seat->addComponent<gs::SpriteRenderer>(resources.load<gs::Sprite>(seatPicture))->setSortingOrder(63);
  auto* seatPart = seat->addComponent<ZombieEachBody>();
  seatPart->thisBody = K::stomach;
  seatPart->mZomController = root.getComponent<ZombieController>();
  seatPart->mZomSplit = &split;
  split.mMaTong = seat;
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
  // The seated variant's body: on only in the presentation variant.
  auto* seatCircle = root->addComponent<gs::CircleCollider2D>();
  seatCircle->setOffset(gs::Vec2(-0.1f, 1.2f));
  seatCircle->setRadius(0.9f);
  seatCircle->setEnabled(false);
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
    if (part.name == "head" && joint) {
      gs::Animator* headMeat = addHeadMeat(*joint, part, rig->file.pixelsPerUnit, resources);
      zombie->HeadMeat = headMeat->gameObject();
      if (ZombieEachBody* head = split->getEachBody(static_cast<int>(B::E_Head))) head->HeadMeat = headMeat;
    }
    if (part.name == "upperArmL" && joint) {
      // The near shoulder sits over the torso: a shot through it lands on what is behind.
      gs::GameObject* shoulder = childAt(*joint, "shoulder", gs::Vec2(0, -0.15f), L::DamagePart);
      shoulder->setTag("Shoulder");
      auto* box = shoulder->addComponent<gs::BoxCollider2D>();
      box->setTrigger(true);
      box->setSize(gs::Vec2(0.5f, 0.5f));
    }
  }
  zombie->mEffectP = childAt(*root, "effectP", gs::Vec2(0, 0), L::Default);
  addRagdoll(*root, *rig, *split, resources);
  root->setActive(true);
  return root;
}

}  // namespace ZombieFigure
