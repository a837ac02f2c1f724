// The kinds of tween and the functions that start them.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace gs {

namespace {

// Values outside 0..1 extrapolate: from 0 to 10, an eased value of 1.1 gives 11, which is how
// overshooting eases pass the target.
template <class T>
T mix(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
// Colours go through Color::lerp instead of the arithmetic above. The specialization has to stand
// before the first use of mix with Color.
template <>
Color mix(const Color& a, const Color& b, float t) {
  return Color::lerp(a, b, t);
}

// Reads the start value once in begin, then writes a blend of start and target on every update.
// The start is taken when the delay is over, so changes made to the value during the delay are
// respected.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
      : Tween(duration), mGet(std::move(get)), mSet(std::move(set)), mTo(to) {}

 protected:
  void begin() override { mFrom = mGet(); }
  void apply(float, float eased) override { mSet(mix(mFrom, mTo, eased)); }

 private:
  std::function<T()> mGet;
  std::function<void(T)> mSet;
  T mFrom{}, mTo;
};

// A damped swing about the start value: out by `punch`, back past it less each time.
class PunchTween : public Tween {
 public:
  // At least one swing is kept, and elasticity is limited to 0..1 so that it can only damp.
  PunchTween(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity)
      : Tween(duration), mTransform(t), mPunch(punch), mVibrato(vibrato < 1 ? 1 : vibrato),
        mElasticity(clamp01(elasticity)) {}

 protected:
  // The scale is captured at the start and every later value is computed from it, so the offsets
  // do not add up from frame to frame.
  void begin() override { mStart = mTransform.localScale(); }
  void apply(float t, float) override {
    // The sine covers vibrato plus a half of its half-waves. A vibrato of 1 gives 1.5: it peaks at
    // t = 1/3, crosses zero at 2/3 and then swings inward.
    float swings = static_cast<float>(mVibrato) + 0.5f;
    float wave = std::sin(t * swings * kPi);
    // Inward swings are damped by elasticity; everything decays to nothing at the end.
    if (wave < 0) wave *= mElasticity;
    // The factor fades linearly with progress, so with a vibrato of 1 the first peak reaches 1 *
    // (1 - 1/3), about 0.67 of the punch. Raw t is used here, so setEase has no effect on a punch.
    float k = t >= 1 ? 0.0f : wave * (1 - t);
    mTransform.setLocalScale(mStart + mPunch * k);
  }

 private:
  Transform& mTransform;  // valid while the target object lives, which the tween checks first
  Vec2 mPunch;
  int mVibrato;
  float mElasticity;
  Vec2 mStart;
};

// A tween of zero duration whose only effect is one call. goTo puts it at its end the first time
// it is driven, so the waiting is done by the delay or by a sequence's start time.
class CallTween : public Tween {
 public:
  explicit CallTween(std::function<void()> fn) : Tween(0), mFn(std::move(fn)) {}

 protected:
  void apply(float, float) override {
    if (mFn) {
      // The function is moved out and the member cleared before the call, so driving the tween
      // again, as a looping sequence does, will not run it twice. The local copy also keeps the
      // captures alive if the tween is freed during the call.
      auto fn = std::move(mFn);
      mFn = nullptr;
      fn();
    }
  }

 private:
  std::function<void()> mFn;
};

}  // namespace

// Lets the factories reach the target fields without making them public.
struct TweenStarter {
  // Common exit of the factories: attaches the target, if there is one, and hands the tween to the
  // system, which owns it from then on. The returned handle is weak and does not keep the tween
  // alive.
  static TweenHandle start(Engine& engine, std::shared_ptr<Tween> t, const Trackable* target) {
    if (target) {
      // The flag separates a tween that never had a target from one whose target has died; only
      // the latter counts as gone.
      t->mHasTarget = true;
      t->mTarget = Ref<Trackable>(const_cast<Trackable*>(target));
    }
    engine.system<TweenSystem>().add(t);
    return TweenHandle(t);
  }
  // Tweens without a target match nothing here. A sequence is started without one, so it is not
  // found through the objects its children animate.
  static bool on(const Tween& t, const Trackable* target) { return t.mHasTarget && t.mTarget.get() == target; }
  static void setPaused(Tween& t, bool p) { t.mPaused = p; }
  static bool paused(const Tween& t) { return t.mPaused; }
  static const std::string& id(const Tween& t) { return t.mId; }
};

