// The event bus and the shared enumerations.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "tests/support/TestSupport.h"

using Ev = Constant::EventEnum;

namespace {
// The bus is one shared instance, so it is reset on both sides of a test; listeners left over
// would hold references to locals of a test that has ended. The reference is bound before SetUp
// runs, so the tests count on it staying good across reset().
struct Bus : ::testing::Test {
  void SetUp() override { EventManager::reset(); }
  void TearDown() override { EventManager::reset(); }
  EventManager& bus = EventManager::Instance();
};

// Records each call as the name and the payload size, so one comparison checks who was called, how
// often and with how many values: two values sent to "wave" give "wave:2". The second method
// writes a different mark, which tells two registrations of one target apart.
struct Listener : gs::Trackable {
  explicit Listener(std::string n = "") : name(std::move(n)) {}
  std::vector<std::string> got;
  std::string name;
  void onEvent(const EventArgs& e) { got.push_back(name + ":" + std::to_string(e.size())); }
  void other(const EventArgs&) { got.push_back(name + ":other"); }
};

// A component that listens while it lives and forgets to unregister.
struct ForgetfulHud : gs::Component {
  int* calls = nullptr;
  // Registration happens while the object is being built, when calls is still null. The test has
  // to set the pointer before the first emission, because onCoin dereferences it.
  void awake() override { EventManager::Instance().Register(Ev::GameCoinChange, this, &ForgetfulHud::onCoin); }
  void onCoin(const EventArgs&) { ++*calls; }
};
}  // namespace

TEST_F(Bus, EmittingWithoutListenersDoesNothing) {
  bus.Emit(Ev::BuyWeapon);
  bus.Emit(Ev::GameHitNumChange, {1, 2});
  EXPECT_EQ(bus.listenerCount(Ev::BuyWeapon), 0u);
}

TEST_F(Bus, UnregisteringWhatIsNotThereDoesNothing) {
  Listener a;
  bus.UnRegister(Ev::CoinChange, &a, &Listener::onEvent);
  // Nothing has been registered yet in this test, so no listener can have this id.
  bus.UnRegister(Ev::CoinChange, EventManager::ListenerId(99));
  bus.Register(Ev::CoinChange, &a, &Listener::onEvent);
  bus.UnRegister(Ev::CoinChange, &a, &Listener::onEvent);
  bus.UnRegister(Ev::CoinChange, &a, &Listener::onEvent);
  bus.Emit(Ev::CoinChange, {1.0f, 2.0f});
  EXPECT_TRUE(a.got.empty());
}

TEST_F(Bus, ListenersRunInRegistrationOrderAndTwiceIfRegisteredTwice) {
  Listener wave{"wave"}, hud{"hud"};
  std::vector<std::string> order;
  bus.Register(Ev::GameStatusChange, &wave, &Listener::onEvent);
  bus.Register(Ev::GameStatusChange, &hud, &Listener::onEvent);
  bus.Register(Ev::GameStatusChange, &hud, &Listener::onEvent);
  bus.Emit(Ev::GameStatusChange, {static_cast<int>(Constant::GameStatus::Start), false});
  EXPECT_EQ(wave.got, std::vector<std::string>{"wave:2"});
  EXPECT_EQ(hud.got, (std::vector<std::string>{"hud:2", "hud:2"}));
  // Removing the action removes every registration of it, and only it.
  bus.Register(Ev::GameStatusChange, &hud, &Listener::other);
  // Target and method must both match: the two onEvent registrations of hud go, while wave keeps
  // the same method on another target. That leaves wave's onEvent and hud's other, the count of 2
  // checked below.
  bus.UnRegister(Ev::GameStatusChange, &hud, &Listener::onEvent);
  hud.got.clear();
  bus.Emit(Ev::GameStatusChange);
  EXPECT_EQ(hud.got, std::vector<std::string>{"hud:other"});
  EXPECT_EQ(bus.listenerCount(Ev::GameStatusChange), 2u);
}

TEST_F(Bus, DeliveryIsSynchronousAndNests) {
  std::vector<std::string> trail;
  bus.Register(Ev::ZombieDead, [&](const EventArgs&) {
    trail.push_back("dead");
    bus.Emit(Ev::ZombieClear);
    trail.push_back("dead done");
  });
  bus.Register(Ev::ZombieClear, [&](const EventArgs& e) {
    // An emission without a payload arrives as null arguments, which a listener can test for
    // before reading an element.
    EXPECT_TRUE(e.isNull());
    trail.push_back("clear");
  });
  bus.Emit(Ev::ZombieDead, {gs::Value()});
  trail.push_back("after");
  // The inner emission runs to its end inside the outer listener, so "clear" falls between the two
  // marks of "dead". "after" comes last because Emit returns only when its listeners have run.
  EXPECT_EQ(trail, (std::vector<std::string>{"dead", "clear", "dead done", "after"}));
}

