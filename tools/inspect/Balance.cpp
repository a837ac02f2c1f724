// gutshot-inspect balance: the tables of docs/balance.md and the targets they are held to.
#include "tools/inspect/Inspect.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/core/Str.h"
#include "game/data/TextValue.h"
#include "tools/inspect/BalanceModel.h"

namespace inspect {
namespace {

using balance::Fight;
using balance::Gun;
using balance::LevelRow;
using balance::Monster;
using balance::Sheets;

// printf into a std::string. The buffer holds 511 characters and anything longer is cut, which is
// why long rows are put together from several short calls. Strings must be passed as c_str().
std::string fmt(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

// Collects two streams while the report functions run: `out` takes the tables at once, `targets`
// keeps the verdicts until balanceReport prints them below all tables. It holds the Sheets by
// reference, so they must outlive it.
class Report {
 public:
  explicit Report(const Sheets& s) : s(s) {}

  void line(const std::string& text = "") { out += text + "\n"; }
  // A missed target is only counted, so the rest of the report still runs. `name` and `detail` are
  // appended, not formatted, so a percent sign in them does no harm.
  void check(const std::string& name, bool ok, const std::string& detail) {
    targets.push_back(fmt("[%s] ", ok ? "ok" : "MISSED") + name + (detail.empty() ? "" : "  (" + detail + ")"));
    missed += ok ? 0 : 1;
  }

  const Sheets& s;
  std::string out;
  std::vector<std::string> targets;
  int missed = 0;
};

// gunTargets looks for a gun with each of these ids. Its message "24 ids" is fixed text and has to
// change together with this list.
const std::vector<int> kBehaviourBases = {1,  4,  5,  6,  7,  8,  9,  10, 14, 15, 17, 19,
                                          30, 31, 38, 39, 45, 46, 47, 49, 54, 56, 58, 60};
constexpr int kHidden = 1, kGift = 2, kAdvert = 3;
// The goldStatus that keeps a mode out of the climb report.
constexpr int kNoGold = 3;

// Works by exclusion: an availability other than the three above counts as on sale.
bool onSale(const Gun& g) { return g.availability != kHidden && g.availability != kGift && g.availability != kAdvert; }

// 26 characters wide for ids of up to three digits (3 + 1 + 22), to line up with the "%-26s" of
// the table heads. Longer names are cut.
std::string gunLabel(const Gun& g) { return fmt("%3d %-22.22s", g.id, g.name.c_str()); }

// `cellFormat` must hold exactly one %s, with the same width as the cells of the rows below. A
// kind 7 with 120 health gives the cell text "#7 120hp".
std::string kindHeader(const Sheets& s, const std::string& cellFormat) {
  std::string h;
  for (int k : s.kinds) h += fmt(cellFormat.c_str(), fmt("#%d %dhp", k, s.monsters.at(k).hp).c_str());
  return h;
}

// ---- guns ----

void gunTables(Report& r) {
  // Three tables with one row for each gun and one column for each id in s.kinds. A kind stands in
  // for the monsters of its sameAs list, so those get no column.
  const Sheets& s = r.s;
  r.line("== Guns: time to kill ==");
  r.line("Seconds from the first shot to the kill, every shot on the head / every shot on the torso, reloads");
  r.line("included, armour first. Monsters by id (the ids in brackets have the same numbers):");
  std::string kinds;
  for (int k : s.kinds) {
    const Monster& m = s.monsters.at(k);
    std::string same;
    for (int o : m.sameAs) same.append(same.empty() ? "" : ",").append(std::to_string(o));
    kinds += fmt("  #%d (%s): %d, head %d, torso %d, thigh %d, calf %d, upper arm %d, forearm %d%s\n", k, same.c_str(),
                 m.hp, m.head, m.body, m.thigh, m.calf, m.upperArm, m.forearm,
                 m.helmet || m.vest ? fmt(", helmet %d, vest %d", m.helmet, m.vest).c_str() : "");
  }
  // The text already ends in a newline, so it goes straight to `out`; line() would add an empty
  // line.
  r.out += kinds;
  r.line(fmt("%-26s%4s %6s %5s %5s |", "gun", "grp", "price", "dps", "sust") + kindHeader(s, " %11s"));
  for (const auto& entry : s.guns) {
    const auto& g = entry.second;  // a plain reference: lambdas may not capture bindings
    std::string row = gunLabel(g) + fmt("%4d %6d %5.0f %5.0f |", g.group, g.price, g.burstDps(), g.sustainedDps());
    for (int k : s.kinds) {
      int head = balance::killShots(g, s.monsters.at(k), true), body = balance::killShots(g, s.monsters.at(k), false);
      // A shot count of zero or less has no time and is shown as "-".
      auto t = [&](int n) { return n > 0 ? fmt("%.1f", g.shotsTime(n)) : std::string("-"); };
      row += fmt(" %11s", (t(head) + "/" + t(body)).c_str());
    }
    r.line(row + (g.cycleKnown ? "" : "  (shot cycle guessed)"));
  }
  r.line();
  r.line("== Guns: shots ==");
  r.line("Shots to kill by the head / by the torso, and to cut off a thigh / calf / upper arm / forearm.");
  r.line(fmt("%-26s|", "gun") + kindHeader(s, " %8s") + " |" + kindHeader(s, " %13s"));
  for (const auto& entry : s.guns) {
    const auto& g = entry.second;  // a plain reference: lambdas may not capture bindings
    std::string row = gunLabel(g) + "|";
    for (int k : s.kinds)
      row += fmt(" %8s", fmt("%d/%d", balance::killShots(g, s.monsters.at(k), true),
                             balance::killShots(g, s.monsters.at(k), false)).c_str());
    row += " |";
    for (int k : s.kinds) {
      const Monster& m = s.monsters.at(k);
      // A grenade gets a single "-" here in place of the four counts for severing limbs.
      row += g.grenade ? fmt(" %13s", "-")
                       : fmt(" %13s", fmt("%d/%d/%d/%d", balance::severShots(g, m.thigh), balance::severShots(g, m.calf),
                                          balance::severShots(g, m.upperArm), balance::severShots(g, m.forearm)).c_str());
    }
    r.line(row);
  }
  r.line();
  r.line("== Coins a kill pays (its health x Money) ==");
  r.line(fmt("%-26s%6s |", "gun", "Money") + kindHeader(s, " %10s"));
  for (const auto& entry : s.guns) {
    const auto& g = entry.second;  // a plain reference: lambdas may not capture bindings
    std::string row = gunLabel(g) + fmt("%6.2f |", g.money);
    // A monster of 200 health and a gun with Money 0.5 give 200 x 0.5 = 100 coins.
    for (int k : s.kinds) row += fmt(" %10.0f", s.monsters.at(k).hp * g.money);
    r.line(row);
  }
}

void gunTargets(Report& r) {
  const Sheets& s = r.s;
  // Ids below 100 are base guns; ids from 100 up are graded copies, measured against the gun that
  // their `base` names.
  int bases = 0;
  // Guns with the same six numbers fall together in this set, so it ends up smaller than `bases`
  // as soon as two base guns are alike. `prices` finds equal prices in the same way.
  std::set<std::vector<float>> lines;
  std::set<int> prices, loadings;
  int sold = 0;
  for (const auto& [id, g] : s.guns) {
    // Stands before the id test on purpose: graded shotguns count towards the loading types too.
    if (g.group == 3) loadings.insert(g.loading);
    if (id >= 100) continue;
    ++bases;
    lines.insert({g.damage, float(g.magazine), g.cycle, g.reload, float(g.armourDamage), float(g.price)});
    // The comma keeps both steps under the one condition. Free guns stay out, or several prices of
    // 0 would look like duplicates.
    if (onSale(g) && g.price > 0) ++sold, prices.insert(g.price);
  }
  r.check("at least 30 base guns", bases >= 30, fmt("%d", bases));
  std::string lacking;
  for (int b : kBehaviourBases)
    if (!s.guns.count(b)) lacking.append(" ").append(std::to_string(b));
  r.check("every base id with a behaviour has a gun", lacking.empty(), lacking.empty() ? "24 ids" : "lacking" + lacking);
  r.check("no two base guns share damage, magazine, rate, reload, armour damage and price",
          int(lines.size()) == bases, fmt("%zu distinct", lines.size()));
  r.check("every price on sale differs", int(prices.size()) == sold, fmt("%d guns on sale", sold));
  r.check("the shotguns cover the seven loading types", loadings.size() == 7, fmt("%zu types", loadings.size()));
  auto one = s.guns.find(1);
  // The end() test comes first in each condition, so a sheet without gun 1 gives a missed target
  // and not a bad access.
  r.check("gun 1 is the free starting gun", one != s.guns.end() && one->second.price == 0 && one->second.availability == 0,
          one != s.guns.end() ? one->second.name : "missing");
  int copies = 0, weaker = 0;
  std::string which;
  for (const auto& [id, g] : s.guns) {
    // A copy whose base is not in the sheet is passed over, neither counted nor held to the
    // target.
    if (id < 100 || !s.guns.count(g.base)) continue;
    const Gun& b = s.guns.at(g.base);
    ++copies;
    // Damage must be strictly higher; magazine, reload and armour damage may equal the base's.
    if (!(g.damage > b.damage && g.magazine >= b.magazine && g.reload <= b.reload && g.armourDamage >= b.armourDamage))
      ++weaker, which.append(" ").append(std::to_string(id));
  }
  r.check("every graded copy is stronger than its base", weaker == 0,
          fmt("%d copies", copies) + (which.empty() ? "" : ", not:" + which));
}

// ---- the climb of a mode with coins ----

// The guns of `ids` by sustained dps, weakest first.
std::vector<const Gun*> bySustainedDps(const Sheets& s, const std::vector<int>& ids) {
  // Returns pointers into s.guns. Ids without a gun are dropped, so the result can be shorter than
  // `ids` or empty.
  std::vector<const Gun*> out;
  for (int id : ids)
    if (s.guns.count(id)) out.push_back(&s.guns.at(id));
  std::sort(out.begin(), out.end(), [](const Gun* a, const Gun* b) { return a->sustainedDps() < b->sustainedDps(); });
  return out;
}


// One level of the climb. `held` is the gun used in this level, while `bought` is picked after it
// and can be held from the next level on. `bank` is what remains after that purchase. `fight` is
// played with the held gun, `alone` with the better of the starting guns.
struct Step {
  int level = 0, zombies = 0, held = 0;
  float health = 0, pace = 0, dps = 0, earned = 0, bank = 0;
  Fight fight, alone;
  std::string bought;
};

// Counts rows, not ids: a row adds one as soon as one of its monsters is an enemy, so a row
// listing two enemy ids still counts as 1.
int enemies(const Sheets& s, const std::vector<LevelRow>& rows) {
  int n = 0;
  for (const auto& r : rows)
    for (int id : r.monsters)
      if (s.monsters.count(id) && s.monsters.at(id).enemy) {
        ++n;
        break;
      }
  return n;
}

// The best of `owned` against the level.
const Gun& bestOf(const Sheets& s, const std::set<int>& owned, const std::vector<LevelRow>& rows) {
  // `owned` must not be empty and each of its ids must have a gun, since at() throws otherwise. On
  // a tie the lowest id stays, because the set is ordered and only a strictly better gun replaces
  // it.
  const Gun* best = nullptr;
  for (int id : owned)
    if (!best || balance::levelDps(s, s.guns.at(id), rows) > balance::levelDps(s, *best, rows)) best = &s.guns.at(id);
  return *best;
}

// Plays the levels in order with the guns a player starts with; after each level the player buys the
// gun on sale that does best on the next level, when the coins allow and it beats every gun owned by
// a tenth. Coins are the level's zombie health x the held gun's Money.
std::vector<Step> climb(const Sheets& s, int mode) {
  const auto& levels = s.levels.at(mode);
  // Kept apart from `owned`, which grows, so that `alone` is measured with the same guns in each
  // level.
  const std::set<int> starting = {1, s.constant("GiftGunId")};
  std::set<int> owned = starting;
  std::vector<Step> steps;
  float bank = 0;
  for (const auto& [number, rows] : levels) {
    Step st;
    st.level = number;
    st.zombies = enemies(s, rows);
    st.health = balance::levelHealth(s, rows);
    st.pace = balance::levelPace(s, rows);
    // Picked before any purchase of this step, so a gun never helps in the level whose coins paid
    // for it.
    const Gun& held = bestOf(s, owned, rows);
    st.held = held.id;
    st.dps = balance::levelDps(s, held, rows);
    st.fight = balance::playLevel(s, held, rows);
    st.alone = balance::playLevel(s, bestOf(s, starting, rows), rows);
    st.earned = st.health * held.money;
    bank += st.earned;
    // After the last level there is no next one, and the purchase is judged against the level just
    // played.
    auto next = levels.find(number + 1);
    const auto& nextRows = next != levels.end() ? next->second : rows;
    const float have = balance::levelDps(s, bestOf(s, owned, nextRows), nextRows);
    const Gun* buy = nullptr;
    for (int id : s.shop.at(mode)) {
      if (!s.guns.count(id)) continue;
      const Gun& g = s.guns.at(id);
      // Since a gun dearer than the bank is skipped here, the subtraction below cannot take the
      // bank under zero.
      if (owned.count(id) || !onSale(g) || g.price > bank) continue;
      float v = balance::levelDps(s, g, nextRows);
      // With 200 dps owned, a gun needs more than 220 on the next level to be worth buying. The
      // best such gun wins, and at most one is bought after each level.
      if (v > have * 1.1f && (!buy || v > balance::levelDps(s, *buy, nextRows))) buy = &g;
    }
    if (buy) {
      bank -= static_cast<float>(buy->price);
      owned.insert(buy->id);
      st.bought = fmt("%d %s (%d)", buy->id, buy->name.c_str(), buy->price);
    }
    st.bank = bank;
    steps.push_back(st);
  }
  return steps;
}

// Mean over up to five steps starting at `from`. With 7 steps the block from 5 averages the two
// that exist; a block past the end gives 0. `field` picks a float of Step itself, so the blows
// inside its fights cannot be passed.
float blockMean(const std::vector<Step>& steps, size_t from, float Step::*field) {
  float sum = 0;
  size_t n = 0;
  for (size_t i = from; i < from + 5 && i < steps.size(); ++i) sum += steps[i].*field, ++n;
  return n ? sum / static_cast<float>(n) : 0;
}

void climbReport(Report& r, int mode) {
  const Sheets& s = r.s;
  // Has to come before climb, which looks both guns up with at() and would throw if one were
  // missing.
  if (!s.guns.count(1) || !s.guns.count(s.constant("GiftGunId"))) {
    r.check(fmt("mode %d: the starting guns (1 and the gift gun) exist", mode), false, "");
    return;
  }
  auto steps = climb(s, mode);
  if (steps.empty()) return;
  const std::string name = fmt("mode %d", mode);
  r.line();
  r.line(fmt("== The climb of mode %d: a player who buys the best gun the coins allow ==", mode));
  r.line("pace: zombie health per second the interval clock sends; dps: the held gun's against this level;");
  r.line("blows: strikes taken by a player who shoots every zombie in the torso as it comes; alone: the same");
  r.line("with the starting guns only.");
  r.line(" lvl zomb health  pace  gun   dps blows alone  coins   bank  bought");
  for (const auto& st : steps)
    r.line(fmt("%4d %4d %6.0f %5.1f %4d %5.0f %5.1f %5.1f %6.0f %6.0f  ", st.level, st.zombies, st.health, st.pace,
               st.held, st.dps, st.fight.blows, st.alone.blows, st.earned, st.bank) +
           st.bought);

  // Prices against coins.
  std::vector<float> blocks;
  // blocks[0] is the mean of the first five levels, blocks[1] of the next five, and so on. The
  // price targets below index into it, so they depend on this block size.
  for (size_t i = 0; i < steps.size(); i += 5) blocks.push_back(blockMean(steps, i, &Step::earned));
  r.line();
  r.line(fmt("-- mode %d: prices in levels of coins (coins a level pays, average of levels 1-5, 6-10, ...:", mode) +
         [&] {
           // A lambda called on the spot, because the number of blocks varies and the heading is
           // one expression.
           std::string t;
           for (float b : blocks) t += fmt(" %.0f", b);
           return t + ") --";
         }());
  r.line(fmt("life %d coins, barricade repair %d coins", s.constant("LifePrice"), s.constant("BarricadePrice")));
  std::vector<const Gun*> shop;
  for (const Gun* g : bySustainedDps(s, s.shop.at(mode)))
    if (onSale(*g) && g->price > 0) shop.push_back(g);
  // bySustainedDps served to turn ids into guns; the table and the cheapest-gun target need them
  // by price.
  std::sort(shop.begin(), shop.end(), [](const Gun* a, const Gun* b) { return a->price < b->price; });
  r.line(fmt("%7s  %-26s %5s  %s", "price", "gun", "sust", "levels of coins at each block"));
  for (const Gun* g : shop) {
    std::string row = fmt("%7d  ", g->price) + gunLabel(*g) + fmt(" %5.0f ", g->sustainedDps());
    // A price of 1200 against a block mean of 400 shows 3.0. A block that pays nothing shows 0
    // rather than dividing by zero.
    for (float b : blocks) row += fmt(" %5.1f", b > 0 ? g->price / b : 0.0f);
    r.line(row);
  }

  // Targets.
  const Step& first = steps.front();
  // Gun 1 only, unlike `alone` in the steps, which may use the gift gun as well.
  const Fight pistolOnly = balance::playLevel(s, s.guns.at(1), s.levels.at(mode).begin()->second);
  r.check(name + ": level 1 is won untouched with the free pistol alone", pistolOnly.blows < 1,
          fmt("%.1f blows, %.0f s", pistolOnly.blows, pistolOnly.time));
  std::vector<int> buys;
  for (const auto& st : steps)
    if (!st.bought.empty()) buys.push_back(st.level);
  // Purchases after levels 2, 6, 11 and 14 pass: the first is within 3, the gaps are 4, 5 and 3,
  // and the last is at least 12. Levels 2 and 8 fail on the gap of 6.
  bool steady = !buys.empty() && buys.front() <= 3;
  for (size_t i = 1; i < buys.size(); ++i) steady = steady && buys[i] - buys[i - 1] <= 5;
  steady = steady && !buys.empty() && buys.back() >= 12;
  std::string buyList;
  for (int b : buys) buyList.append(" ").append(std::to_string(b));
  r.check(name + ": the first gun within 3 levels, then one at least every 5 until level 12 or later", steady,
          "bought after levels" + buyList);
  // In the defense mode the barricade takes the strikes first; its health carries over.
  const bool barricade = mode == 104;
  const int fence = s.constant("BarricadeHP");
  float worst = 0, total = 0, aloneTotal = 0;
  int behind = 0;
  for (const auto& st : steps) {
    worst = std::max(worst, st.fight.blows);
    total += st.fight.blows;
    aloneTotal += st.alone.blows;
    // With the barricade the strikes add up over the levels until they reach its health; in other
    // modes each level stands alone and 10 blows lose it. `behind` keeps the first such level, and
    // 0 means there was none.
    bool overrun = barricade ? aloneTotal >= fence : st.alone.blows >= 10;
    if (!behind && overrun) behind = st.level;
  }
  if (barricade)
    r.check(name + ": with those guns the barricade outlasts the mode", total < fence,
            fmt("%.0f strikes in all against its %d", total, fence));
  else
    r.check(name + ": with those guns no level costs half the player's health", worst < 5, fmt("most %.1f blows", worst));
  r.check(name + (barricade ? ": the starting guns alone lose the barricade before level 12 (buying matters)"
                            : ": the starting guns alone are overrun before level 12 (buying matters)"),
          behind && behind < 12, behind ? fmt("at level %d", behind) : std::string("never"));
  bool drops = false;
  // From 1000 health the next level may fall to 950 but not to 850. The comparison is with the
  // level just before, not with the highest so far.
  for (size_t i = 1; i < steps.size(); ++i) drops = drops || steps[i].health < steps[i - 1].health * 0.9f;
  r.check(name + ": zombie health per level never drops by more than a tenth, and triples over the mode",
          !drops && steps.back().health >= 3 * first.health, fmt("%.0f -> %.0f", first.health, steps.back().health));
  bool rising = true;
  std::string paceText;
  for (size_t i = 0; i < steps.size(); i += 5) {
    float p = blockMean(steps, i, &Step::pace);
    paceText += fmt("%s%.0f", i ? " < " : "", p);
    // The first block has nothing before it to be compared with.
    if (i) rising = rising && p > blockMean(steps, i - 5, &Step::pace);
  }
  r.check(name + ": the pace rises block by block of five levels", rising, paceText + " health per second");
  if (blocks.empty()) return;
  // `shop` is sorted by price, so its front is the cheapest. An empty shop gives 0, which meets
  // the target.
  int cheapest = shop.empty() ? 0 : shop.front()->price;
  r.check(name + ": the cheapest gun costs at most the coins of level 1", cheapest <= first.earned,
          fmt("%d against %.0f", cheapest, first.earned));
  // The targets for later blocks are checked only when the mode has enough levels to fill or at
  // least start them; a shorter mode gets no verdict on them.
  if (blocks.size() >= 2) {
    int dearest = 0;
    for (const Gun* g : shop)
      if (g->price <= 6000) dearest = std::max(dearest, g->price);
    r.check(name + ": every gun up to 6000 costs at most 5 levels of coins of levels 6-10", dearest <= 5 * blocks[1],
            fmt("dearest %d = %.1f levels", dearest, dearest / blocks[1]));
  }
  if (blocks.size() >= 4) {
    // Graded copies are goals for replaying the last level, which stays open once cleared.
    int topBase = 0, topGraded = 0;
    for (const Gun* g : shop) {
      // The reference picks which of the two maxima this gun can raise, so base guns and graded
      // copies are measured apart.
      int& top = g->id < 100 ? topBase : topGraded;
      top = std::max(top, g->price);
    }
    r.check(name + ": the dearest base gun costs at most 12 levels of coins of levels 16-20, a graded copy 20",
            topBase <= 12 * blocks[3] && topGraded <= 20 * blocks[3],
            fmt("%d = %.1f levels, %d = %.1f levels", topBase, topBase / blocks[3], topGraded, topGraded / blocks[3]));
  }
  r.check(name + ": a life costs at most one level's coins of levels 1-5", s.constant("LifePrice") <= blocks[0],
          fmt("%d against %.0f", s.constant("LifePrice"), blocks[0]));
}

// ---- modes without coins ----

bool hasSurvivor(const Sheets& s, const std::vector<LevelRow>& rows) {
  for (const auto& r : rows)
    for (int id : r.monsters)
      if (s.monsters.count(id) && !s.monsters.at(id).enemy) return true;
  return false;
}

// Strikes taken level by level with each of `guns` held all through.
std::vector<std::vector<float>> blowsTable(Report& r, int mode, const std::vector<const Gun*>& guns,
                                           const std::string& title) {
  const Sheets& s = r.s;
  // Indexed as [level][gun], with the columns in the order of `guns`. The callers rely on that
  // order when they name a column.
  std::vector<std::vector<float>> blows;
  r.line();
  r.line(fmt("== Mode %d: strikes taken with one gun held all through (%s) ==", mode, title.c_str()));
  std::string head = " lvl zomb";
  for (const Gun* g : guns) head += fmt("  %22.22s", fmt("%d %s", g->id, g->name.c_str()).c_str());
  r.line(head);
  for (const auto& [number, rows] : s.levels.at(mode)) {
    std::string row = fmt("%4d %4d", number, enemies(s, rows));
    blows.emplace_back();
    for (const Gun* g : guns) {
      float b = balance::playLevel(s, *g, rows).blows;
      blows.back().push_back(b);
      row += fmt("  %22.1f", b);
    }
    r.line(row + (rows.back().jump ? "  (loops: played once through)" : ""));
  }
  return blows;
}

void cityPark(Report& r) {
  const Sheets& s = r.s;
  auto park = s.levels.find(105);
  if (park == s.levels.end()) return;
  // Fights here start with a random pair from "GunList"; a pair is held by its better gun.
  std::vector<int> list;
  // A missing "GunList" leaves the list empty, and the function then returns before any target is
  // recorded.
  auto it = s.constants.find("GunList");
  for (const auto& p : gs::split(it != s.constants.end() ? it->second : "", '|')) {
    int id = 0;
    if (TextValue::parseInt(p, id)) list.push_back(id);
  }
  auto pool = bySustainedDps(s, list);
  if (pool.size() < 2) return;
  // pool[1] stands for the weakest pair: that pair is pool[0] with pool[1], and its better gun is
  // the one held. With 5 guns the columns are pool[1], pool[2] and pool[4].
  auto blows = blowsTable(r, 105, {pool[1], pool[pool.size() / 2], pool.back()}, "the weakest, the median and the best random pair");
  const auto& levels = park->second;
  // A jump in the last row of a level marks it as looping, the same test blowsTable uses for its
  // note.
  bool lastLoops = levels.rbegin()->second.back().jump != 0, othersEnd = true;
  for (auto it = levels.begin(); it != std::prev(levels.end()); ++it) othersEnd = othersEnd && it->second.back().jump == 0;
  r.check("city park: its last level runs until the player falls, the others end", lastLoops && othersEnd,
          fmt("%zu levels", levels.size()));
  // Returns the most blows taken in any of the first `levels` levels, not a number of wins; the
  // callers compare it with 10. The parameter hides the map of the same name.
  auto wins = [&](size_t column, size_t levels) {
    float worst = 0;
    for (size_t i = 0; i < levels && i < blows.size(); ++i) worst = std::max(worst, blows[i][column]);
    return worst;
  };
  r.check("city park: the weakest random pair wins level 1", wins(0, 1) < 10, fmt("%.1f blows", wins(0, 1)));
  r.check("city park: the median pair wins levels 1 to 4", wins(1, 4) < 10, fmt("most %.1f blows", wins(1, 4)));
  r.check("city park: the best pair wins every level", wins(2, blows.size()) < 10,
          fmt("most %.1f blows", wins(2, blows.size())));
}

void rescue(Report& r) {
  const Sheets& s = r.s;
  auto levels = s.levels.find(107);
  // Without the mode, its shop or gun 1 there is nothing to play, and no rescue target is
  // recorded.
  if (levels == s.levels.end() || !s.shop.count(107) || !s.guns.count(1)) return;
  // Every gun is free here: the starting pistol, and the median gun of the mode's lists.
  auto shop = bySustainedDps(s, s.shop.at(107));
  // With an even count this is the upper of the two middle guns: index 4 of 8.
  const Gun* median = shop[shop.size() / 2];
  auto blows = blowsTable(r, 107, {&s.guns.at(1), median, shop.back()},
                          "the starting pistol, the median and the best gun of the lists");
  int without = 0;
  // Counts the levels without a survivor, so the target is met at 0.
  for (const auto& [n, rows] : levels->second) without += hasSurvivor(s, rows) ? 0 : 1;
  r.check("rescue: every level has a survivor to escort", without == 0, fmt("%d without", without));
  auto wins = [&](size_t column, size_t count) {
    float worst = 0;
    for (size_t i = 0; i < count && i < blows.size(); ++i) worst = std::max(worst, blows[i][column]);
    return worst;
  };
  r.check("rescue: the starting pistol wins levels 1 to 4", wins(0, 4) < 10, fmt("most %.1f blows", wins(0, 4)));
  r.check(fmt("rescue: the median gun (%d) wins levels 1 to 8", median->id), wins(1, 8) < 10,
          fmt("most %.1f blows", wins(1, 8)));
  r.check(fmt("rescue: the best gun (%d) wins every level", shop.back()->id), wins(2, blows.size()) < 10,
          fmt("most %.1f blows", wins(2, blows.size())));
}

}  // namespace

// Returns 2 for too many arguments, 1 when the sheets do not load or a target is missed, and 0
// when all are met. `out` is filled only once the sheets have loaded. The comma returns set `err`
// first and then give the code.
int balanceReport(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.size() > 1) return err = usage(), 2;
  const std::string assets = args.empty() ? std::string(GS_BUILD_ASSETS) : args[0];
  Sheets s;
  std::string why;
  if (!balance::load(assets, s, why)) return err = "gutshot-inspect: " + why + "\n", 1;
  Report r(s);
  r.line("Balance of the sheets in " + assets + "/db");
  r.line();
  gunTables(r);
  gunTargets(r);
  // A climb needs both coins and a shop, so a mode lacking either is left out; climb reads s.shop
  // with at() and depends on this test.
  for (const auto& [mode, levels] : s.levels)
    if (s.goldStatus.count(mode) && s.goldStatus.at(mode) != kNoGold && s.shop.count(mode)) climbReport(r, mode);
  cityPark(r);
  rescue(r);
  r.line();
  r.line("== Targets ==");
  // Printed last because the calls above add verdicts while they write their tables.
  for (const auto& t : r.targets) r.line(t);
  r.line(fmt("%zu of %zu targets met", r.targets.size() - r.missed, r.targets.size()));
  // Moved out after the last line is written; nothing may be added to the report from here on.
  out = std::move(r.out);
  return r.missed ? 1 : 0;
}

}  // namespace inspect
