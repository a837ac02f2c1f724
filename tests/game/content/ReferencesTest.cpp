// Every id and name a shipped sheet cell holds resolves: ids into the other sheets through the
// game's lookups, language keys in all three languages, pictures and sounds in the built assets.
#include <set>

#include "engine/io/Files.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DBMonster.h"
#include "game/data/DBPosition.h"
#include "game/data/DBPrefab.h"
#include "tests/game/content/ShippedSheets.h"

namespace {

// Walks the rows of the mode, gun, monster, appearance and position sheets and checks that what
// their cells name exists. Ids are looked up in the sheet they point to, language keys in the
// loaded language data, and pictures and sounds as files under the assets folder. The small
// helpers turn a cell's name into a path or key lookup, and the tests label failures with the row
// or name concerned. Files are only tested for existence, not opened.
class ContentReferences : public ShippedSheets {
 protected:
  // A missing language, a missing key and an empty text all count as no text, so one untranslated
  // language is enough to fail a key.
  static bool hasText(const std::string& key) {
    for (const char* language : {"English", "Chinese2", "Chinese"}) {
      const auto& dic = DBLanguage::getLanguageData();
      auto lang = dic.find(language);
      if (lang == dic.end()) return false;
      auto it = lang->second.find(key);
      if (it == lang->second.end() || it->second.empty()) return false;
    }
    return true;
  }
  static bool asset(const std::string& path) { return gs::files::exists(gs::test::assetsDir() + "/" + path); }
  static bool sound(const std::string& name) { return asset("Audio/" + name + ".wav"); }
  static bool picture(const std::string& path) { return asset(path + ".png"); }
};

// The appearance columns with the folder each one's pictures are loaded from.
std::vector<std::pair<std::vector<int> (DataPrefab::*)() const, const char*>> slots() {
  using P = DataPrefab;
  // Left and right limbs have columns of their own but share a folder, as both forearm columns do.
  // A column left out here has its pictures unchecked, and positions used only by it are reported
  // as worn by nobody.
  return {{&P::getHead, "头/"},           {&P::getHeadMeat, "头肉/"},    {&P::getHeadBone, "颅骨/"},
          {&P::getBody, "身体/"},         {&P::getBodyFlesh, "身体肉/"}, {&P::getRib, "肋骨/"},
          {&P::getBigArm, "大臂/"},       {&P::getBigArmMeat, "大臂肉/"}, {&P::getGreaterArmBone, "大臂骨/"},
          {&P::getForearm, "小臂/"},      {&P::getForearmMeat, "小臂肉/"}, {&P::getForearmBone, "小臂骨/"},
          {&P::getRightForearm, "小臂/"}, {&P::getThigh, "大腿/"},      {&P::getTopRound, "大腿肉/"},
          {&P::getFemur, "大腿骨/"},      {&P::getRightThigh, "大腿/"}, {&P::getLeftCalf, "小腿/"},
          {&P::getShin, "小腿肉/"},       {&P::getTibia, "小腿骨/"},    {&P::getRightCalf, "小腿/"},
          {&P::getShoe, "鞋子/"}};
}

TEST_F(ContentReferences, GunsModesAndConstants) {
  // Written out by hand because the sheet's own id list holds only the listed modes, and the
  // hidden ones must resolve too.
  for (int mode : {101, 102, 103, 104, 105, 106, 107, 108, 109}) {
    const DataMode& m = DBMode::Get(mode);
    ASSERT_TRUE(m.hasRecord()) << mode;
    for (const auto& list : {m.getType1GunList(), m.getType2GunList(), m.getType3GunList(), m.getType4GunList()})
      for (int gun : list) EXPECT_TRUE(DBGun::Contain(gun)) << "mode " << mode << " gun " << gun;
    EXPECT_TRUE(hasText(m.getName())) << mode;
    EXPECT_TRUE(hasText(m.getModeDec())) << mode;
    for (const auto& tip : m.getPrompt()) EXPECT_TRUE(hasText(tip)) << mode << " " << tip;
    EXPECT_TRUE(picture("texture/ui/LevelSelectPanel/" + m.getModeSmallIcon())) << mode;
    EXPECT_TRUE(picture("texture/ui/LevelSelectPanel/" + m.getModeBigIcon())) << mode;
    // Not read by the game, but named after pictures and sounds that exist.
    for (const auto& icon : {m.getType1Icon(), m.getType2Icon(), m.getType3Icon(), m.getType4Icon()})
      EXPECT_TRUE(picture("texture/ui/WeaponPanel/WeaponCase/" + icon)) << mode << " " << icon;
    // A mode may leave its music or movement sound empty, but a name that is given must exist.
    for (const auto& clip : {m.getBgMusic(), m.getPlayerMoveAudioEffect()})
      EXPECT_TRUE(clip.empty() || sound(clip)) << mode << " " << clip;
  }
  int gift = 0;
  // Stops the test when the constant cannot be read, so the gun lookup below never runs on the
  // initial 0.
  ASSERT_TRUE(DBConstant::GetInt(DBConstant::GiftGunId, gift));
  EXPECT_TRUE(DBGun::Get(gift).IsDollarPurchase());
  for (const char* key : {DBConstant::ThreeLevelGunList, DBConstant::GunList}) {
    std::vector<int> guns;
    ASSERT_TRUE(DBConstant::GetIntList(key, guns)) << key;
    EXPECT_GE(guns.size(), 2u) << key;
    for (int g : guns) EXPECT_TRUE(DBGun::Contain(g)) << key << " " << g;
  }
  // These two only receive the results: the checks are that each constant exists and reads as its
  // type, whatever its value.
  int whole = 0;
  float number = 0;
  for (const char* key : {DBConstant::LifePrice, DBConstant::LifeMaxCount, DBConstant::BarricadeHP,
                          DBConstant::BarricadePrice, DBConstant::BarricadeMaxCount, DBConstant::BlueBulletDamageDuration})
    EXPECT_TRUE(DBConstant::GetInt(key, whole)) << key;
  EXPECT_TRUE(DBConstant::GetFloat(DBConstant::BlueBulletDamage, number));
  for (const char* key : {"JinBi", "Ji", "YiDaBoJiangShiJiJiangLaiXi", "YiQingKong", "YouXiShiJian", "ShangHaiMaoHao",
                          "HelpDis1", "HelpDis2", "HelpDis3", "HelpDis4"})
    EXPECT_TRUE(hasText(key)) << key;
}

TEST_F(ContentReferences, GunPicturesAndSounds) {
  for (auto id : DBGun::getGunIds()) {
    const DataGun& g = DBGun::Get(id);
    EXPECT_TRUE(picture("texture/ui/WeaponPanel/WeaponIcon/" + g.getGunIcon())) << id;
    // Unlike a mode's clips, a gun's may not be empty: an empty name would look for "Audio/.wav"
    // and fail.
    for (const auto& clip : {g.getShootMusic(), g.getOpenGunMusic(), g.getClipMusic1(), g.getClipMusic2(),
                             g.getClipMusic3(), g.getClipMusic4(), g.getGunLoaded1(), g.getGunLoaded2()})
      EXPECT_TRUE(sound(clip)) << "gun " << id << " sound " << clip;
    EXPECT_TRUE(picture("texture/guns/" + g.getSceneGunImage())) << id;
    for (const auto& c : g.getBulletImage()) EXPECT_TRUE(picture("texture/effects/case/" + c)) << id << " " << c;
  }
}

TEST_F(ContentReferences, MonstersWearAppearancesWhosePicturesExist) {
  // Collects each position worn by some appearance, for the reverse check at the end.
  std::set<int> used;
  for (int id : DBMonster::getIds()) {
    const DataMonster& m = DBMonster::Get(id);
    ASSERT_TRUE(DBPrefab::Contain(m.getMonsterPrefab())) << "monster " << id;
    // A monster must not wear a player appearance, whose pictures are under the other root folder.
    EXPECT_NE(DBPrefab::Get(m.getMonsterPrefab()).getMonsterType(), DataPrefab::TypeEnum::Player) << id;
    for (const auto& list : {m.getHitSound(), m.getDieSound(), m.getRageSound()})
      for (const auto& clip : list) EXPECT_TRUE(sound(clip)) << "monster " << id << " sound " << clip;
  }
  ASSERT_FALSE(DBPrefab::getPlayerIds().empty());
  for (int id : DBPrefab::getIds()) {
    const DataPrefab& p = DBPrefab::Get(id);
    // The type picks the root, the column the folder and the position the file name, so a player's
    // head is sought at "texture/玩家/头/" plus that name and ".png".
    const std::string root = p.getMonsterType() == DataPrefab::TypeEnum::Player ? "texture/玩家/" : "texture/僵尸/";
    for (const auto& [column, folder] : slots()) {
      for (int pos : (p.*column)()) {
        // A failed assert leaves the whole test, so the reverse check below runs only when every
        // position id was found.
        ASSERT_TRUE(DBPosition::Contain(pos)) << "appearance " << id << " position " << pos;
        used.insert(pos);
        const std::string path = root + folder + DBPosition::Get(pos).getPrefabName();
        EXPECT_TRUE(picture(path)) << "appearance " << id << ": " << path;
      }
    }
  }
  // The opposite direction: a position that no appearance refers to is a leftover row and fails as
  // well.
  for (int pos : DBPosition::getIds()) EXPECT_TRUE(used.count(pos)) << "position " << pos << " is worn by nobody";
}

}  // namespace
