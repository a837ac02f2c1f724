#pragma once
// The screens over a fight: the HUD (counters, bars, banner, advert countdown, the win and loss
// sequences), its banner, the pause dialog, the game-over panel and the lives shop.
//
// The HUD's panel names its parts; the HUD finds them by these paths:
//   top/hp (health bar group, child "fill"), top/fence (barricade bar group, child "fill"),
//   top/coin/text, top/score/text, top/zombies (counter group, child "text"),
//   top/rescue (child 1 is the text), top/pause, tips/tip (the tip strip), ad (countdown group:
//   "ring", "number"), banner,
//   weaponpanel, badges/shotgun1|2 (child "image"), and the game buttons under "buttons"
//   (left, right, kick, switch, reload; "switch" holds changeWeapon1 and changeWeapon2).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

class EventArgs;
namespace gs {
class Text;
class Image;
}  // namespace gs

class UIFight : public UIBase {
 public:
  // The game buttons whose rectangles the button layout dialog stores, in order; the last one
  // stays visible behind the barricade.
  static const std::vector<std::string>& gameButtonNames();

  void onButtonClick(const std::string& name) override;
  // Opens the ammunition panel of the main (true) or the secondary gun.
  void OpenBulletPanel(bool isgun1);
  // Shows the advert countdown of `seconds`; the zombie advert is asked for at its end.
  void ShowVideoADTips(float seconds);

  // What the player sees, for tests and the screenshots.
  float shownCoins() const { return fCoin; }
  float shownScore() const { return fScore; }
  bool isDead() const { return bIsdeath; }
  float fChangeCoinDelaytime = 1;
  float fGameOverWaittime = 2;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  void InitiateFightUI();
  void applyButtonLayout();
  void refreshSwitchButtons();
  void ReflashHPbar(const EventArgs& e);
  void CoinChange(const EventArgs& e);
  void ScoreChange(const EventArgs& e);
  void OnGameOver(const EventArgs& e);
  void RefalshZombieCount(const EventArgs& e);
  void ReflashFenceHp(const EventArgs& e);
  void RescueSuccchange(const EventArgs& e);
  void changeShotGunBulletSprite(const EventArgs& e);
  void onUICloseEvent(const EventArgs& e);
  void showFence(int value);
  void showGameButtons(bool on);
  void writeCoinTotal();
  void writeScoreTotal();

  gs::Routine StartChangeCoin(float change);
  gs::Routine StartChangeScore(float change);
  gs::Routine ADTimerTips(float showADTime);
  gs::Routine startMoveani();
  gs::Routine gameWinCoroutine();
  gs::Routine gameLoseCoroutine();

  float fCoin = 0, fScore = 0;
  int coroutinecoinCount = 0, coroutinescoreCount = 0;
  bool isStartmoveend = false;
  bool bIsdeath = false;
  bool bRateEnd = false;
  bool mEnded = false;
  float Hp = 10;
  int IRescueNum = 0;
};

// The banner: a text that jumps about for a moment over a dark strip, then goes.
class TextConfig : public gs::Component {
 public:
  // Shows the banner with `text` (never in training).
  static void showAniText(gs::GameObject& banner, const std::string& text);

  float frametimer = 10, scaleRange = 1, positionRangeX = 300, positionRangeY = 180, rotationRange = 45;
  float fminFrameRange = 0.03f, fmaxFrameRange = 0.05f;

 protected:
  void onEnable() override;

 private:
  gs::Routine jumps();
  gs::Vec2 originalScale{1, 1};
  gs::Vec3 originalPosition{};
  float originalRotation = 0;
  gs::Color originalColor{};
};

class PausePanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
};

class GameOverPanel : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;
};

// The lives shop after a lost fight.
class HPPanel : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void refresh(int lives);
  int iHpCount = 0, iMaxHpcount = 0, mPrice = 0;
};
