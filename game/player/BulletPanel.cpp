/*
 * Builds one slot per shell of the gun's magazine from prefab templates and keeps the chosen
 * colours until they are saved. Show must fill bullets and size the parallel lists before
 * createParentcontent_bullet runs, because a shell's index addresses its slot, its colour in
 * bullets and its entry in mRestbullets. A slot's own clear button reaches the panel through the
 * shared event UIBulletPanel, which carries that index. On closing, SaveBullet collects the
 * colours from the slots, hands them to GameManager, announces BulletChange and pops the dialog.
 */
#include "game/player/BulletPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/flow/GameManager.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/ui/UIData.h"
#include "game/ui/UIManager.h"

namespace {
using Ev = Constant::EventEnum;
constexpr const char* kPanelPath = "prefabs/ui/panel/bulletPanel";
constexpr const char* kContent = "bulletList/Viewport/content";
constexpr const char* kGroupTemplate = "bulletList/Viewport/content/bulletcontent";
constexpr const char* kSlotTemplate = "bulletList/Viewport/content/bullet1";
constexpr const char* kSpaces = "   ";

struct Colour {
  const char* button;
  BulletType type;
  const char* damage;
  const char* armour;
};
constexpr Colour kColours[] = {
    {"red", BulletType::Shotgun1, "RedBulletDamage", "RedBulletArmorDamage"},
    {"green", BulletType::Shotgun2, "GreenBulletDamage", "GreenBulletArmorDamage"},
    {"gray", BulletType::Shotgun3, "GreyBulletDamage", "GreyBulletArmorDamage"},
    {"blue", BulletType::Shotgun4, "BlueBulletDamage", "BlueBulletArmorDamage"},
};

gs::RectTransform* rectOf(gs::Transform* t) { return t ? t->gameObject().getComponent<gs::RectTransform>() : nullptr; }
}  // namespace

// ---- BulletBehaviour ----

BulletBehaviour::BulletBehaviour() {
  onMessage("onclickClearbtn", [this](const gs::Value&) { onclickClearbtn(); });
}

void BulletBehaviour::Show(BulletType colorbullet, int index) {
  IbtnIndex = index;
  if (auto* image = gameObject()->getComponent<gs::Image>()) image->setEnabled(true);
  for (gs::Transform* child : transform().children()) child->gameObject().setActive(true);
  // The icon keeps its sprite while hidden, so a slot shown again in the same colour needs no new
  // picture.
  if (colorbullet == mBulletType) return;
  if (auto* icon = MenuWidgets::widget<gs::Image>(transform(), "colorIcon"))
    if (auto picture = UIData::GetInstance().GetBulletTypeUI(engine().system<gs::Resources>(), colorbullet))
      icon->setSprite(picture);
  mBulletType = colorbullet;
}

// Switches off the view alone: mBulletType keeps its value, which the next Show compares with and
// SaveBullet reads.
void BulletBehaviour::Hide() {
  if (auto* image = gameObject()->getComponent<gs::Image>()) image->setEnabled(false);
  for (gs::Transform* child : transform().children()) child->gameObject().setActive(false);
}

bool BulletBehaviour::isShow() const {
  auto* image = gameObject()->getComponent<gs::Image>();
  return image && image->enabled();
}

void BulletBehaviour::onclickClearbtn() {
  Hide();
  // The panel answers this event by setting the slot's restore entry to -1, so "reset" leaves the
  // slot empty.
  EventManager::Instance().Emit(Ev::UIBulletPanel, {gs::Value(IbtnIndex)});
}

// ---- BulletPanel ----

BulletPanel::BulletPanel() {
  EventManager::Instance().Register(Ev::UIBulletPanel, this, &BulletPanel::onSlotCleared);
  mRegistered = true;
}

void BulletPanel::onDestroy() {
  // The event manager was given this object's pointer, so the registration has to end with the
  // panel; the flag keeps a second call from unregistering again.
  if (mRegistered) EventManager::Instance().UnRegister(Ev::UIBulletPanel, this, &BulletPanel::onSlotCleared);
  mRegistered = false;
}

int BulletPanel::shellsPerGroup(int gunLoadedType, int previous) {
  switch (static_cast<DataGun::GunLoadedType>(gunLoadedType)) {
    case DataGun::GunLoadedType::Noload: return 1;
    case DataGun::GunLoadedType::TwoShootLoad: return 2;
    case DataGun::GunLoadedType::ThreeShootLoad: return 3;
    case DataGun::GunLoadedType::FourShootLoad: return 4;
    // An unlisted loading type keeps the group size used for the gun before, or 1 on a new panel.
    default: return previous;
  }
}

