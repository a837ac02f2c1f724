/*
 * Names the columns of the gun sheet and reads each one as its own type. DBSheet::Get() builds a
 * view through the inherited constructor; a getter then hands its column name to a DataBase
 * reader, which parses the cell anew on each call. Enum getters cast the number as it stands, so a
 * missing or unreadable cell arrives as 0 whether or not the enum has a 0. Whether a gun is
 * offered depends on the mode, which picks one of two columns.
 */
#pragma once
// Row view of the "Gun" sheet.
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataGun : public DataBase {
 public:
  using DataBase::DataBase;

  // Gun ids: grade * 100 + base number (1 to 60), grades 0 to 2; 0 is no gun.
  enum IdEnum : int {
    // Splitting 0 gives grade 0 and base number 0. The base number tells it apart from a real
    // grade 0 gun, whose base starts at 1.
    E_NoGun = 0,
    // In grade 0 the id is the base number itself: DBGun::getGunGrade(7) is 0 and
    // DBGun::getBaseGunId(7) is 7.
    E_Gun1 = 1,
    E_Gun2 = 2,
    E_Gun3 = 3,
    E_Gun4 = 4,
    E_Gun5 = 5,
    E_Gun6 = 6,
    E_Gun7 = 7,
    E_Gun8 = 8,
    E_Gun9 = 9,
    E_Gun10 = 10,
    E_Gun11 = 11,
    E_Gun12 = 12,
    E_Gun13 = 13,
    E_Gun14 = 14,
    E_Gun15 = 15,
    E_Gun16 = 16,
    E_Gun17 = 17,
    E_Gun18 = 18,
    E_Gun19 = 19,
    E_Gun20 = 20,
    E_Gun21 = 21,
    E_Gun22 = 22,
    E_Gun23 = 23,
    E_Gun24 = 24,
    E_Gun25 = 25,
    E_Gun26 = 26,
    E_Gun27 = 27,
    E_Gun28 = 28,
    E_Gun29 = 29,
    E_Gun30 = 30,
    E_Gun31 = 31,
    E_Gun32 = 32,
    E_Gun33 = 33,
    E_Gun34 = 34,
    E_Gun35 = 35,
    E_Gun36 = 36,
    E_Gun37 = 37,
    E_Gun38 = 38,
    E_Gun39 = 39,
    E_Gun40 = 40,
    E_Gun41 = 41,
    E_Gun42 = 42,
    E_Gun43 = 43,
    E_Gun44 = 44,
    E_Gun45 = 45,
    E_Gun46 = 46,
    E_Gun47 = 47,
    E_Gun48 = 48,
    E_Gun49 = 49,
    E_Gun50 = 50,
    E_Gun51 = 51,
    E_Gun52 = 52,
    E_Gun53 = 53,
    E_Gun54 = 54,
    E_Gun55 = 55,
    E_Gun56 = 56,
    E_Gun57 = 57,
    E_Gun58 = 58,
    E_Gun59 = 59,
    E_Gun60 = 60,
    // Grade 1 starts here. 101 / 100 is 1 and 101 % 100 is 1, the same base number as E_Gun1. The
    // values 61 to 100 have no enumerator, so a loop over ids cannot simply count upwards.
    E_Gun101 = 101,
    E_Gun102 = 102,
    E_Gun103 = 103,
    E_Gun104 = 104,
    E_Gun105 = 105,
    E_Gun106 = 106,
    E_Gun107 = 107,
    E_Gun108 = 108,
    E_Gun109 = 109,
    E_Gun110 = 110,
    E_Gun111 = 111,
    E_Gun112 = 112,
    E_Gun113 = 113,
    E_Gun114 = 114,
    E_Gun115 = 115,
    E_Gun116 = 116,
    E_Gun117 = 117,
    E_Gun118 = 118,
    E_Gun119 = 119,
    E_Gun120 = 120,
    E_Gun121 = 121,
    E_Gun122 = 122,
    E_Gun123 = 123,
    E_Gun124 = 124,
    E_Gun125 = 125,
    E_Gun126 = 126,
    E_Gun127 = 127,
    E_Gun128 = 128,
    E_Gun129 = 129,
    E_Gun130 = 130,
    E_Gun131 = 131,
    E_Gun132 = 132,
    E_Gun133 = 133,
    E_Gun134 = 134,
    E_Gun135 = 135,
    E_Gun136 = 136,
    E_Gun137 = 137,
    E_Gun138 = 138,
    E_Gun139 = 139,
    E_Gun140 = 140,
    E_Gun141 = 141,
    E_Gun142 = 142,
    E_Gun143 = 143,
    E_Gun144 = 144,
    E_Gun145 = 145,
    E_Gun146 = 146,
    E_Gun147 = 147,
    E_Gun148 = 148,
    E_Gun149 = 149,
    E_Gun150 = 150,
    E_Gun151 = 151,
    E_Gun152 = 152,
    E_Gun153 = 153,
    E_Gun154 = 154,
    E_Gun155 = 155,
    E_Gun156 = 156,
    E_Gun157 = 157,
    E_Gun158 = 158,
    E_Gun159 = 159,
    E_Gun160 = 160,
    // Grade 2: 260 splits into grade 2 and base 60, as 60 and 160 do in their grades. Base numbers
    // must stay below 100, or they would run into the next grade.
    E_Gun201 = 201,
    E_Gun202 = 202,
    E_Gun203 = 203,
    E_Gun204 = 204,
    E_Gun205 = 205,
    E_Gun206 = 206,
    E_Gun207 = 207,
    E_Gun208 = 208,
    E_Gun209 = 209,
    E_Gun210 = 210,
    E_Gun211 = 211,
    E_Gun212 = 212,
    E_Gun213 = 213,
    E_Gun214 = 214,
    E_Gun215 = 215,
    E_Gun216 = 216,
    E_Gun217 = 217,
    E_Gun218 = 218,
    E_Gun219 = 219,
    E_Gun220 = 220,
    E_Gun221 = 221,
    E_Gun222 = 222,
    E_Gun223 = 223,
    E_Gun224 = 224,
    E_Gun225 = 225,
    E_Gun226 = 226,
    E_Gun227 = 227,
    E_Gun228 = 228,
    E_Gun229 = 229,
    E_Gun230 = 230,
    E_Gun231 = 231,
    E_Gun232 = 232,
    E_Gun233 = 233,
    E_Gun234 = 234,
    E_Gun235 = 235,
    E_Gun236 = 236,
    E_Gun237 = 237,
    E_Gun238 = 238,
    E_Gun239 = 239,
    E_Gun240 = 240,
    E_Gun241 = 241,
    E_Gun242 = 242,
    E_Gun243 = 243,
    E_Gun244 = 244,
    E_Gun245 = 245,
    E_Gun246 = 246,
    E_Gun247 = 247,
    E_Gun248 = 248,
    E_Gun249 = 249,
    E_Gun250 = 250,
    E_Gun251 = 251,
    E_Gun252 = 252,
    E_Gun253 = 253,
    E_Gun254 = 254,
    E_Gun255 = 255,
    E_Gun256 = 256,
    E_Gun257 = 257,
    E_Gun258 = 258,
    E_Gun259 = 259,
    E_Gun260 = 260,
  };

  // Numbering starts at 1, so the 0 from an unreadable cell matches no group, and a switch over
  // this needs a default branch.
  enum class Type : int { Group1 = 1, Group2 = 2, Group3 = 3, Group4 = 4 };

  // The values are the numbers written in the sheet. Reordering or renumbering them changes what
  // existing rows mean.
  enum class GunLoadedType : int {
    Noload = 1,
    BulletNoload = 2,
    Bulletload = 3,
    ShootLoad = 4,
    TwoShootLoad = 5,
    ThreeShootLoad = 6,
    FourShootLoad = 7,
  };

  // Here 0 is a real value, so an unreadable cell looks the same as a genuine NoLoad. This enum
  // belongs to its own column and does not share numbers with GunLoadedType.
  enum class LoadedBulletType : int { NoLoad = 0, NoBulletLoad = 1, NoBulletAutoLoad = 2 };

  // NoGun is 1, not 0, so compare with the enumerator instead of testing for zero.
  enum class DisplayTypeOfBackGun : int { NoGun = 1, GunDown = 2, GunUp = 3 };

  // None is 1 as well; a cell that fails to parse gives 0, which is not None.
  enum class BulletDropType : int { None = 1, Behind = 2, Below = 3 };

  // Code that tests only for Big treats a bad cell's 0 like Small.
  enum class HitBloodEffectEnum : int { Small = 1, Big = 2 };

  // The names must match the sheet's column names exactly, since columns are found by text; a
  // mismatch makes each read log an error and return a fallback. DataBase::getId() uses
  // DBData::KEY_Id, so changing this constant alone does not affect it.
  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_Name = "Name";
  // This column and the next hold a numeric code, not a yes or no: 1 means hidden. Read them
  // through getAvailability(), which knows the mode that each serves.
  static constexpr const char* KEY_IsShow = "IsShow";
  static constexpr const char* KEY_IsShowT = "IsShowT";
  static constexpr const char* KEY_Type = "Type";
  static constexpr const char* KEY_GunIcon = "GunIcon";
  static constexpr const char* KEY_Price = "Price";
  static constexpr const char* KEY_Sort = "Sort";
  static constexpr const char* KEY_Damage = "Damage";
  static constexpr const char* KEY_Magazine = "Magazine";
  static constexpr const char* KEY_FiringInterval = "FiringInterval";
  static constexpr const char* KEY_ReplacementTime = "ReplacementTime";
  static constexpr const char* KEY_Money = "Money";
  static constexpr const char* KEY_ArmorDamage = "ArmorDamage";
  static constexpr const char* KEY_GunLoadedType = "GunLoadedType";
  static constexpr const char* KEY_ShootMusic = "ShootMusic";
  static constexpr const char* KEY_OpenGunMusic = "OpenGunMusic";
  static constexpr const char* KEY_ClipMusic1 = "ClipMusic1";
  static constexpr const char* KEY_ClipMusic2 = "ClipMusic2";
  static constexpr const char* KEY_ClipMusic3 = "ClipMusic3";
  static constexpr const char* KEY_ClipMusic4 = "ClipMusic4";
  static constexpr const char* KEY_GunLoaded1 = "GunLoaded1";
  static constexpr const char* KEY_GunLoaded2 = "GunLoaded2";
  static constexpr const char* KEY_BulletMass = "BulletMass";
  static constexpr const char* KEY_BulletSpeed = "BulletSpeed";
  static constexpr const char* KEY_HitBloodEffect = "HitBloodEffect";
  static constexpr const char* KEY_ADTime = "ADTime";
  static constexpr const char* KEY_ADZombieCount = "ADZombieCount";
  static constexpr const char* KEY_PianYi = "PianYi";
  static constexpr const char* KEY_GunColor = "GunColor";
  static constexpr const char* KEY_ReplacementCountMax = "ReplacementCountMax";
  static constexpr const char* KEY_LoadedBulletType = "LoadedBulletType";
  static constexpr const char* KEY_DisplayTypeOfBackGun = "DisplayTypeOfBackGun";
  static constexpr const char* KEY_ShootingEffect = "ShootingEffect";
  static constexpr const char* KEY_HitEffect = "HitEffect";
  static constexpr const char* KEY_BulletDropType = "BulletDropType";
  static constexpr const char* KEY_BulletImage = "BulletImage";
  static constexpr const char* KEY_SceneGunImage = "SceneGunImage";

  // Text comes back as a copy, so it stays valid after the view's cache is cleared.
  std::string getName() const { return getStringValue(KEY_Name); }
  // The cast does not check the range: a cell of "9" gives a Type with no matching enumerator.
  Type getType() const { return static_cast<Type>(getIntValue(KEY_Type)); }
  std::string getGunIcon() const { return getStringValue(KEY_GunIcon); }
  // Read as a whole number, while getMoney() reads a different column as a float and can carry a
  // fraction.
  int getPrice() const { return getIntValue(KEY_Price); }
  int getSort() const { return getIntValue(KEY_Sort); }
  // The cell is parsed on every call, so code that runs each frame does better to keep the result.
  float getDamage() const { return getFloatValue(KEY_Damage); }
  int getMagazine() const { return getIntValue(KEY_Magazine); }
  // A whole number, unlike getReplacementTime(). An unreadable cell gives 0, so check before
  // dividing by it.
  int getFiringInterval() const { return getIntValue(KEY_FiringInterval); }
  float getReplacementTime() const { return getFloatValue(KEY_ReplacementTime); }
  float getMoney() const { return getFloatValue(KEY_Money); }
  int getArmorDamage() const { return getIntValue(KEY_ArmorDamage); }
  // An unreadable cell gives 0 here, and GunLoadedType has no enumerator for it.
  GunLoadedType getGunLoadedType() const { return static_cast<GunLoadedType>(getIntValue(KEY_GunLoadedType)); }
  std::string getShootMusic() const { return getStringValue(KEY_ShootMusic); }
  std::string getOpenGunMusic() const { return getStringValue(KEY_OpenGunMusic); }
  std::string getClipMusic1() const { return getStringValue(KEY_ClipMusic1); }
  std::string getClipMusic2() const { return getStringValue(KEY_ClipMusic2); }
  std::string getClipMusic3() const { return getStringValue(KEY_ClipMusic3); }
  std::string getClipMusic4() const { return getStringValue(KEY_ClipMusic4); }
  std::string getGunLoaded1() const { return getStringValue(KEY_GunLoaded1); }
  std::string getGunLoaded2() const { return getStringValue(KEY_GunLoaded2); }
  float getBulletMass() const { return getFloatValue(KEY_BulletMass); }
  float getBulletSpeed() const { return getFloatValue(KEY_BulletSpeed); }
  HitBloodEffectEnum getHitBloodEffect() const { return static_cast<HitBloodEffectEnum>(getIntValue(KEY_HitBloodEffect)); }
  int getADTime() const { return getIntValue(KEY_ADTime); }
  int getADZombieCount() const { return getIntValue(KEY_ADZombieCount); }
  float getPianYi() const { return getFloatValue(KEY_PianYi); }
  // "255,128,0" gives an opaque orange. A missing column gives opaque black, not white.
  gs::Color getGunColor() const { return getColorValue(KEY_GunColor); }
  int getReplacementCountMax() const { return getIntValue(KEY_ReplacementCountMax); }
  LoadedBulletType getLoadedBulletType() const { return static_cast<LoadedBulletType>(getIntValue(KEY_LoadedBulletType)); }
  DisplayTypeOfBackGun getDisplayTypeOfBackGun() const { return static_cast<DisplayTypeOfBackGun>(getIntValue(KEY_DisplayTypeOfBackGun)); }
  // This and getHitEffect() return the bare number; no enum here limits its values.
  int getShootingEffect() const { return getIntValue(KEY_ShootingEffect); }
  int getHitEffect() const { return getIntValue(KEY_HitEffect); }
  BulletDropType getBulletDropType() const { return static_cast<BulletDropType>(getIntValue(KEY_BulletDropType)); }
  // "a|b" gives two names, and "a||b" gives three with an empty one in the middle. An empty cell
  // gives an empty list, so check the size before taking the first.
  std::vector<std::string> getBulletImage() const { return getStringArray(KEY_BulletImage); }
  // A single string: a '|' in the cell stays in the text, unlike in getBulletImage().
  std::string getSceneGunImage() const { return getStringValue(KEY_SceneGunImage); }

  // Availability code of the mode ("IsShowT" in training, "IsShow" elsewhere):
  // 1 hidden, 2 the gift gun, 3 unlocked by a rewarded advert, anything else sold for coins.
  int getAvailability(int modeId) const { return getIntValue(modeId == 109 ? KEY_IsShowT : KEY_IsShow); }
  // Only code 1 hides a gun. An unreadable cell reads as 0 and therefore counts as shown.
  bool IsShow(int modeId) const { return getAvailability(modeId) != 1; }
  // The answer can differ by mode: with IsShow 3 and IsShowT 1, the gun is an advert gun in mode
  // 101 but hidden in mode 109.
  bool IsAd(int modeId) const { return getAvailability(modeId) == 3; }
  // The gift gun, in every mode (training included).
  bool IsDollarPurchase() const { return getIntValue(KEY_IsShow) == 2; }
};
