#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an ease, a delay,
// loops and a completion call. They advance after lateUpdate on game time (time scale 0 stops
// them) unless set to unscaled time, and they die quietly with the object they animate.
// A call that reaches another object names that object as its owner and is dropped, never run,
// once the owner is destroyed; the tween itself goes on:
//
//   gs::tween::localMoveX(panel.transform(), -400, 0.3f).setEase(gs::Ease::Linear).onComplete([this] { ... }, this);
//   gs::tween::pauseAll(engine);  // and playAll
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace gs {

class Engine;
class Transform;
class SpriteRenderer;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  float duration() const { return mDuration; }

 protected:
  explicit Tween(float duration) : mDuration(duration < 0 ? 0 : duration) {}
  // Called once, when the delay is over: take the start values.
  virtual void begin() {}
  // Progress `t` in 0..1 and its eased value.
  virtual void apply(float t, float eased) = 0;

 private:
  friend class TweenSystem;
  friend class TweenHandle;
  friend class SequenceTween;
  friend struct TweenStarter;
  // Advances by dt; false once the tween is over (finished or killed).
  bool step(float dt);
  // Puts the tween at `elapsed` seconds after its delay (sequences drive their children so).
  void goTo(float elapsed);
  bool targetGone() const { return mHasTarget && !mTarget.get(); }
  void finish();

  float mDuration;
  float mDelay = 0, mDelayLeft = 0;
  float mElapsed = 0;
  Ease mEase = Ease::OutQuad;
  int mLoops = 1;  // -1: forever
  LoopType mLoopType = LoopType::Restart;
  bool mUnscaled = false;
  bool mStarted = false, mPaused = false, mKilled = false, mComplete = false;
  bool mInSequence = false;
  bool mHasTarget = false;
  Ref<Trackable> mTarget;
  std::string mId;
  std::function<void()> mOnComplete;
  std::function<void()> mOnUpdate;
  OwnerWatch mOnCompleteOwner, mOnUpdateOwner;
};

// A checked handle: every call on a tween that has ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> t) : mTween(t) {}

  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled time, through pauses of the game's time scale.
  TweenHandle& setUpdate(bool unscaledTime);
  TweenHandle& setId(std::string id);
  // Without an owner the call lives as long as the tween, which dies with its target: enough for
  // calls that touch only the target. Anything else gives an owner.
  TweenHandle& onComplete(std::function<void()> fn, const Trackable* owner = nullptr);
  TweenHandle& onUpdate(std::function<void()> fn, const Trackable* owner = nullptr);

  // complete: jump to the end first (runs the completion call).
  void kill(bool complete = false);
  void pause();
  void play();
  void complete();
  bool isActive() const;
  bool isPlaying() const;
  float elapsed() const;

  std::shared_ptr<Tween> get() const { return mTween.lock(); }

 private:
  std::weak_ptr<Tween> mTween;
};

// Tweens one after another or side by side, with pauses and calls in between.
class SequenceHandle : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;
  SequenceHandle& append(const TweenHandle& t);
  // Starts with the last appended tween.
  SequenceHandle& join(const TweenHandle& t);
  SequenceHandle& insert(float atSeconds, const TweenHandle& t);
  SequenceHandle& appendInterval(float seconds);
  // The call is skipped once `owner` (when given) has been destroyed.
  SequenceHandle& appendCallback(std::function<void()> fn, const Trackable* owner = nullptr);
};

namespace tween {

// Positions: world, or local on all or one axis.
TweenHandle move(Transform& t, Vec3 to, float duration);
TweenHandle moveX(Transform& t, float to, float duration);
TweenHandle moveY(Transform& t, float to, float duration);
TweenHandle localMove(Transform& t, Vec3 to, float duration);
TweenHandle localMoveX(Transform& t, float to, float duration);
TweenHandle localMoveY(Transform& t, float to, float duration);
// Degrees about z, world or local; the short way is not taken: 0 to 270 turns by 270.
TweenHandle rotate(Transform& t, float toDegrees, float duration);
TweenHandle localRotate(Transform& t, float toDegrees, float duration);
TweenHandle scale(Transform& t, Vec2 to, float duration);
TweenHandle scale(Transform& t, float to, float duration);
// Swings the scale out by `punch` and back `vibrato` times, ending where it began.
TweenHandle punchScale(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

TweenHandle color(SpriteRenderer& r, Color to, float duration);
TweenHandle fade(SpriteRenderer& r, float toAlpha, float duration);

// Any value through a getter and a setter; the tween dies with `owner`. Only lambdas that touch
// nothing which can die (engine-wide state) may go without one.
TweenHandle to(Engine& engine, std::function<float()> get, std::function<void(float)> set, float to, float duration,
               Trackable* owner = nullptr);
TweenHandle to(Engine& engine, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
               Trackable* owner = nullptr);
TweenHandle to(Engine& engine, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
               Trackable* owner = nullptr);
// A call after `delay` seconds; dropped, never run, when `owner` dies first.
TweenHandle delayedCall(Engine& engine, float delay, std::function<void()> fn, Trackable* owner = nullptr);
SequenceHandle sequence(Engine& engine);

// Every tween of the engine, or those on one target (a game object or a component).
int pauseAll(Engine& engine);
int playAll(Engine& engine);
int killAll(Engine& engine, bool complete = false);
int kill(Engine& engine, const Trackable* target, bool complete = false);
int kill(Transform& t, bool complete = false);
int killById(Engine& engine, const std::string& id, bool complete = false);
bool isTweening(Engine& engine, const Trackable* target);

}  // namespace tween
}  // namespace gs