std::vector<int> BulletPanel::groupSizes(int magazine, int perGroup) {
  std::vector<int> sizes;
  // Keeps the division below from dividing by zero.
  if (perGroup < 1) perGroup = 1;
  // The count is rounded up so that a remainder gets its own group: 5 shells by 3 give (5 + 2) / 3
  // = 2 groups, of 3 and 2. An empty magazine gives no group.
  for (int k = 0; k < (magazine + perGroup - 1) / perGroup; ++k)
    sizes.push_back(magazine - k * perGroup < perGroup ? magazine - k * perGroup : perGroup);
  return sizes;
}

// Null stands for an index outside the magazine and for a shell that was not built or is gone, so
// callers test each result.
BulletBehaviour* BulletPanel::slot(int index) const {
  if (index < 0 || index >= static_cast<int>(mBulletsBehavior.size())) return nullptr;
  gs::GameObject* o = mBulletsBehavior[static_cast<size_t>(index)].get();
  return o ? o->getComponent<BulletBehaviour>() : nullptr;
}

gs::Transform* BulletPanel::groups() const { return transform().find(kContent); }

void BulletPanel::Show(const gs::Value::List& ps) {
  currentWeaponId = ps.empty() ? 1 : ps[0].asInt();
  // An unknown gun leaves the lists and texts as they were, though currentWeaponId has already
  // changed.
  if (!DBGun::Contain(currentWeaponId)) return;
  const DataGun& gun = DBGun::Get(currentWeaponId);
  const int n = gun.getMagazine() > 0 ? gun.getMagazine() : 0;
  // Both lists get their full length before a slot exists, since the slots are stored by index; -1
  // means there is no colour to restore.
  mBulletsBehavior.assign(static_cast<size_t>(n), {});
  mRestbullets.assign(static_cast<size_t>(n), -1);
  GameManager* gm = GameManager::instance();
  bullets = gm ? gm->LoadBulletsForgun(currentWeaponId) : std::vector<int>(static_cast<size_t>(n), 1);
  // A stored list of another length is cut, or padded with type 1, so every slot index is valid in
  // bullets.
  bullets.resize(static_cast<size_t>(n), 1);

  UIData::GetInstance().setGunID_inBulletTypePanel(currentWeaponId);
  MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "gunicon"), currentWeaponId);
  MenuWidgets::setText(transform(), "gunname", gun.getName());
  if (gs::Transform* d = transform().find("Decsriptions"); d && d->childCount() >= 2) {
    if (gs::Transform* t = d->child(0)->child(0)) MenuWidgets::setText(*t, "", MenuWidgets::shortNumber(gun.getDamage()) + kSpaces);
    if (auto* icon = d->child(1)->gameObject().getComponent<gs::Image>(); icon && !bullets.empty())
      if (auto p = UIData::GetInstance().GetBulletTypeUI(engine().system<gs::Resources>(), static_cast<BulletType>(bullets[0])))
        icon->setSprite(p);
  }
  createParentcontent_bullet(n);
  // The first shell's colour is described until another is chosen.
  if (!bullets.empty()) describeColour(static_cast<BulletType>(bullets[0]));
}

// Instantiates a group, then its shells inside it. An early return leaves the remaining entries of
// mBulletsBehavior null and the list's height unchanged.
void BulletPanel::createParentcontent_bullet(int n) {
  gs::Transform* content = groups();
  auto panel = engine().system<gs::Resources>().load<gs::Template>(kPanelPath);
  if (!content || !panel) return;
  const int g = shellsPerGroup(static_cast<int>(DBGun::Get(currentWeaponId).getGunLoadedType()), gunloadType);
  gunloadType = g;
  float total = 0;
  const std::vector<int> sizes = groupSizes(n, g);
  for (size_t k = 0; k < sizes.size(); ++k) {
    std::string error;
    gs::GameObject* group = panel->instantiateTemplate(kGroupTemplate, *content, &error);
    if (!group) {
      gs::Log::error("bulletPanel: " + error);
      return;
    }
    group->setName("bulletcontent");
    float height = 0;
    for (int j = 0; j < sizes[k]; ++j) {
      // Groups before this one are full, so k * g shells precede it: with g = 2, shell j = 1 of
      // group k = 2 has index 5 and is labelled 6.
      const int s = static_cast<int>(k) * g + j;
      gs::GameObject* shell = panel->instantiateTemplate(kSlotTemplate, group->transform(), &error);
      auto* behaviour = shell ? shell->getComponent<BulletBehaviour>() : nullptr;
      if (!behaviour) {
        gs::Log::error("bulletPanel: a shell slot without its behaviour " + error);
        return;
      }
      shell->setName("bullet" + std::to_string(s + 1));
      if (gs::Transform* number = shell->transform().child(0)) MenuWidgets::setText(*number, "", std::to_string(s + 1));
      mBulletsBehavior[static_cast<size_t>(s)] = shell;
      mRestbullets[static_cast<size_t>(s)] = bullets[static_cast<size_t>(s)];
      behaviour->Show(static_cast<BulletType>(bullets[static_cast<size_t>(s)]), s);
      if (auto* r = shell->getComponent<gs::RectTransform>()) height += r->sizeDelta().y + kGroupSpacing;
    }
    if (auto* r = group->getComponent<gs::RectTransform>()) r->setSizeDelta({0, height});
    // Four spacings separate the groups: two shells 40 high make a group of 2 * (40 + 3) = 86 and
    // add 86 + 12 = 98 to the total.
    total += height + kGroupSpacing * 4;
  }
  if (auto* r = rectOf(content)) r->setSizeDelta({r->sizeDelta().x, total});
  // The list grows with its content up to MaxBulletListSize; the content itself keeps the full
  // height set above.
  if (auto* list = rectOf(transform().find("bulletList")))
    list->setSizeDelta({list->sizeDelta().x, total < MaxBulletListSize ? total : MaxBulletListSize});
}

