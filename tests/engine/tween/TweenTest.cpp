// Tweens in real frames: moves, turns, scales, punches and fades with eases and completion calls,
// pausing and resuming all of them, time scale, and tweens outliving their targets.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::Ease;
using gs::Vec2;
using gs::Vec3;
namespace tween = gs::tween;

// Runs tweens on a headless engine and reads their effect back from transforms, sprite colours and
// captured variables. Each frame-driven test builds its own TweenRig, starts tweens, lets
// simulated time pass with seconds or frames, then checks values, callback counts and handles.
// Tweens advance as those frames run, so expected values come from elapsed time over duration,
// with a small tolerance for the frame step. Callbacks capture test locals by reference, so those
// locals must stay alive while a tween can still call them. Members of the rig depend on each
// other in declaration order: engine, then panel, then its transform.
struct TweenRig {
  gs::test::HeadlessEngine h;
  gs::GameObject* panel = h.scene().createObject("panel");
  gs::Transform& t = panel->transform();
};

TEST(Tween, LinearLocalMoveReachesItsEndAndCallsBackOnce) {
  TweenRig r;
  int calls = 0;
  tween::localMoveX(r.t, -400, 0.5f).setEase(Ease::Linear).onComplete([&] { ++calls; });
  // Half of the 0.5 s has passed and the ease is linear, so x is about -400 * 0.5 = -200.
  r.h.seconds(0.25f);
  EXPECT_NEAR(r.t.localPosition().x, -200, 0.5f);
  EXPECT_EQ(calls, 0);
  // 0.25 + 0.3 = 0.55 s is past the end. The value must be exactly -400, because the last step
  // lands on the target instead of overshooting it.
  r.h.seconds(0.3f);
  EXPECT_FLOAT_EQ(r.t.localPosition().x, -400);
  EXPECT_EQ(calls, 1);
  // More time after the end shows that the callback does not repeat and that the finished tween
  // has left the system.
  r.h.seconds(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r.h.engine.system<gs::TweenSystem>().count(), 0);
}

