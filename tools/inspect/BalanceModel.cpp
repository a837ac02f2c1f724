/*
 * Turns the baked sheets into plain numbers and works out fights from them without simulating any.
 * load() reads the sheets and fills one Sheets with guns, monsters, level rows, shop lists and
 * constants. The other functions are arithmetic on its entries and change nothing in it.
 * killShots() supplies the shot counts that playLevel() lays along a timeline, while levelDps()
 * weighs a gun against the mix of a level, whose health and pace come from levelHealth() and
 * levelPace().
 */
#include "tools/inspect/BalanceModel.h"

#include <cmath>
#include <tuple>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DataGun.h"
#include "game/data/DataLevel.h"
#include "game/data/DataMode.h"
#include "game/data/DataMonster.h"
#include "game/data/DataPrefab.h"
#include "game/data/TextValue.h"

namespace balance {
namespace {

// Seconds between two single shots, the length of each gun's "shoot" state: a target for the gun
// animation sets, which will replace this table.
const std::map<int, float> kSingleShotCycle = {
    {1, 0.30f},  {2, 0.20f},  {3, 0.28f},  {4, 0.35f},  {5, 0.45f},  {6, 0.55f},  {15, 0.22f},
    {19, 0.35f}, {25, 1.20f}, {26, 1.40f}, {30, 0.50f}, {31, 0.80f}, {32, 0.30f}, {33, 0.35f},
    {38, 0.35f}, {39, 0.75f}, {45, 0.30f}, {54, 1.00f}, {56, 1.10f}, {58, 0.60f}};
// Stands in for base ids absent from the table above; load() then clears cycleKnown so the figure
// can be told from a listed one.
constexpr float kGuessedCycle = 0.30f;

// Armour health (helmet, vest) of the armoured zombies: the values their templates are to carry.
const std::map<int, std::pair<int, int>> kArmour = {{4, {40, 80}}, {14, {40, 80}}};

// Walking: units per second of the walk states 1 to 4 (the controller's speeds less the clips'
// pauses), and the distance from the right edge of the view to the player.
const float kWalkSpeed[5] = {1.57f, 1.57f, 3.0f, 1.57f, 10.1f};
// Distance over speed gives the walk: 13 / 1.57 is about 8.3 s in state 1, 13 / 10.1 about 1.3 s
// in state 4.
constexpr float kWalkDistance = 13.0f;
constexpr float kStartDelay = 2.0f;
constexpr float kStrikePeriod = 1.3f;
constexpr float kAimSwitch = 0.25f;
constexpr float kKnockDown = 2.0f;

// A blast hurts the first zombie it reaches by 36 to 39 whatever the launcher's Damage.
constexpr float kBlastOnOne = 37.5f;
// Where shots at an armoured zombie land when it is aimed at as a whole: head or torso.
constexpr float kHeadShare = 0.3f;

// Returns null with `error` set, path included, when the file cannot be read or parsed.
std::unique_ptr<DBData> readSheet(const std::string& assets, const std::string& name, std::string& error) {
  const std::string path = assets + "/db/" + name;
  auto bytes = gs::files::readAll(path);
  if (!bytes) {
    error = path + ": cannot be read (give the asset folder of a build)";
    return nullptr;
  }
  std::string why;
  // The sheet's name is also its key, so the content must have been scrambled under the same name
  // as the file.
  auto sheet = DBData::parse(name, CryptoUtil::Encrypt2(*bytes, name), why);
  if (!sheet) error = path + ": " + why;
  return sheet;
}

}  // namespace

float Gun::perShot() const { return grenade ? kBlastOnOne : damage; }

// Each shot is charged one cycle, the last included: 30 shots of 10 at 0.1 s with a 2 s reload
// give 300 / 5 = 60.
float Gun::sustainedDps() const { return perShot() * magazine / (magazine * cycle + reload); }

float Gun::shotsTime(int shots) const {
  if (shots <= 1) return 0;
  // With one round per magazine each gap between shots is a reload; returning here also keeps a
  // magazine of 0 out of the division.
  if (magazine <= 1) return (shots - 1) * reload;
  // The first shot is free and each full magazine before the last shot costs a reload: 13 shots
  // from a magazine of 6 make 12 gaps, 2 reloads and 10 cycles.
  int reloads = (shots - 1) / magazine;
  return (shots - 1 - reloads) * cycle + reloads * reload;
}

// Gives 0 for a missing key or a value that does not parse, so callers cannot tell either from a
// stored 0.
int Sheets::constant(const std::string& key) const {
  int v = 0;
  auto it = constants.find(key);
  return it != constants.end() && TextValue::parseInt(it->second, v) ? v : 0;
}

// Clears `s` first, so after a failure it holds only what was read up to that point, not the
// earlier content.
bool load(const std::string& assets, Sheets& s, std::string& error) {
  s = Sheets();
  std::map<std::string, const DBData*> db;
  for (const char* name : {"Gun", "Mode", "Level", "Monster", "Prefab", "Constant"}) {
    auto sheet = readSheet(assets, name, error);
    if (!sheet) return false;
    // `db` only borrows the sheet; s.tables takes ownership on the next line, after which `sheet`
    // is null, so the pointer must be taken first.
    db[name] = sheet.get();
    s.tables.push_back(std::move(sheet));
  }
  const DBData* guns = db["Gun"];
  const DBData::Row* seven = guns->getData(7);
  // Gun 7 sets the scale for automatic fire; 20 is used when its row is absent.
  const float interval7 = seven ? static_cast<float>(DataGun(seven, guns, 7).getFiringInterval()) : 20.0f;
  for (int id : guns->getIds()) {
    DataGun row(guns->getData(id), guns, id);
    Gun g;
    g.id = id;
    // Ids that differ by whole hundreds share a base, and with it the grenade flag and the
    // single-shot cycle: 154 and 54 both give 54.
    g.base = id % 100;
    g.name = row.getName();
    g.group = static_cast<int>(row.getType());
    g.availability = row.getAvailability(0);
    g.price = row.getPrice();
    g.damage = row.getDamage();
    // At least 1, because playLevel() divides by it.
    g.magazine = std::max(1, row.getMagazine());
    g.reload = row.getReplacementTime();
    g.money = row.getMoney();
    g.armourDamage = row.getArmorDamage();
    g.loading = static_cast<int>(row.getGunLoadedType());
    g.grenade = g.base == 54 || g.base == 56 || g.base == 58;
    if (row.getFiringInterval() > 0) {
      // A larger interval value means faster fire: with 20 for gun 7, a gun with 10 waits 0.05 x
      // 20 / 10 = 0.1 s.
      g.cycle = 0.05f * interval7 / static_cast<float>(row.getFiringInterval());
    } else {
      auto it = kSingleShotCycle.find(g.base);
      g.cycleKnown = it != kSingleShotCycle.end();
      g.cycle = g.cycleKnown ? it->second : kGuessedCycle;
    }
    s.guns[id] = g;
  }
  const DBData* monsters = db["Monster"];
  const DBData* prefabs = db["Prefab"];
  std::map<std::tuple<int, int, int, int, int, int, int, int, int>, int> kindOf;
  for (int id : monsters->getIds()) {
    DataMonster row(monsters->getData(id), monsters, id);
    Monster m;
    m.id = id;
    m.hp = row.getHP();
    m.head = row.getHeadBlood();
    m.body = row.getBodyBlood();
    m.thigh = row.getDatuiBlood();
    m.calf = row.getXiaotuiBlood();
    m.upperArm = row.getDabiBlood();
    m.forearm = row.getXiaobiBlood();
    auto armour = kArmour.find(id);
    if (armour != kArmour.end()) std::tie(m.helmet, m.vest) = armour->second;
    const DBData::Row* look = prefabs->getData(row.getMonsterPrefab());
    // A monster whose prefab row is missing counts as an enemy.
    m.enemy = !look || DataPrefab(look, prefabs, row.getMonsterPrefab()).getMonsterType() != DataPrefab::TypeEnum::Doctor;
    s.monsters[id] = m;
    // Survivors stay in s.monsters, so level rows can still look them up, but form no kind.
    if (!m.enemy) continue;
    auto key = std::make_tuple(m.hp, m.head, m.body, m.thigh, m.calf, m.upperArm, m.forearm, m.helmet, m.vest);
    // The first id with a given set of numbers becomes the kind; later ones fail to insert and are
    // listed in its sameAs.
    auto [it, fresh] = kindOf.emplace(key, id);
    if (fresh) s.kinds.push_back(id);
    else s.monsters[it->second].sameAs.push_back(id);
  }
  const DBData* levels = db["Level"];
  for (int id : levels->getIds()) {
    DataLevel row(levels->getData(id), levels, id);
    LevelRow r;
    r.id = id;
    r.sequence = row.getMonsterSequenceID();
    r.jump = row.getJumpNode();
    r.monsters = row.getMonsterID();
    r.speeds = row.getSpeed();
    auto interval = row.getNextWaveTime(), empty = row.getNoMonsterTime();
    // Fewer than two bounds leave the clock at 0.
    if (interval.size() >= 2) r.interval = (interval[0] + interval[1]) / 2;
    if (empty.size() >= 2) r.empty = (empty[0] + empty[1]) / 2;
    s.levels[row.getModeType()][row.getLevel()].push_back(r);
  }
  const DBData* modes = db["Mode"];
  for (int id : modes->getIds()) {
    DataMode row(modes->getData(id), modes, id);
    auto& list = s.shop[id];
    for (const auto& group : {row.getType1GunList(), row.getType2GunList(), row.getType3GunList(), row.getType4GunList()})
      list.insert(list.end(), group.begin(), group.end());
    s.goldStatus[id] = static_cast<int>(row.getGoldRetentionStatus());
  }
  const DBData* constants = db["Constant"];
  int key = constants->columnIndex("Key"), value = constants->columnIndex("Value");
  if (key < 0 || value < 0) return error = "the Constant sheet lacks \"Key\" or \"Value\"", false;
  // emplace keeps the first row when a key occurs twice.
  for (const auto& row : constants->getDatas()) s.constants.emplace(row[key], row[value]);
  return true;
}

int killShots(const Gun& gun, const Monster& m, bool head) {
  // A blast ignores armour and the choice of head or torso: 100 health takes ceil(100 / 37.5) = 3.
  if (gun.grenade) return static_cast<int>(std::ceil(m.hp / kBlastOnOne));
  int armour = head ? m.helmet : m.vest, held = 0;
  if (armour > 0) {
    if (gun.armourDamage <= 0) return 0;
    // Armour 40 against 15 per shot gives 2: they leave 25 and 10, and the third shot takes it
    // below 0 and goes through.
    held = armour / gun.armourDamage;  // shots that leave it at 0 or more are stopped
  }
  float perHit = gun.damage * (head ? 2.0f : 1.0f);
  if (perHit <= 0) return 0;
  // The small subtraction keeps rounding noise in an exact quotient from adding a shot. Without
  // armour, 100 health against Damage 30 takes 4 torso shots or 2 head shots.
  return held + static_cast<int>(std::ceil(m.hp / perHit - 1e-4f));
}

int severShots(const Gun& gun, int health) {
  if (gun.grenade || gun.damage <= 0) return 0;
  return static_cast<int>(std::ceil(health / gun.damage - 1e-4f));
}

float levelHealth(const Sheets& s, const std::vector<LevelRow>& rows) {
  float total = 0;
  for (const auto& r : rows) {
    float sum = 0;
    for (int id : r.monsters) {
      auto it = s.monsters.find(id);
      if (it != s.monsters.end() && it->second.enemy) sum += static_cast<float>(it->second.hp);
    }
    // Survivors and unknown ids add no health but still count in the divisor: one enemy of 100
    // beside one survivor adds 50.
    if (!r.monsters.empty()) total += sum / static_cast<float>(r.monsters.size());
  }
  return total;
}

// Only the interval clock counts here, not the empty-screen one; with no interval at all the pace
// is 0.
float levelPace(const Sheets& s, const std::vector<LevelRow>& rows) {
  float seconds = 0;
  for (const auto& r : rows) seconds += r.interval;
  return seconds > 0 ? levelHealth(s, rows) / seconds : 0;
}

float levelDps(const Sheets& s, const Gun& gun, const std::vector<LevelRow>& rows) {
  float hp = 0, wasted = 0;
  for (const auto& r : rows) {
    for (int id : r.monsters) {
      auto it = s.monsters.find(id);
      if (it == s.monsters.end() || !it->second.enemy) continue;
      const Monster& m = it->second;
      const float share = 1.0f / static_cast<float>(r.monsters.size());
      hp += static_cast<float>(m.hp) * share;
      if (!gun.grenade && (m.helmet || m.vest)) {
        float soak = kHeadShare * static_cast<float>(m.helmet) + (1 - kHeadShare) * static_cast<float>(m.vest);
        // Shots lost to armour are turned into health they could have removed: helmet 40 and vest
        // 80 soak 0.3 x 40 + 0.7 x 80 = 68, which at 20 per shot is 3.4 shots, or 34 health at
        // Damage 10.
        wasted += soak / static_cast<float>(std::max(gun.armourDamage, 1)) * gun.damage * share;
      }
    }
  }
  const float crowd = gun.grenade ? 2.0f : 1.0f;
  // The rate shrinks by the useful share: 100 health with 34 wasted keeps about 75%. The floor of
  // 1 avoids dividing by zero for a level without enemies.
  return gun.sustainedDps() * crowd * hp / std::max(1.0f, hp + wasted);
}

// Each row is one zombie with the averaged numbers of its candidates, and the player is a queue
// that serves them one at a time.
Fight playLevel(const Sheets& s, const Gun& gun, const std::vector<LevelRow>& rows) {
  Fight f;
  // Seconds per shot over a magazine and its reload.
  const float shotTime = (gun.magazine * gun.cycle + gun.reload) / static_cast<float>(gun.magazine);
  float spawn = kStartDelay, busyUntil = 0, lastDeath = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelRow& r = rows[i];
    // The next spawn: the interval clock, or sooner the empty-screen clock once all are dead.
    if (i == 0) spawn += r.empty;
    else spawn = std::min(spawn + r.interval, std::max(spawn, lastDeath) + r.empty);
    float shots = 0, walk = 0;
    int enemies = 0;
    for (int id : r.monsters) {
      auto it = s.monsters.find(id);
      if (it == s.monsters.end() || !it->second.enemy) continue;
      int n = killShots(gun, it->second, false);
      // killShots() returns 0 for a zombie the gun cannot kill; 1000 shots keeps that from reading
      // as an instant kill.
      shots += n > 0 ? static_cast<float>(n) : 1000.0f;
      ++enemies;
    }
    // The spawn clock has already moved on above, so the survivor still takes up its slot.
    if (enemies == 0) continue;  // a survivor crosses; nobody to shoot
    shots /= static_cast<float>(enemies);
    // One walk state is drawn per zombie: the walk takes the mean of their times.
    for (int w : r.speeds) walk += kWalkDistance / kWalkSpeed[w >= 1 && w <= 4 ? w : 1];
    walk /= static_cast<float>(std::max<size_t>(1, r.speeds.size()));
    // Shooting starts once the zombie is in view and the one before it is dead, plus the time to
    // switch aim.
    const float aimed = std::max(spawn, busyUntil) + kAimSwitch;
    const float dies = aimed + shots * shotTime;
    // The shot that takes it to half health knocks it down, and it stays down for a while.
    float arrives = spawn + walk;
    // Only a knock-down before arrival delays the walk: with 5 shots needed, the third must land
    // in time.
    if (aimed + std::ceil(shots / 2) * shotTime < arrives) arrives += kKnockDown;
    busyUntil = dies;
    lastDeath = std::max(lastDeath, dies);
    // Zombies in contact at the same time each add their own seconds, so the sum can exceed the
    // length of the fight.
    if (dies > arrives) f.contact += dies - arrives;
  }
  f.blows = f.contact / kStrikePeriod;
  f.time = lastDeath;
  return f;
}

}  // namespace balance