TEST_F(Bus, ChangesDuringAnEmissionTakeEffectForTheNextOne) {
  int late = 0, removed = 0;
  // Captured by reference, since the id is known only after the second registration. The first
  // listener reads it when the event is emitted, by which time it is set.
  EventManager::ListenerId victim = 0;
  bus.Register(Ev::UIOpen, [&](const EventArgs&) {
    // Each emission adds one more of these. The second emission calls the one added by the first
    // and adds another that has to wait, so late ends at exactly 1.
    bus.Register(Ev::UIOpen, [&](const EventArgs&) { ++late; });
    bus.UnRegister(Ev::UIOpen, victim);
  });
  victim = bus.Register(Ev::UIOpen, [&](const EventArgs&) { ++removed; });
  bus.Emit(Ev::UIOpen, {"Home"});
  EXPECT_EQ(late, 0) << "a listener added during an emission waits for the next";
  EXPECT_EQ(removed, 0) << "a listener removed during an emission is not called";
  bus.Emit(Ev::UIOpen, {"Home"});
  EXPECT_EQ(late, 1);
}

TEST_F(Bus, TypedPayloadAccess) {
  // Expectations inside a listener pass unnoticed if it never runs; this flag proves that it did.
  bool checked = false;
  bus.Register(Ev::PlayePosition, [&](const EventArgs& e) {
    gs::Vec3 p = e.get<gs::Vec3>(0);
    EXPECT_EQ(p, gs::Vec3(1.5f, -2, 0));
    checked = true;
  });
  bus.Emit(Ev::PlayePosition, {EventManager::boxVec3({1.5f, -2, 0})});
  EXPECT_TRUE(checked);
  bus.Register(Ev::GameStatusChange, [&](const EventArgs& e) {
    // The status travels as an int and is read back as the enumeration, so the typed read has to
    // accept that pair.
    EXPECT_EQ(e.get<Constant::GameStatus>(0), Constant::GameStatus::Over);
    EXPECT_TRUE(e.get<bool>(1));
  });
  bus.Emit(Ev::GameStatusChange, {static_cast<int>(Constant::GameStatus::Over), true});
  bus.Register(Ev::UIFightButton, [&](const EventArgs& e) { EXPECT_EQ(e.get<std::string>(0), "kick"); });
  bus.Emit(Ev::UIFightButton, {"kick"});
}

TEST_F(Bus, AWrongElementTypeIsLoggedWithTheEventAndIndex) {
  // Both start at -1, so the zeros expected below can only come from the failed reads and not from
  // variables left untouched.
  float got = -1;
  int missing = -1;
  bus.Register(Ev::CoinChange, [&](const EventArgs& e) {
    got = e.get<float>(1);
    missing = e.get<int>(5);
  });
  gs::LogCapture log;
  // Index 1 holds text where a float is asked for, and index 5 lies beyond the two values sent.
  // Both reads give zero and each leaves its own message.
  bus.Emit(Ev::CoinChange, {1.0f, "lots"});
  EXPECT_EQ(got, 0.0f);
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(log.contains("event 1001 (CoinChange) payload[1] is string, expected float"));
  EXPECT_TRUE(log.contains("event 1001 (CoinChange) payload[5] is nothing, expected int"));
  // With no payload at all the message speaks of a null payload, not of an element that is
  // missing.
  bus.Register(Ev::BulletChange, [&](const EventArgs& e) { e.get<int>(0); });
  bus.Emit(Ev::BulletChange);
  EXPECT_TRUE(log.contains("event 1010 (BulletChange) payload[0] is a null payload"));
}

