#include "game/player/PlayerFigure.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Figure.h"
#include "game/core/Constant.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/player/Kicking.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/player/Walk.h"

namespace PlayerFigure {

namespace {
constexpr int kFigureOrder = 50;
// Where the barrel ends and the cases fly from, in the gun pivot's space (the hands hold the
// picture's grip at the rig's gunSprite node).
const gs::Vec2 kMuzzle(2.05f, -0.3f);
const gs::Vec2 kEjection(1.0f, -0.45f);
// The rest pose's node: its turn is the gun's rest angle plus 10 degrees.
constexpr float kFixNodeTurn = 10;

gs::Color hex(unsigned rgb) {
  return gs::Color::fromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

std::shared_ptr<const gs::RuntimeAnimatorController> controller(gs::Resources& r, const std::string& path) {
  return r.load<gs::AnimatorController>(path);
}
}  // namespace

PlayerBehavior* build(gs::Scene& scene, gs::Vec2 feet) {
  gs::Engine& engine = scene.engine();
  auto& resources = engine.system<gs::Resources>();
  auto rig = resources.load<gs::Rig>("rigs/player");
  if (!rig) {
    gs::Log::error("PlayerFigure.build: no rig rigs/player");
    return nullptr;
  }
  const int gun = DataManager::currentGun();
  const int base = DBGun::getBaseGunId(gun) > 0 ? DBGun::getBaseGunId(gun) : 1;
  gs::Dressing dress;
  dress.head = 1;
  dress.outfit = 1;
  dress.upperArm = dress.forearm = hex(0xC4C8A8);
  dress.body = hex(0xB8BCA0);
  dress.leg = hex(0xB0AE98);
  dress.nodes["gunSprite"] = "texture/guns/gun_" + std::to_string(base);
  dress.nodes["backGun"] = "texture/guns/back/gun_1";
  gs::Figure figure = gs::buildFigure(scene, resources, rig->file, dress, feet, kFigureOrder);
  gs::GameObject* root = figure.root;
  root->setName("Player");
  root->setTag(Constant::tagName(Constant::TagEnum::Player));
  root->setLayer(static_cast<int>(Constant::LayerEnum::Player));

  auto* body = root->addComponent<gs::Rigidbody2D>();
  body->setBodyType(gs::RigidbodyType2D::Kinematic);
  body->setUseFullKinematicContacts(true);
  auto* box = root->addComponent<gs::BoxCollider2D>();
  // As tall as the figure: a zombie's blow is a ray at 3.7 units above its feet.
  box->setSize(gs::Vec2(1.2f, 5.0f));
  box->setOffset(gs::Vec2(0, 2.5f));
  auto* bodyAnimator = root->addComponent<gs::Animator>(controller(resources, "Animations/Player/body"));

  gs::Transform* torso = root->transform().find("torso");
  gs::Transform* gunNode = torso ? torso->find("gun") : nullptr;
  gs::Transform* head = torso ? torso->find("head") : nullptr;
  gs::Transform* backGun = torso ? torso->find("backGun") : nullptr;
  gs::Transform* gunSprite = gunNode ? gunNode->find("gunSprite") : nullptr;
  if (!gunNode) {
    gs::Log::error("PlayerFigure.build: the rig has no gun node");
    return nullptr;
  }
  gs::GameObject& gunObject = gunNode->gameObject();
  gs::GameObject* fix = gunObject.createChild("gunFixAngle");
  fix->transform().setLocalRotation(kFixNodeTurn);

  gs::GameObject* muzzle = gunObject.createChild("muzzle");
  muzzle->transform().setLocalPosition(kMuzzle);
  auto* line = muzzle->addComponent<gs::LineRenderer>();
  line->setUseWorldSpace(false);
  line->setPositions({gs::Vec3(0, 0, 0), gs::Vec3(32, 0, 0)});  // the aim line along the barrel
  line->setWidth(0.03f);
  line->setColors(gs::Color(1, 0.1f, 0.1f, 0.7f), gs::Color(1, 0.1f, 0.1f, 0));
  line->setSortingOrder(105);
  auto* ray = muzzle->addComponent<NewRayShoot>();

  gs::GameObject* flash = muzzle->createChild("flash");
  gs::GameObject* flashSprite = flash->createChild("sprite");
  auto* flashRenderer = flashSprite->addComponent<gs::SpriteRenderer>(resources.load<gs::Sprite>("texture/effects/muzzle/flash_1"));
  flashRenderer->setBlendMode(gs::BlendMode::Additive);
  flashRenderer->setSortingOrder(200);
  flashSprite->setActive(false);
  const bool bigFlash = base >= 31;
  auto* flashAnimator = flash->addComponent<gs::Animator>(controller(resources, bigFlash ? "Animations/Gun/flashBig" : "Animations/Gun/flash"));

  gs::GameObject* cases = gunObject.createChild("bullet");
  cases->transform().setLocalPosition(kEjection);

  auto* gunAnimator = gunObject.addComponent<gs::Animator>();
  auto* shooter = gunObject.addComponent<ShootRotate>();
  shooter->myanimator = gunAnimator;
  shooter->rayShoot = ray;
  shooter->bullet = &cases->transform();
  shooter->ani_gunfire = flashAnimator;
  if (gunSprite)
    if (auto* r = gunSprite->gameObject().getComponent<gs::SpriteRenderer>()) {
      shooter->mGunRenders.push_back(r);
      shooter->mGunPicture = r;
      // The grenade round the launchers' reloads show going in; hidden unless a set animates it.
      gs::GameObject* round = gunSprite->gameObject().createChild("round");
      round->addComponent<gs::SpriteRenderer>(resources.load<gs::Sprite>("texture/effects/case/case_56"))
          ->setSortingOrder(r->sortingOrder() + 1);
      round->setActive(false);
    }

  auto* walk = root->addComponent<Walk>();
  walk->animator = bodyAnimator;
  walk->line = ray;
  walk->controller = controller(resources, "Animations/Player/dead");
  auto* kicking = root->addComponent<Kicking>();
  kicking->animator = bodyAnimator;
  auto* player = root->addComponent<PlayerBehavior>();
  kicking->player = player;
  player->mAnimator = bodyAnimator;
  player->mHead = head;
  player->mShoulder = gunNode;
  player->mgunFixAngle = &fix->transform();
  player->mGunBehavior = shooter;
  player->mBodyCollider = box;
  player->mywalk = walk;
  player->mykicking = kicking;
  if (backGun) {
    player->mBackGunRender = backGun->gameObject().getComponent<gs::SpriteRenderer>();
    player->mBackGunAnimator = backGun->gameObject().addComponent<gs::Animator>(controller(resources, "Animations/Player/backGun"));
  }
  shooter->mOwner = gs::Ref<gs::Component>(player);
  return player;
}

}  // namespace PlayerFigure