namespace tween {

namespace {
// The lambdas passed in hold plain references to the transform, so its game object becomes the
// tween's target, and step checks that before driving the tween.
template <class T>
TweenHandle onTransform(Transform& tr, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  GameObject& go = tr.gameObject();
  return TweenStarter::start(go.engine(), std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration), &go);
}
}  // namespace

TweenHandle move(Transform& t, Vec3 to, float duration) {
  return onTransform<Vec3>(t, [&t] { return t.position(); }, [&t](Vec3 v) { t.setPosition(v); }, to, duration);
}
// The whole position is read again on each update and only x replaced, so moveX and moveY can run
// together on one transform without undoing each other.
TweenHandle moveX(Transform& t, float to, float duration) {
  return onTransform<float>(
      t, [&t] { return t.position().x; },
      [&t](float v) { Vec3 p = t.position(); p.x = v; t.setPosition(p); }, to, duration);
}
TweenHandle moveY(Transform& t, float to, float duration) {
  return onTransform<float>(
      t, [&t] { return t.position().y; },
      [&t](float v) { Vec3 p = t.position(); p.y = v; t.setPosition(p); }, to, duration);
}
TweenHandle localMove(Transform& t, Vec3 to, float duration) {
  return onTransform<Vec3>(t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.setLocalPosition(v); }, to, duration);
}
// Local x only; y and z keep whatever value they have at that update.
TweenHandle localMoveX(Transform& t, float to, float duration) {
  return onTransform<float>(
      t, [&t] { return t.localPosition().x; },
      [&t](float v) { Vec3 p = t.localPosition(); p.x = v; t.setLocalPosition(p); }, to, duration);
}
TweenHandle localMoveY(Transform& t, float to, float duration) {
  return onTransform<float>(
      t, [&t] { return t.localPosition().y; },
      [&t](float v) { Vec3 p = t.localPosition(); p.y = v; t.setLocalPosition(p); }, to, duration);
}
// The angle is blended as a plain number with no wrapping, so the direction depends on the value
// rotation() returns at the start.
TweenHandle rotate(Transform& t, float to, float duration) {
  return onTransform<float>(t, [&t] { return t.rotation(); }, [&t](float v) { t.setRotation(v); }, to, duration);
}
TweenHandle localRotate(Transform& t, float to, float duration) {
  return onTransform<float>(t, [&t] { return t.localRotation(); }, [&t](float v) { t.setLocalRotation(v); }, to, duration);
}
TweenHandle scale(Transform& t, Vec2 to, float duration) {
  return onTransform<Vec2>(t, [&t] { return t.localScale(); }, [&t](Vec2 v) { t.setLocalScale(v); }, to, duration);
}
TweenHandle scale(Transform& t, float to, float duration) { return scale(t, Vec2(to, to), duration); }

TweenHandle punchScale(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity) {
  GameObject& go = t.gameObject();
  return TweenStarter::start(go.engine(), std::make_shared<PunchTween>(t, punch, duration, vibrato, elasticity), &go);
}