void BulletPanel::chooseColour(BulletType type) {
  // The description changes even when no slot is empty; a type missing from kColours changes
  // nothing.
  if (!describeColour(type)) return;
  for (size_t s = 0; s < mBulletsBehavior.size(); ++s) {
    BulletBehaviour* b = slot(static_cast<int>(s));
    if (!b || b->isShow()) continue;
    b->Show(type, static_cast<int>(s));
    // A slot hidden by "clear" still has its restore colour and keeps it, so "reset" brings back
    // the earlier colour and not this one.
    if (mRestbullets[s] == -1) mRestbullets[s] = static_cast<int>(type);
    return;
  }
}

bool BulletPanel::describeColour(BulletType type) {
  const Colour* colour = nullptr;
  for (const Colour& c : kColours)
    if (c.type == type) colour = &c;
  if (!colour) return false;
  if (gs::Transform* d = transform().find("Decsriptions"); d && d->childCount() >= 2)
    if (auto* icon = d->child(1)->gameObject().getComponent<gs::Image>())
      if (auto p = UIData::GetInstance().GetBulletTypeUI(engine().system<gs::Resources>(), type)) icon->setSprite(p);
  std::string damage = DBConstant::GetValue(colour->damage) + kSpaces;
  // Blue joins two constants in one text: values 30 and 3 would read "30÷3 sec".
  if (type == BulletType::Shotgun4)
    damage = DBConstant::GetValue("BlueBulletDamage") + "÷" + DBConstant::GetValue("BlueBulletDamageDuration") + " sec   ";
  MenuWidgets::setText(transform(), "colour/shanghai", damage);
  const std::string armour = DBConstant::GetValue(colour->armour);
  MenuWidgets::setText(transform(), "colour/hujiashanghai", armour.empty() ? "- -   " : armour + kSpaces);
  return true;
}

void BulletPanel::onSlotCleared(const EventArgs& e) {
  // The index arrives with a shared event, so it is checked against this panel's list before use.
  const int index = e.get<int>(0);
  if (index >= 0 && index < static_cast<int>(mRestbullets.size())) mRestbullets[static_cast<size_t>(index)] = -1;
}

void BulletPanel::onButtonClick(const std::string& name) {
  for (const Colour& c : kColours)
    if (name == c.button) return chooseColour(c.type);
  if (name == "clear") {
    // Calls Hide directly, without the event of a single slot's clear button, so mRestbullets
    // stays intact for "reset".
    for (size_t s = 0; s < mBulletsBehavior.size(); ++s)
      if (BulletBehaviour* b = slot(static_cast<int>(s))) b->Hide();
  } else if (name == "reset") {
    // Slots cleared one by one hold -1 and are passed over.
    for (size_t s = 0; s < mBulletsBehavior.size(); ++s)
      if (BulletBehaviour* b = slot(static_cast<int>(s)); b && mRestbullets[s] != -1)
        b->Show(static_cast<BulletType>(mRestbullets[s]), static_cast<int>(s));
  } else if (name == "close") {
    SaveBullet();
  }
}

void BulletPanel::SaveBullet() {
  std::vector<int> list;
  for (size_t s = 0; s < mBulletsBehavior.size(); ++s) {
    BulletBehaviour* b = slot(static_cast<int>(s));
    // Every slot yields one entry, so positions in the list match the magazine; a missing slot or
    // one without a type counts as 1.
    list.push_back(b && b->getBulletType() != BulletType::None ? static_cast<int>(b->getBulletType()) : 1);
  }
  if (GameManager* gm = GameManager::instance()) gm->SaveBullet(currentWeaponId, list);
  // Sent after the save, so a listener that loads the magazine again finds the new list.
  EventManager::Instance().Emit(Ev::BulletChange);
  if (UIManager* ui = UIManager::Instance()) ui->Pop();
}