TEST(Tween, EachKindEndsOnItsTarget) {
  TweenRig r;
  auto* child = r.h.scene().createObject("icon");
  // A start away from zero in x, while the moveY below drives y.
  r.t.setPosition(Vec2(10, 0));
  auto* sr = child->addComponent<gs::SpriteRenderer>();
  float generic = 0;
  tween::move(child->transform(), Vec3(1, 2, 3), 0.2f);
  tween::moveY(r.t, 5, 0.2f);
  tween::localRotate(r.t, 90, 0.2f);
  tween::scale(child->transform(), 2.0f, 0.2f);
  tween::fade(*sr, 0.25f, 0.2f);
  // The getter supplies the start value and the setter receives the values in between. Both refer
  // to the local, which is fine here because the tween ends before the local goes out of scope.
  tween::to(r.h.engine, [&] { return generic; }, [&](float v) { generic = v; }, 7.0f, 0.2f);
  r.h.seconds(0.25f);
  EXPECT_EQ(child->transform().position(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(r.t.position().y, 5);
  EXPECT_FLOAT_EQ(r.t.localRotation(), 90);
  EXPECT_EQ(child->transform().localScale(), Vec2(2, 2));
  EXPECT_FLOAT_EQ(sr->color().a, 0.25f);
  EXPECT_FLOAT_EQ(generic, 7);
}

TEST(Tween, EaseShapesTheWayButNotTheEnds) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::InElastic}) {
    EXPECT_NEAR(gs::evaluateEase(e, 0), 0, 1e-5f);
    EXPECT_NEAR(gs::evaluateEase(e, 1), 1, 1e-5f);
  }
  // The midpoint tells the directions apart: an Out ease is ahead of the straight line there, an
  // In ease behind it.
  EXPECT_GT(gs::evaluateEase(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_LT(gs::evaluateEase(Ease::InQuad, 0.5f), 0.5f);
  // OutBack passes 1 before it settles, so code that uses an eased value cannot assume it stays
  // between 0 and 1.
  EXPECT_GT(gs::evaluateEase(Ease::OutBack, 0.7f), 1.0f);
}

TEST(Tween, PunchScaleSwingsAndSettlesWhereItBegan) {
  TweenRig r;
  r.t.setLocalScale(Vec2(1, 1));
  tween::punchScale(r.t, Vec2(0.3f, 0.3f), 0.5f, 4);
  float widest = 1;
  // The peak is sampled frame by frame, since the scale is back at its start once the punch is
  // over.
  for (int i = 0; i < 30; ++i) {
    r.h.frames(1);
    widest = std::max(widest, r.t.localScale().x);
  }
  // A punch of 0.3 on a scale of 1 may reach 1.3 at most; the lower bound asks for at least half
  // of that swing.
  EXPECT_GT(widest, 1.15f);
  EXPECT_LE(widest, 1.3f);
  // Two frames beyond the loop carry the punch past its 0.5 s, after which the scale must be
  // exactly the starting one, with no rounding left over.
  r.h.frames(2);
  EXPECT_EQ(r.t.localScale(), Vec2(1, 1));
}

TEST(Tween, PauseAllStopsEveryRunningTweenAndPlayAllResumesThem) {
  TweenRig r;
  auto* other = r.h.scene().createObject("coin");
  tween::localMoveX(r.t, 60, 1).setEase(Ease::Linear);
  tween::localMoveY(other->transform(), 60, 1).setEase(Ease::Linear);
  r.h.seconds(0.5f);
  // The return value is the number of tweens affected, here one on each object.
  EXPECT_EQ(tween::pauseAll(r.h.engine), 2);
  // A whole second passes while paused. Both must still stand at 60 * 0.5 = 30.
  r.h.seconds(1);
  EXPECT_NEAR(r.t.localPosition().x, 30, 0.5f);
  EXPECT_NEAR(other->transform().localPosition().y, 30, 0.5f);
  EXPECT_EQ(tween::playAll(r.h.engine), 2);
  // Resuming continues from the paused point: 30 + 60 * 0.25 = 45. The next 0.3 s brings the
  // running time to 1.05 s, past the end.
  r.h.seconds(0.25f);
  EXPECT_NEAR(r.t.localPosition().x, 45, 0.5f);
  r.h.seconds(0.3f);
  EXPECT_FLOAT_EQ(other->transform().localPosition().y, 60);
}

TEST(Tween, TimeScaleZeroFreezesTweensUnlessTheyRunOnUnscaledTime) {
  TweenRig r;
  auto* hud = r.h.scene().createObject("hud");
  tween::localMoveX(r.t, 10, 1).setEase(Ease::Linear);
  // setUpdate(true) puts this tween on unscaled time, so after 0.5 s it is at 10 * 0.5 = 5 while
  // the other one has not moved.
  tween::localMoveX(hud->transform(), 10, 1).setEase(Ease::Linear).setUpdate(true);
  r.h.engine.time().setTimeScale(0);
  r.h.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.t.localPosition().x, 0);
  EXPECT_NEAR(hud->transform().localPosition().x, 5, 0.1f);
}