// The target is the renderer, not its game object, so kill(Transform&) does not find this tween;
// pass the renderer to kill instead.
TweenHandle color(SpriteRenderer& r, Color to, float duration) {
  auto t = std::make_shared<ValueTween<Color>>([&r] { return r.color(); }, [&r](Color c) { r.setColor(c); }, to, duration);
  return TweenStarter::start(r.engine(), t, &r);
}
// Only alpha is replaced in the colour read at that moment, so a change to the other channels
// during the fade is kept.
TweenHandle fade(SpriteRenderer& r, float alpha, float duration) {
  auto t = std::make_shared<ValueTween<float>>(
      [&r] { return r.color().a; }, [&r](float a) { Color c = r.color(); c.a = a; r.setColor(c); }, alpha, duration);
  return TweenStarter::start(r.engine(), t, &r);
}

// With a null owner the tween has no target, so it runs until it finishes or is killed, and get
// and set must stay valid that long.
TweenHandle to(Engine& engine, std::function<float()> get, std::function<void(float)> set, float to, float duration,
               Trackable* owner) {
  return TweenStarter::start(engine, std::make_shared<ValueTween<float>>(std::move(get), std::move(set), to, duration), owner);
}
TweenHandle to(Engine& engine, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
               Trackable* owner) {
  return TweenStarter::start(engine, std::make_shared<ValueTween<Color>>(std::move(get), std::move(set), to, duration), owner);
}
TweenHandle to(Engine& engine, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
               Trackable* owner) {
  return TweenStarter::start(engine, std::make_shared<ValueTween<Vec2>>(std::move(get), std::move(set), to, duration), owner);
}
// The delay is set after the tween has been added, which works because it has not been stepped
// yet. With no delay, fn runs when the tween is first stepped, not inside this function. Killing
// it with complete set runs fn at once.
TweenHandle delayedCall(Engine& engine, float delay, std::function<void()> fn, Trackable* owner) {
  TweenHandle h = TweenStarter::start(engine, std::make_shared<CallTween>(std::move(fn)), owner);
  h.setDelay(delay).setEase(Ease::Linear);
  return h;
}

// Counts only the tweens it changed, so a second call in a row returns 0. Children are not
// visited, but they stand still with their paused sequence.
int pauseAll(Engine& engine) {
  return engine.system<TweenSystem>().forEach([](Tween& t) {
    if (TweenStarter::paused(t)) return false;
    TweenStarter::setPaused(t, true);
    return true;
  });
}
// Resumes every paused top-level tween, including those paused one by one through their handles.
int playAll(Engine& engine) {
  return engine.system<TweenSystem>().forEach([](Tween& t) {
    if (!TweenStarter::paused(t)) return false;
    TweenStarter::setPaused(t, false);
    return true;
  });
}
int killAll(Engine& engine, bool complete) {
  return engine.system<TweenSystem>().forEach([complete](Tween& t) {
    // The handle needs shared ownership, which shared_from_this supplies. With complete set,
    // completion calls run during this walk; forEach works on a snapshot, so they may start tweens
    // or kill others.
    TweenHandle(t.shared_from_this()).kill(complete);
    return true;
  });
}
int kill(Engine& engine, const Trackable* target, bool complete) {
  return engine.system<TweenSystem>().forEach([target, complete](Tween& t) {
    if (!TweenStarter::on(t, target)) return false;
    TweenHandle(t.shared_from_this()).kill(complete);
    return true;
  });
}
// Finds tweens whose target is the game object, as the transform factories set it.
int kill(Transform& t, bool complete) { return kill(t.gameObject().engine(), &t.gameObject(), complete); }
// Tweens that never got an id have an empty one, so an empty argument matches them all.
int killById(Engine& engine, const std::string& id, bool complete) {
  return engine.system<TweenSystem>().forEach([&id, complete](Tween& t) {
    if (TweenStarter::id(t) != id) return false;
    TweenHandle(t.shared_from_this()).kill(complete);
    return true;
  });
}
// Paused and delayed tweens count too, as they are still live; children of a sequence do not.
bool isTweening(Engine& engine, const Trackable* target) {
  return engine.system<TweenSystem>().forEach([target](Tween& t) { return TweenStarter::on(t, target); }) > 0;
}

}  // namespace tween
}  // namespace gs