TEST_F(Bus, AComponentDestroyedWithoutUnregisteringIsDropped) {
  gs::test::HeadlessEngine h;
  h.engine.scenes().registerScene(0, "T", [](gs::Scene&) {});
  h.engine.scenes().loadSceneNow(0);
  int calls = 0;
  gs::GameObject* obj = h.scene().createObject("Hud");
  auto* hud = obj->addComponent<ForgetfulHud>();
  hud->calls = &calls;
  h.frames(1);
  bus.Emit(Ev::GameCoinChange, {0.0f, 1.0f});
  EXPECT_EQ(calls, 1);
  gs::destroyImmediate(obj);
  // Capturing starts after the destruction, so the warning found below must come from the emission
  // that meets the dead listener.
  gs::LogCapture log;
  bus.Emit(Ev::GameCoinChange, {1.0f, 2.0f});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bus.listenerCount(Ev::GameCoinChange), 0u);
  EXPECT_TRUE(log.contains("destroyed without unregistering"));
}

// A listener of the bus that lives on an object of the scene.
struct BusScene : Bus {
  // The scene is loaded before SetUp resets the bus. The engine goes away only with the fixture,
  // after TearDown has reset the bus, so objects still alive then have no registrations left.
  BusScene() {
    h.engine.scenes().registerScene(0, "T", [](gs::Scene&) {});
    h.engine.scenes().loadSceneNow(0);
  }
  gs::test::HeadlessEngine h;
};

// Does not register itself, so each test can choose between a method and a lambda owned by the
// component.
struct Hud : gs::Component {
  int* heard = nullptr;
  void onCoin(const EventArgs&) { ++*heard; }
};