TEST(Tween, ATweenDiesQuietlyWithItsObject) {
  TweenRig r;
  bool completed = false;
  auto h = tween::localMoveX(r.t, 10, 0.5f).onComplete([&] { completed = true; });
  auto* sr = r.h.scene().createObject("flash")->addComponent<gs::SpriteRenderer>();
  auto fade = tween::fade(*sr, 0, 0.5f);
  // A few frames first, so that both tweens are in flight when their targets go.
  r.h.frames(3);
  gs::destroy(r.panel);
  // Here just the component is destroyed, not its object: the fade is bound to the renderer and
  // must end with it.
  gs::destroy(sr);
  r.h.seconds(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(fade.isActive());
  h.kill(true);  // on a dead tween: nothing
  EXPECT_FALSE(completed);
}

TEST(Tween, KillStopsWhereItIsOrCompletesFirst) {
  TweenRig r;
  auto* other = r.h.scene().createObject("other");
  int calls = 0;
  auto a = tween::localMoveX(r.t, 10, 1).setEase(Ease::Linear).onComplete([&] { ++calls; });
  tween::localMoveX(other->transform(), 10, 1).setEase(Ease::Linear).setId("bar");
  r.h.seconds(0.5f);
  // A plain kill leaves x where it is, about 5, and makes no completion call.
  a.kill();
  // With true, the tween jumps to its end value before it is removed, hence the exact 10 below.
  // The result counts the tweens matched by the id.
  EXPECT_EQ(tween::killById(r.h.engine, "bar", true), 1);
  r.h.seconds(1);
  EXPECT_NEAR(r.t.localPosition().x, 5, 0.2f);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 10);
  tween::scale(r.t, 3.0f, 1);
  // The query goes by the game object and the kill by its transform; both must find the same
  // tween.
  EXPECT_TRUE(tween::isTweening(r.h.engine, r.panel));
  EXPECT_EQ(tween::kill(r.t), 1);
  EXPECT_FALSE(tween::isTweening(r.h.engine, r.panel));
}

TEST(Tween, DelaysLoopsAndSequences) {
  TweenRig r;
  auto* b = r.h.scene().createObject("b");
  std::vector<std::string> log;
  // Timeline of the test: x waits until 0.5 s and ends at 1.0 s; y rises until 0.25 s and is back
  // at 0.5 s; the sequence moves b until 0.5 s, waits until 0.75 s, calls, then moves b up until
  // 1.0 s.
  tween::localMoveX(r.t, 10, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
  tween::localMoveY(r.t, 1, 0.25f).setEase(Ease::Linear).setLoops(2, gs::LoopType::Yoyo);
  auto seq = tween::sequence(r.h.engine);
  // A tween inside a sequence keeps its own completion call, which comes before the later steps of
  // the sequence.
  seq.append(tween::localMoveX(b->transform(), 4, 0.5f).setEase(Ease::Linear).onComplete([&] { log.push_back("moved"); }))
      .appendInterval(0.25f)
      .appendCallback([&] { log.push_back("called"); })
      .append(tween::localMoveY(b->transform(), 2, 0.25f).setEase(Ease::Linear));
  seq.onComplete([&] { log.push_back("done"); });
  r.h.seconds(0.25f);
  EXPECT_FLOAT_EQ(r.t.localPosition().x, 0) << "still in its delay";
  EXPECT_NEAR(r.t.localPosition().y, 1, 0.05f);
  EXPECT_NEAR(b->transform().localPosition().x, 2, 0.1f);
  // Now at 0.8 s: x is 0.3 s into its move, 10 * 0.3 / 0.5 = 6, and the second move of b is 0.05 s
  // in, 2 * 0.05 / 0.25 = 0.4.
  r.h.seconds(0.55f);
  EXPECT_NEAR(r.t.localPosition().x, 6, 0.2f);
  EXPECT_FLOAT_EQ(r.t.localPosition().y, 0) << "a yoyo of two loops comes back";
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "called"}));
  EXPECT_NEAR(b->transform().localPosition().y, 0.4f, 0.1f);
  // At 1.05 s the last step has ended, and the sequence's own completion comes after those of its
  // parts.
  r.h.seconds(0.25f);
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "called", "done"}));
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
  TweenRig r;
  int chained = 0;
  // Killing all tweens from within a completion call happens while the system is stepping them.
  // The tween started right after the kill must survive it and run to its end.
  tween::localMoveX(r.t, 1, 0.1f).onComplete([&] {
    tween::killAll(r.h.engine);
    tween::localMoveX(r.t, 2, 0.1f).onComplete([&] { ++chained; });
  });
  r.h.seconds(0.5f);
  EXPECT_EQ(chained, 1);
  EXPECT_FLOAT_EQ(r.t.localPosition().x, 2);
}

}  // namespace
