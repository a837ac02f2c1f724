// Orthographic camera: what it sees, conversions between screen and world, the main camera.
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct ViewCase {
  int w, h;
  float size;
  Vec2 position;
  float rotation;
};

class CameraConversions : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraConversions, ScreenAndWorldRoundTrip) {
  const ViewCase& c = GetParam();
  HeadlessEngine h(outputConfig(c.w, c.h));
  Camera* cam = h.scene().createObject("cam")->addComponent<Camera>();
  cam->transform().setPosition(Vec3(c.position, -10));
  cam->transform().setRotation(c.rotation);
  cam->setOrthographicSize(c.size);
  std::string what = str(c.w, "x", c.h, " size ", c.size, " rot ", c.rotation);

  EXPECT_FLOAT_EQ(cam->aspect(), float(c.w) / float(c.h));
  // The centre of the screen is the camera's position; z is the distance in front of it.
  expectNear(cam->ScreenToWorldPoint(Vec3(c.w / 2.0f, c.h / 2.0f, 10)), Vec3(c.position, 0), 1e-3f, what);

  if (c.rotation == 0) {
    // Orthographic size is half the visible height; the width follows the aspect.
    expectNear(cam->ScreenToWorldPoint(Vec3(c.w / 2.0f, float(c.h), 0)), Vec3(c.position.x, c.position.y + c.size, -10),
               1e-3f, what);
    expectNear(cam->ScreenToWorldPoint(Vec3(0, 0, 0)),
               Vec3(c.position.x - c.size * cam->aspect(), c.position.y - c.size, -10), 1e-3f, what);
  }

  const Vec2 screens[] = {{0, 0}, {float(c.w), float(c.h)}, {13.5f, c.h - 7.25f}, {c.w * 0.7f, c.h * 0.2f}};
  for (Vec2 s : screens) {
    Vec3 world = cam->ScreenToWorldPoint(Vec3(s, 4));
    expectNear(cam->WorldToScreenPoint(world), Vec3(s, 4), 2e-3f, what);
  }
  const Vec3 worlds[] = {{0, 0, 0}, {3.25f, -1.5f, 2}, {-40, 12, 0}};
  for (Vec3 p : worlds) expectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 2e-3f, what);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraConversions,
                         ::testing::Values(ViewCase{200, 100, 0.5f, {0, 0}, 0}, ViewCase{1280, 720, 5, {3, -1}, 0},
                                           ViewCase{1920, 1080, 5.4f, {-12.5f, 0}, 0},
                                           ViewCase{720, 1280, 8, {0, 2}, 0}, ViewCase{1000, 1000, 1, {1, 1}, 0},
                                           ViewCase{2400, 1080, 5, {7, 0}, -7.5f},
                                           ViewCase{1280, 720, 3, {-2, 4}, 33}));

TEST(Camera, TiltAboutTheLeftEdgeKeepsThatPointOnScreen) {
  HeadlessEngine h(outputConfig(1280, 720));
  Camera* cam = h.scene().createObject("cam")->addComponent<Camera>();
  cam->setOrthographicSize(5);
  cam->transform().setPosition(Vec3(4, 0, -10));
  float offset = cam->orthographicSize() / 720.0f * 1280.0f;  // half the view's width
  Vec2 leftEdge(4 - offset, 0);
  for (int i = 0; i < 5; ++i) cam->transform().rotateAround(leftEdge, -0.7f);
  Vec3 s = cam->WorldToScreenPoint(Vec3(leftEdge, 0));
  EXPECT_NEAR(s.x, 0, 1e-2);
  EXPECT_NEAR(s.y, 360, 1e-2);
  EXPECT_NEAR(cam->transform().rotation(), -3.5f, 1e-4);
  // The right axis of a tilted camera has an x component below 1 (the follow limits use it).
  EXPECT_NEAR(cam->transform().right().x, std::cos(3.5f * kDeg2Rad), 1e-5);
  // A world point straight right of the pivot appears above the screen's middle line.
  EXPECT_GT(cam->WorldToScreenPoint(Vec3(leftEdge.x + 5, 0, 0)).y, 360);
}

TEST(Camera, ExplicitAspectAndViewportRect) {
  HeadlessEngine h(outputConfig(800, 400));
  Camera* cam = h.scene().createObject("cam")->addComponent<Camera>();
  cam->setOrthographicSize(1);
  cam->setRect({0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(cam->pixelWidth(), 400);
  EXPECT_EQ(cam->pixelHeight(), 200);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  expectNear(cam->WorldToScreenPoint(Vec3(0, 0, 0)), Vec3(600, 300, 0), 1e-3f, "centre of the top-right quarter");
  expectNear(cam->WorldToScreenPoint(Vec3(2, 1, 0)), Vec3(800, 400, 0), 1e-3f, "its top-right corner");
  cam->setAspect(4);  // squeezes twice as much world into the same pixels
  expectNear(cam->WorldToScreenPoint(Vec3(4, 1, 0)), Vec3(800, 400, 0), 1e-3f, "with aspect 4");
  cam->resetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  // The output size comes from the engine, which the backend keeps up to date.
  h.engine.setScreenSize(400, 400);
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabled) {
  HeadlessEngine h;
  EXPECT_EQ(Camera::main(h.engine), nullptr);
  Camera* a = h.scene().createObject("a")->addComponent<Camera>();
  Camera* b = h.scene().createObject("b")->addComponent<Camera>();
  EXPECT_EQ(Camera::main(h.engine), a);
  b->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(h.engine), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(h.engine), a);
  a->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(h.engine), nullptr);
  b->setEnabled(true);
  a->gameObject()->setActive(true);
  EXPECT_EQ(Camera::main(h.engine), b);
  h.engine.scenes().destroyImmediate(b->gameObject());
  EXPECT_EQ(Camera::main(h.engine), a);
  EXPECT_EQ(h.engine.system<RenderSystem>().cameras().size(), 1u);
}

}  // namespace