TEST_F(BusScene, OwnersDestroyedMidFlightAreNeverCalledAndWarnedAboutOnce) {
  struct Case {
    const char* name;
    bool lambda;     // else a method
    bool immediate;  // else at the end of a frame
  };
  const Case cases[] = {{"method, at once", false, true},
                        {"method, at frame end", false, false},
                        {"owned lambda, at once", true, true},
                        {"owned lambda, at frame end", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty bus, so the counts of listeners and warnings belong to that
    // case alone.
    EventManager::reset();
    int heard = 0;
    gs::GameObject* obj = h.scene().createObject("CoinHud");
    auto* hud = obj->addComponent<Hud>();
    hud->heard = &heard;
    if (c.lambda) {
      // The lambda holds a bare pointer to the component. Passing hud as the owner as well is what
      // lets the bus drop the lambda when the component dies.
      bus.Register(Ev::CoinChange, hud, [hud](const EventArgs& e) { hud->onCoin(e); });
    } else {
      bus.Register(Ev::CoinChange, hud, &Hud::onCoin);
    }
    bus.Emit(Ev::CoinChange, {0.0f, 1.0f});
    EXPECT_EQ(heard, 1);
    if (c.immediate) {
      gs::destroyImmediate(obj);
    } else {
      gs::destroy(obj);
      // gs::destroy only marks the object; the frame carries the destruction out.
      h.frames(1);
    }
    // Dead listeners are already left out of the count before any emission, and the warning is
    // still to come, as the capture opened next shows.
    EXPECT_EQ(bus.listenerCount(Ev::CoinChange), 0u);
    gs::LogCapture log;
    bus.Emit(Ev::CoinChange, {1.0f, 2.0f});
    bus.Emit(Ev::CoinChange, {2.0f, 3.0f});
    EXPECT_EQ(heard, 1);
    // Two emissions give one warning, because the first one removes the dead entry.
    EXPECT_EQ(log.count("a listener of CoinHud of event 1001 (CoinChange) was destroyed without unregistering"), 1);
  }
}

TEST_F(BusScene, AListenerDestroyedByAnEarlierOneOfTheSameEmissionIsSkipped) {
  int heard = 0;
  gs::GameObject* obj = h.scene().createObject("Hud");
  auto* hud = obj->addComponent<Hud>();
  hud->heard = &heard;
  // Registered first so that it runs before the two listeners it kills. It has no owner and
  // survives as the one listener counted at the end; a second emission would use the destroyed obj
  // again, so the test emits once.
  bus.Register(Ev::ZombieDead, [obj](const EventArgs&) { gs::destroyImmediate(obj); });
  bus.Register(Ev::ZombieDead, hud, &Hud::onCoin);
  bus.Register(Ev::ZombieDead, hud, [hud](const EventArgs& e) { hud->onCoin(e); });
  gs::LogCapture log;
  bus.Emit(Ev::ZombieDead);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(log.count("was destroyed without unregistering"), 2) << "one warning for each forgotten listener";
  EXPECT_EQ(bus.listenerCount(Ev::ZombieDead), 1u);
}

TEST_F(BusScene, AnOwnerThatUnregistersLeavesNoWarning) {
  struct TidyHud : gs::Component {
    int* heard = nullptr;
    void awake() override {
      EventManager::Instance().Register(Ev::LifeChange, this, [this](const EventArgs&) { ++*heard; });
      EventManager::Instance().Register(Ev::UIOpen, this, &TidyHud::onOpen);
    }
    void onOpen(const EventArgs&) { ++*heard; }
    // One call by owner removes the lambda and the method alike, on both events, without keeping
    // an id for either.
    void onDestroy() override { EventManager::Instance().UnRegisterAll(this); }
  };
  int heard = 0;
  gs::GameObject* obj = h.scene().createObject("Hud");
  obj->addComponent<TidyHud>()->heard = &heard;
  bus.Emit(Ev::LifeChange);
  bus.Emit(Ev::UIOpen);
  EXPECT_EQ(heard, 2);
  gs::destroyImmediate(obj);
  gs::LogCapture log;
  bus.Emit(Ev::LifeChange);
  bus.Emit(Ev::UIOpen);
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(log.contains("without unregistering"));
}

TEST_F(BusScene, RegisteringSweepsListenersThatDiedBefore) {
  int heard = 0;
  gs::GameObject* obj = h.scene().createObject("Hud");
  auto* hud = obj->addComponent<Hud>();
  hud->heard = &heard;
  bus.Register(Ev::BuyWeapon, hud, &Hud::onCoin);
  gs::destroyImmediate(obj);
  gs::LogCapture log;
  Listener later;
  // Registering on the same event is enough to find and report the dead entry. The emission that
  // follows has nothing left to warn about, so the count stays at 1.
  bus.Register(Ev::BuyWeapon, &later, &Listener::onEvent);
  EXPECT_EQ(log.count("without unregistering"), 1) << "the dead one is not kept until the next emission";
  bus.Emit(Ev::BuyWeapon);
  EXPECT_EQ(later.got.size(), 1u);
  EXPECT_EQ(log.count("without unregistering"), 1);
}

TEST_F(Bus, UnRegisterAllOfATarget) {
  Listener a{"a"}, b{"b"};
  bus.Register(Ev::UIOpen, &a, &Listener::onEvent);
  bus.Register(Ev::UIClose, &a, &Listener::other);
  bus.Register(Ev::UIClose, &b, &Listener::onEvent);
  // An owned lambda has no method to name, yet it must go with the target's other registrations,
  // while b on the same event stays.
  bus.Register(Ev::UIClose, &a, [&a](const EventArgs&) { a.got.push_back("owned lambda"); });
  bus.UnRegisterAll(&a);
  bus.Emit(Ev::UIOpen, {"x"});
  bus.Emit(Ev::UIClose, {"x"});
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(b.got.size(), 1u);
}

TEST(Constant, EnumerationsKeepTheirNumbersAndNames) {
  EXPECT_EQ(static_cast<int>(Constant::EventEnum::CoinChange), 1001);
  EXPECT_EQ(static_cast<int>(Constant::EventEnum::UIClose), 1022);
  for (int id = 1001; id <= 1022; ++id) EXPECT_STRNE(Constant::eventName(static_cast<Ev>(id)), "") << id;
  EXPECT_EQ(static_cast<int>(Constant::LayerEnum::Doctor), 21);
  EXPECT_EQ(static_cast<int>(Constant::LayerEnum::Max), 22);
  // The numbers 18 to 20 are a gap in the layers; they give an empty name, not a null pointer.
  for (int v = 18; v <= 20; ++v) EXPECT_STREQ(Constant::layerName(static_cast<Constant::LayerEnum>(v)), "");
  EXPECT_STREQ(Constant::layerName(Constant::LayerEnum::Ignore_Raycast), "Ignore_Raycast");
  EXPECT_STREQ(Constant::tagName(Constant::TagEnum::ZombieOfWhole), "ZombieOfWhole");
  EXPECT_EQ(static_cast<int>(Constant::TagEnum::Max), 16);
  EXPECT_STREQ(Constant::statusName(Constant::GameStatus::Playing), "Playing");
  Constant::PlaformEvent e{};
  EXPECT_TRUE(Constant::parsePlaformEvent("AdFinish", e));
  EXPECT_EQ(static_cast<int>(e), 1004);
  // Names are matched with their case, so the lower-case spelling is refused.
  EXPECT_FALSE(Constant::parsePlaformEvent("adfinish", e));
  EXPECT_EQ(Constant::Color_WeaponSelect, gs::Color(99 / 255.0f, 199 / 255.0f, 1, 1));
}
