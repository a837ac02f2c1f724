#pragma once
// The adverts a desktop host shows instead of an advertising network: honest stand-ins that
// answer the game exactly as a phone host does.
//
//   rewarded video  a 5-second countdown; at its end "AdFinish" {"ad":"RewardVideo","state":true}
//                   then "AdClose"; closing it early answers "state":false, then "AdClose"
//   interstitial    a short advert that closes itself (or by its close button): "AdClose"
//
// With the answer mode InstantOk or InstantFail (--set ads=instant-ok / instant-fail) nothing
// is shown and the answers are posted at once, for tests and bots. What is showing is drawn by
// HostAdvertOverlay; this class only keeps the time and the answers.
#include <functional>
#include <string>

namespace gs {

class DesktopAdverts {
 public:
  enum class Answer { Overlay, InstantOk, InstantFail };
  enum class Kind { None, RewardVideo, Interstitial };
  using Post = std::function<void(std::string json)>;

  static constexpr const char* kSetting = "ads";
  static constexpr float kRewardSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;

  DesktopAdverts(Answer answer, Post post) : mAnswer(answer), mPost(std::move(post)) {}
  // "instant-ok", "instant-fail"; anything else shows the overlay.
  static Answer answerFrom(const std::string& setting);

  // A new request replaces the advert showing, which then answers nothing.
  void showRewardVideo(const std::string& event);
  void showInterstitial(const std::string& event);
  // Real seconds: an advert runs on while the game is paused.
  void tick(float seconds);
  // The close button. A rewarded video closed before its end forfeits the reward.
  void close();

  Answer answer() const { return mAnswer; }
  void setAnswer(Answer answer) { mAnswer = answer; }
  Kind showing() const { return mKind; }
  const std::string& event() const { return mEvent; }
  float remaining() const { return mRemaining; }
  // Whole seconds left, as the countdown shows them (5, 4, ... 1).
  int secondsShown() const;

 private:
  void finishReward(bool earned);
  void closeAdvert();

  Answer mAnswer;
  Post mPost;
  Kind mKind = Kind::None;
  std::string mEvent;
  float mRemaining = 0;
};

}  // namespace gs
