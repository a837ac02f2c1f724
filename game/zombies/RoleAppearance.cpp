/*
 * Picks sprites and tints for a figure from the appearance row named by _id. Start may first swap
 * a player id for a random one, then dresses the figure; later changes of id only raise a flag,
 * which the next update turns into one refresh. A refresh walks the slots in rising order, either
 * copying an earlier slot's sprite or drawing a position id from the slot's column and loading the
 * picture that id names. Tints are drawn last, one per region.
 */
#include "game/zombies/RoleAppearance.h"

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DBPosition.h"
#include "game/data/DBPrefab.h"
#include "game/data/DataManager.h"

namespace {

gs::Random& looksRnd() { return gs::Random::shared(); }

// The upper bound of the integer range is exclusive, so a list of three draws index 0, 1 or 2. An
// empty list gives a default value, which for ids is 0, and a single entry uses up no random
// number.
template <class T>
T getRandItem(const std::vector<T>& list) {
  if (list.empty()) return T{};
  if (list.size() == 1) return list[0];
  return list[static_cast<size_t>(looksRnd().range(0, static_cast<int>(list.size())))];
}

gs::Color getRandColor(const std::vector<gs::Color>& list) {
  if (list.empty()) return gs::Color(0, 0, 0, 0);
  return getRandItem(list);
}

// Pairs a picture folder with a pointer to the row's getter, so one loop can read a different
// column for each slot.
struct SlotSource {
  const char* folder;
  std::vector<int> (DataPrefab::*column)() const;
};

// Folder and appearance column by slot; copy slots have none.
const SlotSource* sourceOf(int slot) {
  // The position in this table is the slot number, so entries can't be moved or dropped; an empty
  // pair holds the place of a copy slot. The right forearm, thigh and calf skins (15, 21, 27) have
  // columns of their own and share only the folder with the left side.
  static const SlotSource k[RoleAppearance::kSlots] = {
      {"头/", &DataPrefab::getHead}, {"头肉/", &DataPrefab::getHeadMeat}, {"颅骨/", &DataPrefab::getHeadBone},
      {"身体/", &DataPrefab::getBody}, {"身体肉/", &DataPrefab::getBodyFlesh}, {"肋骨/", &DataPrefab::getRib},
      {"大臂/", &DataPrefab::getBigArm}, {"大臂肉/", &DataPrefab::getBigArmMeat}, {"大臂骨/", &DataPrefab::getGreaterArmBone},
      {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
      {"小臂/", &DataPrefab::getForearm}, {"小臂肉/", &DataPrefab::getForearmMeat}, {"小臂骨/", &DataPrefab::getForearmBone},
      {"小臂/", &DataPrefab::getRightForearm}, {nullptr, nullptr}, {nullptr, nullptr},
      {"大腿/", &DataPrefab::getThigh}, {"大腿肉/", &DataPrefab::getTopRound}, {"大腿骨/", &DataPrefab::getFemur},
      {"大腿/", &DataPrefab::getRightThigh}, {nullptr, nullptr}, {nullptr, nullptr},
      {"小腿/", &DataPrefab::getLeftCalf}, {"小腿肉/", &DataPrefab::getShin}, {"小腿骨/", &DataPrefab::getTibia},
      {"小腿/", &DataPrefab::getRightCalf}, {nullptr, nullptr}, {nullptr, nullptr},
      {"鞋子/", &DataPrefab::getShoe}, {nullptr, nullptr},
  };
  return k[slot].column ? &k[slot] : nullptr;
}

const char* dirOf(DataPrefab::TypeEnum kind) {
  return kind == DataPrefab::TypeEnum::Player ? "texture/玩家/" : "texture/僵尸/";
}

const char* const kToiletHeads[] = {"mtr_1.1", "mtr_1.2", "mtr_2.1", "mtr_2.2", "mtr_3.1",
                                    "mtr_4.1", "mtr_5.1", "mtr_6.1", "mtr_8.1", "mtr_9.1"};

}  // namespace

// Each source has a lower number than its copy, such as 6 for slot 9, so a rising walk has already
// dressed the source when the copy is reached. A new pair must keep that order.
int RoleAppearance::relativeOf(int slot) {
  switch (slot) {
    case 9: return 6;
    case 10: return 7;
    case 11: return 8;
    case 16: return 13;
    case 17: return 14;
    case 22: return 19;
    case 23: return 20;
    case 28: return 25;
    case 29: return 26;
    case 31: return 30;
    default: return -1;
  }
}

gs::SpriteRenderer* RoleAppearance::render(int slot) const {
  if (slot < 0 || slot >= kSlots) return nullptr;
  return dynamic_cast<gs::SpriteRenderer*>(mRenders[static_cast<size_t>(slot)].get());
}

void RoleAppearance::start() {
  if (DBPrefab::Contain(_id) && DBPrefab::Get(_id).getMonsterType() == DataPrefab::TypeEnum::Player) {
    // A player figure's id serves only as a marker here: the one worn is drawn from all player
    // ids, and _id is overwritten with it.
    const std::vector<int> players = DBPrefab::getPlayerIds();
    if (!players.empty()) _id = getRandItem(players);
  }
  Refresh();
}

void RoleAppearance::update() {
  if (!bFresh) return;
  bFresh = false;
  Refresh();
}

void RoleAppearance::Refresh() {
  if (!DBPrefab::Contain(_id)) {
    gs::Log::warning("RoleAppearance.Refresh appearance is not exist: " + std::to_string(_id));
    return;
  }
  ++mRefreshes;
  const DataPrefab& row = DBPrefab::Get(_id);
  const DataPrefab::TypeEnum kind = row.getMonsterType();
  auto& resources = engine().system<gs::Resources>();
  for (int slot = 0; slot < kSlots; ++slot) {
    gs::SpriteRenderer* r = render(slot);
    if (!r) continue;
    const int source = relativeOf(slot);
    if (source >= 0) {
      // Only the sprite is copied, not the colour, which is why the tints below name the copy
      // slots as well.
      if (gs::SpriteRenderer* from = render(source)) r->setSprite(from->sprite());
      continue;
    }
    const SlotSource* s = sourceOf(slot);
    if (!s) continue;
    // An empty column yields id 0, which then has to pass the same lookup as any other id.
    const int id = getRandItem((row.*(s->column))());
    if (!DBPosition::Contain(id)) {
      gs::Log::error("RoleAppearance.Refresh position is not exist: " + std::to_string(id) + " (slot " + std::to_string(slot) + ")");
      // Ends the walk, not the refresh: later slots keep their old sprites, while the tints are
      // still applied.
      break;
    }
    std::string name = DBPosition::Get(id).getPrefabName();
    if (slot == 0 && DataManager::isToilet() && kind != DataPrefab::TypeEnum::Player)
      name = kToiletHeads[looksRnd().range(0, 10)];
    const std::string path = std::string(dirOf(kind)) + s->folder + name;
    std::shared_ptr<gs::Sprite> sprite;
    if (resources.fileExists(path, ".png")) sprite = resources.load<gs::Sprite>(path);
    if (!sprite)
      gs::Log::warning("RoleAppearance.Refresh part sprite is not exist: " + std::to_string(slot) + "," + path);
    // Set even when nothing was loaded, so a missing picture empties the slot instead of leaving a
    // part of the previous appearance.
    r->setSprite(sprite);
  }
  // Each colour is drawn once and shared by its slots, so left and right limbs match; an empty
  // list gives a fully transparent tint.
  const gs::Color upper = getRandColor(row.getBigArmColor());
  const gs::Color fore = getRandColor(row.getSmallArmColor());
  const gs::Color body = getRandColor(row.getBodyColor());
  const gs::Color leg = getRandColor(row.getLegColor());
  auto tint = [this](std::initializer_list<int> slots, gs::Color c) {
    for (int s : slots)
      if (gs::SpriteRenderer* r = render(s)) r->setColor(c);
  };
  tint({18, 21, 24, 27}, leg);
  tint({3}, body);
  tint({6, 9}, upper);
  tint({12, 15}, fore);
}
