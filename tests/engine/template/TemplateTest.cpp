// Templates from files: every kind of component with references between nodes, nested templates,
// independent copies, the faults a file can have (each failing with one message and leaving
// nothing behind), figure rigs inside a template, and pools of prepared instances.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentTypes.h"
#include "engine/template/Figure.h"
#include "engine/template/Template.h"
#include "engine/template/TemplatePool.h"
#include "tests/support/TestSupport.h"

namespace gs::test {
namespace {
namespace fs = std::filesystem;

// A game component as the fight writes them: plain fields and references to its body parts.
struct TestBrain : Component {
  float speed = 0;
  int lives = 0;
  std::vector<Ref<GameObject>> RBbody;
  Ref<Rigidbody2D> head;
  // Set inside awake(), so it keeps what was true at that moment. References filled in later would
  // leave it false.
  bool wokeWithReferences = false;
  int awakes = 0, enables = 0;
  void awake() override {
    ++awakes;
    // The size is tested first, which keeps the two index reads in range. A brain with any count
    // other than two body parts reports false.
    wokeWithReferences = RBbody.size() == 2 && RBbody[0] && RBbody[1] && head;
  }
  // Counted apart from awakes because a pooled instance is enabled on every take but woken only
  // once.
  void onEnable() override { ++enables; }
};

// Paths in reference fields start at the node that owns the component: "body/head" goes down from
// the root, ".." is the parent, and a leading "/" starts at the template's root. Two entries are
// there to be overridden or merged: the head's collider names the layer "Default" under an "Enemy"
// root, and "case" pulls in the shell template while giving a position but no rotation and a
// "glint" child that the shell also has.
const char* kZombie = R"({
  "tag": "Enemy", "layer": "Enemy",
  "components": [
    {"type": "SortingGroup", "sortingLayer": "Zombie", "order": 5},
    {"type": "Animator", "controller": "anim/zombie", "speed": 0.5},
    {"type": "AudioSource", "clip": "Audio/gun_pump", "volume": 0.5, "pitch": 1.25, "loop": true},
    {"type": "TestBrain", "speed": 2.5, "lives": 3, "RBbody": ["body/thighL", "body/thighR"], "head": "body/head"}
  ],
  "children": [
    {"name": "body", "position": [0, 1, 0.5],
     "components": [
       {"type": "Rigidbody2D", "bodyType": "kinematic", "mass": 3, "gravityScale": 0.5, "interpolate": false},
       {"type": "BoxCollider2D", "size": [1, 2], "offset": [0, 0.5], "trigger": true}],
     "children": [
       {"name": "head", "position": [0, 1.2], "rotation": 10, "active": false,
        "components": [
          {"type": "Rigidbody2D", "simulated": false},
          {"type": "CircleCollider2D", "radius": 0.3, "layer": "Default"},
          {"type": "HingeJoint2D", "connectedBody": "..", "anchor": [0, -0.2], "useLimits": true, "limits": [-30, 30],
           "useMotor": true, "motor": {"speed": 10, "maxTorque": 50}}]},
       {"name": "thighL", "components": [
          {"type": "Rigidbody2D"},
          {"type": "SpringJoint2D", "connectedBody": "/body", "distance": 0.5, "frequency": 3, "dampingRatio": 0.2}]},
       {"name": "thighR", "scale": [-1, 1]},
       {"name": "skin", "components": [
          {"type": "SpriteRenderer", "sprite": "texture/effects/muzzle/flash_big_1", "color": "#ff000080", "flipX": true,
           "sortingLayer": "Zombie", "order": 3, "blend": "additive"}]}]},
    {"name": "aim", "components": [
       {"type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "width": 0.05, "color": [1, 0, 0], "blend": "multiply"}]},
    {"name": "blood", "components": [
       {"type": "ParticleSystem", "main": {"loop": false, "startSpeed": [2, 4], "maxParticles": 50},
        "emission": {"rateOverTime": 0, "bursts": [{"count": 20}]}, "collision": {"collidesWith": ["Default", "Enemy"]},
        "blend": "multiply"}]},
    {"name": "case", "instance": "prefabs/test/shell", "position": [0.3, 0],
     "children": [{"name": "glint", "components": [{"type": "SpriteRenderer", "order": 9}]}]}
  ]
})";

// The pose [9, 9] and 45 degrees differs from what the zombie's "case" node gives, so a test can
// tell which file each value came from. The brain on "back" points at "/" and "/glint", which must
// mean the shell's root even when the shell is nested in another template.
const char* kShell = R"({
  "name": "shell", "position": [9, 9], "rotation": 45,
  "components": [{"type": "Rigidbody2D", "mass": 0.1}, {"type": "BoxCollider2D", "size": [0.1, 0.05]}],
  "children": [{"name": "glint", "active": false}, {"name": "back", "components": [{"type": "TestBrain", "RBbody": ["/glint", "/"], "head": "/"}]}]
})";

// The smallest controller the tests need: one empty clip and one layer whose default state plays
// it.
const char* kController = R"({"clips": {"idle": {}},
  "layers": [{"name": "Base", "defaultState": "idle", "states": [{"name": "idle", "clip": "idle"}]}]})";

// A private assets directory with an engine reading from it, so a test can add or break files
// without touching the real assets. The directory is declared before the engine and is therefore
// destroyed after it, so the files outlive whatever the engine still holds.
struct TemplateWorld {
  TempDir dir;
  std::unique_ptr<HeadlessEngine> h;

  // The layer name and the component type are set up before a test can build anything. Both are
  // looked up by name during instantiation, and an unknown one makes it fail.
  TemplateWorld() {
    copy("texture/effects/muzzle/flash_big_1.png");
    copy("texture/effects/muzzle/flash_big_1.json");
    copy("Audio/gun_pump.wav");
    write("anim/zombie.json", kController);
    write("prefabs/test/zombie.json", kZombie);
    write("prefabs/test/shell.json", kShell);
    EngineConfig config;
    // Set before the engine is constructed, since the config is handed over in the constructor.
    config.assetsDir = dir.path();
    h = std::make_unique<HeadlessEngine>(config);
    // Layer 8 is the number behind "Enemy" in the JSON; tests compare against 8 and against bit 8
    // of the collision mask.
    engine().system<PhysicsLayers>().setLayerName(8, "Enemy");
    engine().system<ComponentTypes>().add<TestBrain>("TestBrain", [](TestBrain& b, TemplateFields& f) {
      b.speed = f.number("speed", 1);
      b.lives = f.integer("lives", 1, 0, 9);
      // References arrive through callbacks instead of return values because a path may lead to an
      // object that is not built yet when this component's fields are read. The component is
      // captured by reference, so the callback writes into the live instance.
      f.refs("RBbody", [&b](const std::vector<GameObject*>& parts) {
        for (GameObject* p : parts) b.RBbody.emplace_back(p);
        return true;
      });
      // The path names an object, and the callback gets that object's Rigidbody2D. An object
      // without one is a fault, as the table of faults below shows.
      f.component<Rigidbody2D>("head", [&b](Rigidbody2D* r) { b.head = r; });
    });
  }
  Engine& engine() { return h->engine; }
  Scene& scene() { return h->scene(); }
  Resources& resources() { return engine().system<Resources>(); }
  void copy(const std::string& file) {
    // A missing source is skipped silently, so a test that needs the file fails at its own check
    // on the sprite or clip and not here.
    if (!fs::exists(assetsDir() + "/" + file)) return;
    // Neither copy_file nor ofstream creates directories, so the parent path has to exist first.
    // copy_file also throws when the target is already there, so a file can be copied only once
    // per world.
    fs::create_directories(fs::path(dir.file(file)).parent_path());
    fs::copy_file(assetsDir() + "/" + file, dir.file(file));
  }
  void write(const std::string& file, const std::string& text) {
    fs::create_directories(fs::path(dir.file(file)).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything can load it. Writing the same name again replaces the content, but a template
    // already loaded from it stays cached.
    std::ofstream(dir.file(file)) << text;
  }
  // Takes the path without ".json" and goes through Resources, so a second load of the same path
  // gives the same object.
  std::shared_ptr<Template> load(const std::string& path) { return resources().load<Template>(path); }
  // Returns null when the path leads nowhere. Many callers use the result straight away, so a
  // wrong path there crashes the test instead of failing an expectation.
  GameObject* find(GameObject* root, const std::string& path) {
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST(Template, EveryKindOfComponentWithItsFieldsAndReferences) {
  TemplateWorld w;
  auto t = w.load("prefabs/test/zombie");
  ASSERT_TRUE(t);
  // Collects the reason for a failed build, which the assertion below prints.
  std::string error;
  GameObject* z = t->instantiate(w.scene(), {4, 0}, 0, &error);
  ASSERT_NE(z, nullptr) << error;
  EXPECT_EQ(z->name(), "zombie") << "named after its file";
  EXPECT_EQ(z->tag(), "Enemy");
  // The file says "Enemy", and the world's constructor gave that name to layer 8.
  EXPECT_EQ(z->layer(), 8);
  EXPECT_TRUE(z->activeInHierarchy());
  EXPECT_EQ(z->transform().position().xy(), Vec2(4, 0));

  auto* group = z->getComponent<SortingGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->sortingLayerName(), "Zombie");
  EXPECT_EQ(group->sortingOrder(), 5);
  auto* animator = z->getComponent<Animator>();
  ASSERT_TRUE(animator && animator->hasController());
  EXPECT_EQ(animator->speed(), 0.5f);
  EXPECT_TRUE(animator->hasState(0, "idle"));
  auto* audio = z->getComponent<AudioSource>();
  ASSERT_TRUE(audio && audio->clip());
  EXPECT_EQ(audio->volume(), 0.5f);
  EXPECT_EQ(audio->pitch(), 1.25f);
  EXPECT_TRUE(audio->loop());

  GameObject* body = w.find(z, "body");
  GameObject* head = w.find(z, "body/head");
  ASSERT_TRUE(body && head);
  // The third number of a "position" is z. Nodes that give two numbers, such as the head, are
  // valid too.
  EXPECT_EQ(body->transform().localPosition(), Vec3(0, 1, 0.5f));
  EXPECT_FALSE(head->activeSelf());
  EXPECT_EQ(head->transform().localRotation(), 10);
  EXPECT_EQ(w.find(z, "body/thighR")->transform().localScale(), Vec2(-1, 1));
  // Kept for the joint checks below: the hinge and the spring reach this same body by different
  // kinds of path.
  auto* rb = body->getComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->mass(), 3);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FALSE(rb->interpolate());
  auto* box = body->getComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), Vec2(1, 2));
  EXPECT_EQ(box->offset(), Vec2(0, 0.5f));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_FALSE(head->getComponent<Rigidbody2D>()->simulated());
  EXPECT_EQ(head->getComponent<CircleCollider2D>()->radius(), 0.3f);
  // The root's layer is 8, so 0 here can only come from the "Default" in the circle collider's
  // entry.
  EXPECT_EQ(head->layer(), 0) << "a collider entry may set its object's layer";
  auto* hinge = head->getComponent<HingeJoint2D>();
  EXPECT_EQ(hinge->connectedBody(), rb) << "\"..\" is the parent";
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_EQ(hinge->limits().min, -30);
  EXPECT_EQ(hinge->limits().max, 30);
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_EQ(hinge->motor().motorSpeed, 10);
  EXPECT_EQ(hinge->motor().maxMotorTorque, 50);
  EXPECT_EQ(hinge->anchor(), Vec2(0, -0.2f));
  auto* spring = w.find(z, "body/thighL")->getComponent<SpringJoint2D>();
  EXPECT_EQ(spring->connectedBody(), rb) << "\"/body\" from the template's root";
  EXPECT_EQ(spring->distance(), 0.5f);
  EXPECT_EQ(spring->frequency(), 3);
  EXPECT_EQ(spring->dampingRatio(), 0.2f);
  auto* skin = w.find(z, "body/skin")->getComponent<SpriteRenderer>();
  ASSERT_TRUE(skin->sprite());
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
  EXPECT_EQ(skin->color().a, 128 / 255.0f);
  EXPECT_TRUE(skin->flipX());
  EXPECT_EQ(skin->sortingOrder(), 3);
  EXPECT_EQ(skin->blendMode(), BlendMode::Additive);
  auto* line = w.find(z, "aim")->getComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  // Index 1 is the point written with three numbers; the first point has two, and both forms are
  // accepted in one list.
  EXPECT_EQ(line->getPosition(1), Vec3(1, 1, 0));
  EXPECT_EQ(line->startWidth(), 0.05f);
  EXPECT_EQ(line->blendMode(), BlendMode::Multiply);
  auto* blood = w.find(z, "blood")->getComponent<ParticleSystem>();
  EXPECT_FALSE(blood->main().loop);
  EXPECT_EQ(blood->main().startSpeed.min, 2);
  EXPECT_EQ(blood->main().startSpeed.max, 4);
  ASSERT_EQ(blood->emission().bursts.size(), 1u);
  EXPECT_EQ(blood->emission().bursts[0].count, 20);
  // The JSON has a "collision" group but no flag to switch it on, and the module is enabled all
  // the same.
  EXPECT_TRUE(blood->collision().enabled);
  // Layer names become bits: "Default" is layer 0 and "Enemy" is layer 8, so the mask is 1 + 256 =
  // 257.
  EXPECT_EQ(blood->collision().collidesWith, (1u << 0) | (1u << 8));

  auto* brain = z->getComponent<TestBrain>();
  ASSERT_TRUE(brain);
  EXPECT_EQ(brain->speed, 2.5f);
  EXPECT_EQ(brain->lives, 3);
  EXPECT_TRUE(brain->wokeWithReferences) << "references are settled before anything wakes";
  EXPECT_EQ(brain->RBbody[1].get(), w.find(z, "body/thighR"));
  EXPECT_EQ(brain->head.get(), head->getComponent<Rigidbody2D>());

  // The nested template: its own tree and fields, placed and extended by the outer node.
  GameObject* shell = w.find(z, "case");
  ASSERT_TRUE(shell);
  // The shell's own file says [9, 9]; the "case" node says [0.3, 0].
  EXPECT_EQ(shell->transform().localPosition().xy(), Vec2(0.3f, 0)) << "the outer node's pose wins";
  EXPECT_EQ(shell->transform().localRotation(), 45) << "the nested file's pose where the outer gives none";
  EXPECT_EQ(shell->getComponent<Rigidbody2D>()->mass(), 0.1f);
  // The shell has "glint" and "back", and the outer node names "glint" again. A count of 3 would
  // mean the outer child was added beside the nested one instead of merged into it.
  EXPECT_EQ(shell->transform().childCount(), 2) << "\"glint\" extends the nested object of that name";
  EXPECT_TRUE(w.find(shell, "glint")->getComponent<SpriteRenderer>());
  auto* inner = w.find(shell, "back")->getComponent<TestBrain>();
  // Were "/" taken from the outermost template, this would be the zombie's root, which has no
  // Rigidbody2D at all.
  EXPECT_EQ(inner->head.get(), shell->getComponent<Rigidbody2D>()) << "\"/\" in a nested file is its own root";
  EXPECT_EQ(inner->RBbody[0].get(), w.find(shell, "glint"));
}

TEST(Template, EachCopyIsItsOwnAndTheFileIsReadOnce) {
  TemplateWorld w;
  auto t = w.load("prefabs/test/zombie");
  ASSERT_TRUE(t);
  // Comparing shared pointers compares addresses, so this holds only if both loads gave the very
  // same object.
  EXPECT_EQ(w.load("prefabs/test/zombie"), t) << "cached";
  GameObject* a = t->instantiate(w.scene(), {0, 0}, 0);
  GameObject* b = t->instantiate(w.scene(), {10, 0}, 90);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The angle passed to instantiate applies to the root; the zombie's file gives none of its own.
  EXPECT_EQ(b->transform().rotation(), 90);
  // References stay inside their own copy.
  auto* brainA = a->getComponent<TestBrain>();
  auto* brainB = b->getComponent<TestBrain>();
  // Both brains come from the same path text, so a reference resolved once and shared would make
  // one of these two checks fail.
  EXPECT_EQ(brainA->RBbody[0].get(), w.find(a, "body/thighL"));
  EXPECT_EQ(brainB->RBbody[0].get(), w.find(b, "body/thighL"));
  EXPECT_EQ(w.find(b, "body/head")->getComponent<HingeJoint2D>()->connectedBody(),
            w.find(b, "body")->getComponent<Rigidbody2D>());
  // Changing one changes nothing in the other.
  w.find(a, "body/skin")->getComponent<SpriteRenderer>()->setColor(Color::black());
  w.find(a, "body")->transform().setLocalPosition(Vec2(5, 5));
  w.find(a, "body/head")->setActive(true);
  // Still the file's "#ff000080", not the black set on the other copy.
  EXPECT_EQ(w.find(b, "body/skin")->getComponent<SpriteRenderer>()->color(), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(w.find(b, "body")->transform().localPosition(), Vec3(0, 1, 0.5f));
  EXPECT_FALSE(w.find(b, "body/head")->activeSelf());
  // Takes effect at once, so neither `a` nor brainA may be used from here on.
  destroyImmediate(a);
  EXPECT_TRUE(brainB->RBbody[0]) << "b's references do not die with a";
  // A few frames give the surviving copy time to update with its sibling gone.
  w.h->frames(3);
  EXPECT_TRUE(b->activeInHierarchy());
}

// One row of the table below. The JSON is written to prefabs/test/bad.json, which is why the root
// node is called "bad" in the messages.
struct Fault {
  const char* what;
  const char* json;
  const char* message;  // a part of the expected message; the file and the node are named
};

// Every entry is valid JSON with an object on top, so it loads and fails only when instantiated.
// The numbers sit just past different limits: 1e39 fits a double but not a float, whose largest
// value is about 3.4e38, and 9223372036854775807 fits 64 bits but not a 32-bit int. A fault in a
// nested file is reported under that file's name, with the outer node's name as its root: "s/part"
// in broken.json.
const Fault kFaults[] = {
    {"an unknown component type", R"({"children": [{"name": "a", "components": [{"type": "NoSuchThing"}]}]})",
     "prefabs/test/bad.json: node \"bad/a\": component type \"NoSuchThing\" is not registered"},
    {"a misspelt field", R"({"components": [{"type": "SpriteRenderer", "colour": "#ffffff"}]})",
     "prefabs/test/bad.json: node \"bad\": component SpriteRenderer: unknown field \"colour\""},
    {"a misspelt field of a group", R"({"components": [{"type": "ParticleSystem", "main": {"lopo": false}}]})",
     "node \"bad\": component ParticleSystem: \"main\": unknown field \"lopo\""},
    {"a misspelt node field", R"({"children": [{"name": "a", "positon": [1, 2]}]})",
     "node \"bad/a\": the node has an unknown field \"positon\""},
    {"a wrong kind of value", R"({"components": [{"type": "Rigidbody2D", "mass": "heavy"}]})",
     "node \"bad\": component Rigidbody2D: \"mass\" must be a number"},
    {"a whole number out of range", R"({"components": [{"type": "SpriteRenderer", "order": 1e30}]})",
     "node \"bad\": component SpriteRenderer: \"order\" is out of range"},
    {"a huge integer", R"({"components": [{"type": "SpriteRenderer", "order": 9223372036854775807}]})",
     "component SpriteRenderer: \"order\" is out of range"},
    {"a fraction for a whole number", R"({"components": [{"type": "TestBrain", "lives": 2.5}]})",
     "component TestBrain: \"lives\" must be a whole number"},
    {"a number beyond a float", R"({"children": [{"name": "a", "position": [1e39, 0]}]})",
     "node \"bad/a\": \"position\" is out of range"},
    {"a choice that does not exist", R"({"components": [{"type": "SpriteRenderer", "blend": "screen"}]})",
     "\"blend\" is \"screen\"; expected one of \"alpha\", \"additive\", \"multiply\""},
    {"an entry without a type", R"({"components": [{"sprite": "x"}]})",
     "node \"bad\": each of \"components\" must be an object with a \"type\""},
    {"a dangling path", R"({"children": [{"name": "a", "components": [{"type": "Rigidbody2D"},
       {"type": "HingeJoint2D", "connectedBody": "../nobody"}]}]})",
     "node \"bad/a\": component HingeJoint2D: \"connectedBody\" \"../nobody\": no object \"nobody\" under \"bad\""},
    {"a path above the root", R"({"components": [{"type": "TestBrain", "head": ".."}]})",
     "\"head\" \"..\" leads above the template's root"},
    {"a path to an object without the component", R"({"children": [{"name": "a"}, {"name": "b",
       "components": [{"type": "Rigidbody2D"}, {"type": "SpringJoint2D", "connectedBody": "../a"}]}]})",
     "node \"bad/b\": component SpringJoint2D: \"connectedBody\" \"../a\" is not what the field needs"},
    {"a nested template that is missing", R"({"children": [{"name": "s", "instance": "prefabs/test/missing"}]})",
     "prefabs/test/bad.json: node \"bad/s\": nested template \"prefabs/test/missing\" cannot be loaded"},
    {"a fault inside a nested template", R"({"children": [{"name": "s", "instance": "prefabs/test/broken"}]})",
     "prefabs/test/broken.json: node \"s/part\": component Rigidbody2D: \"mass\" must be more than 0"},
    {"a template that nests itself", R"({"children": [{"name": "s", "instance": "prefabs/test/bad"}]})",
     "node \"bad/s\": nested template \"prefabs/test/bad\" contains itself"},
    {"a layer nobody named", R"({"layer": "Zombies"})", "node \"bad\": \"layer\": no physics layer is named \"Zombies\""},
    {"a controller that is missing", R"({"components": [{"type": "Animator", "controller": "anim/none"}]})",
     "component Animator: controller \"anim/none\" cannot be loaded"},
    {"a rig that is missing", R"({"children": [{"name": "z", "rig": "rigs/none"}]})",
     "node \"bad/z\": rig \"rigs/none\" cannot be loaded"},
};

TEST(Template, AFaultyFileFailsWithOneMessageAndLeavesNothingBehind) {
  for (const Fault& f : kFaults) {
    // A new world for each fault, because templates are cached by path and every fault uses the
    // same file name. With a shared world the second load would return the first fault's template.
    TemplateWorld w;
    w.write("prefabs/test/bad.json", f.json);
    // Written for every fault, though only the one about a nested template refers to it.
    w.write("prefabs/test/broken.json", R"({"children": [{"name": "part", "components": [{"type": "Rigidbody2D", "mass": 0}]}]})");
    // Created before the roots are counted, so it is part of the baseline and stays empty if a
    // failed build cleans up after itself.
    GameObject* parent = w.scene().createObject("parent");
    auto t = w.load("prefabs/test/bad");
    // Loading succeeds even for a faulty template: types, fields and references are checked at
    // instantiation.
    ASSERT_TRUE(t) << f.what;
    // Building at the scene's top level and under a parent can leave debris in different places,
    // so both the root count and the parent's child count are checked each time.
    for (bool underParent : {false, true}) {
      size_t roots = w.scene().roots().size();
      // A new capture for each pass, so the second attempt has to log the reason again even though
      // the same template already failed once.
      LogCapture log;
      std::string error;
      GameObject* made = underParent ? t->instantiate(parent->transform(), {1, 1}, 0, &error)
                                     : t->instantiate(w.scene(), {1, 1}, 0, &error);
      EXPECT_EQ(made, nullptr) << f.what;
      EXPECT_NE(error.find(f.message), std::string::npos) << f.what << "\n got: " << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << f.what << ": one message";
      EXPECT_TRUE(log.contains(f.message)) << f.what << ": the reason is logged";
      EXPECT_EQ(w.scene().roots().size(), roots) << f.what << ": nothing is left behind";
      EXPECT_EQ(parent->transform().childCount(), 0) << f.what << ": nothing is left behind";
    }
    // Shows that the scene can still run a frame after the failed builds.
    w.h->frames(1);
  }
}

// These files are refused at load, unlike the faults above, so there is no template to
// instantiate.
TEST(Template, FilesThatAreNotTemplatesGiveNone) {
  TemplateWorld w;
  // Valid JSON, but an array where a template needs an object.
  w.write("prefabs/test/text.json", "[1, 2]");
  w.write("prefabs/test/cut.json", R"({"children": [)");
  // 1e400 is beyond even a double, whose largest value is about 1.8e308, so the file is already
  // refused at load. Compare 1e39 in the faults above, which loads and fails later.
  w.write("prefabs/test/huge.json", R"({"rotation": 1e400})");
  LogCapture log;
  EXPECT_FALSE(w.load("prefabs/test/text"));
  EXPECT_TRUE(log.contains("prefabs/test/text.json: the top level must be an object"));
  EXPECT_FALSE(w.load("prefabs/test/cut"));
  EXPECT_TRUE(log.contains("prefabs/test/cut.json: not valid JSON"));
  EXPECT_FALSE(w.load("prefabs/test/huge"));
  EXPECT_FALSE(w.load("prefabs/test/none"));
  std::string error;
  // The static form loads and builds in one call. A failed load must come back the same way as a
  // failed build: null, with the file named in the error.
  EXPECT_EQ(Template::instantiate(w.engine(), "prefabs/test/none", w.scene(), {0, 0}, 0, &error), nullptr);
  EXPECT_NE(error.find("prefabs/test/none.json"), std::string::npos);
}

TEST(Template, ANodeMayBeAFigureFromItsRigAndWhatTheFightAdds) {
  TemplateWorld w;
  // The whole directory is copied because the test walks every part of the rig and expects every
  // picture to be found.
  fs::copy(assetsDir() + "/rigs", w.dir.file("rigs"), fs::copy_options::recursive);
  // A recursive copy creates the last directory of the target but not the ones above it. "texture"
  // is already there from the files the world's constructor copied.
  fs::copy(assetsDir() + "/texture/僵尸", w.dir.file("texture/僵尸"), fs::copy_options::recursive);
  // The "torso" child has the same name as a part of the rig, so its body and collider must land
  // on the rig's torso. The brain's references also lead to rig parts, which therefore have to
  // exist before the paths are resolved.
  w.write("prefabs/test/man.json", R"({
    "rig": "rigs/man", "dressing": {"head": 2, "outfit": 1, "arm": "#b4c2a0", "body": "#c4bcae"},
    "components": [{"type": "SortingGroup", "order": 10}, {"type": "TestBrain", "RBbody": ["torso", "torso/head"], "head": "torso"}],
    "children": [{"name": "torso", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1.2, 1.7]}]}]})");
  // Loaded separately to serve as the expected values: the loop below compares the built objects
  // with the rig's own data, so it needs no change when the rig's numbers do.
  auto rig = w.resources().load<Rig>("rigs/man");
  ASSERT_TRUE(rig);
  // Must exist before the build, or messages about missing pictures would go unseen.
  LogCapture log;
  std::string error;
  GameObject* man = Template::instantiate(w.engine(), "prefabs/test/man", w.scene(), {2, 0}, 0, &error);
  ASSERT_NE(man, nullptr) << error;
  EXPECT_EQ(log.count("cannot"), 0) << "every part picture is there";
  for (const RigPart& part : rig->file.parts) {
    Transform* joint = nullptr;
    std::string path = part.name;
    // Walks up through the parents, putting each name in front: a head whose parent is the torso
    // becomes "torso/head". The walk ends because the rig reader only accepts a parent that comes
    // earlier in the list, which rules out cycles.
    for (const RigPart* p = &part; !p->parent.empty(); p = rig->part(p->parent)) path = p->parent + "/" + path;
    joint = man->transform().find(path);
    ASSERT_NE(joint, nullptr) << path;
    // The rig's coordinates are converted to float before comparing, since that is what the
    // transform holds. Only x and y are compared; the rig gives no z.
    EXPECT_EQ(joint->localPosition().xy(), Vec2(float(part.position.x), float(part.position.y))) << path;
    // Each layer is a child object of its joint, named after the layer, with the drawing order
    // taken from the rig.
    for (const auto& [layer, info] : part.layers) {
      Transform* l = joint->find(layer);
      ASSERT_NE(l, nullptr) << path << "/" << layer;
      EXPECT_EQ(l->gameObject().getComponent<SpriteRenderer>()->sortingOrder(), info.order);
    }
  }
  // The "dressing" asks for head 2, and that choice ends up in the name of the sprite.
  EXPECT_EQ(man->transform().find("torso/head/skin")->gameObject().getComponent<SpriteRenderer>()->sprite()->name(),
            "man_head_2");
  GameObject* torso = &man->transform().find("torso")->gameObject();
  int torsos = 0;
  // Adds 1 for each direct child with that name. A lookup by path couldn't show a duplicate,
  // because it returns a single object.
  for (Transform* c : man->transform().children()) torsos += c->gameObject().name() == "torso";
  EXPECT_EQ(torsos, 1) << "the template's \"torso\" is the rig's torso";
  EXPECT_TRUE(torso->getComponent<Rigidbody2D>() && torso->getComponent<BoxCollider2D>());
  EXPECT_TRUE(man->getComponent<TestBrain>()->wokeWithReferences);
}

TEST(TemplatePool, HandsOutTakesBackAndReusesInstances) {
  TemplateWorld w;
  GameObject* pooled = w.scene().createObject("shells");
  auto* pool = pooled->addComponent<TemplatePool>();
  pool->setTemplate(w.load("prefabs/test/zombie"));
  // Builds both instances ahead of time, inactive. The awake count at the end of this test shows
  // that this step doesn't wake them a second time or leave them to be woken twice.
  ASSERT_TRUE(pool->prepare(2));
  EXPECT_EQ(pool->created(), 2);
  EXPECT_EQ(pool->available(), 2);
  EXPECT_EQ(pooled->transform().childCount(), 2) << "prepared instances wait under the pool";
  EXPECT_FALSE(pooled->transform().child(0)->gameObject().activeSelf());

  GameObject* fight = w.scene().createObject("fight");
  // Moves a waiting instance under the given parent, places it and switches it on. One of the two
  // prepared remains.
  GameObject* a = pool->take(&fight->transform(), {5, 1}, 30);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().parent(), &fight->transform());
  EXPECT_NEAR(a->transform().position().x, 5, 1e-5f);
  EXPECT_NEAR(a->transform().rotation(), 30, 1e-4f);
  EXPECT_EQ(pool->available(), 1);
  auto* brain = a->getComponent<TestBrain>();
  EXPECT_TRUE(brain->wokeWithReferences);
  EXPECT_EQ(brain->enables, 1);
  w.h->frames(2);

  // Used: moved, parts switched on and off.
  w.find(a, "body")->transform().setLocalPosition(Vec2(7, 7));
  w.find(a, "body/head")->setActive(true);
  w.find(a, "aim")->setActive(false);
  w.find(a, "body/thighR")->transform().setLocalScale({2, 2});
  EXPECT_TRUE(pool->giveBack(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &pooled->transform());
  // Refusing the second return matters: accepting it would put the same object in the pool twice
  // and hand it to two users.
  EXPECT_FALSE(pool->giveBack(a)) << "given back twice";
  EXPECT_FALSE(pool->giveBack(fight)) << "not one of the pool's";
  w.h->frames(1);

  GameObject* again = nullptr;
  std::vector<GameObject*> taken;
  // Takes both waiting instances, because the test makes no assumption about the order in which
  // the pool hands them out.
  for (int i = 0; i < 2; ++i) taken.push_back(pool->take(nullptr, {0, 0}, 0));
  // Keeps `a` once it turns up; if it never does, `again` stays null and the assertion fails.
  for (GameObject* t : taken) again = t == a ? t : again;
  ASSERT_EQ(again, a) << "reused, not rebuilt";
  EXPECT_EQ(pool->created(), 2);
  // A null parent puts the instance at the top level of the scene.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(w.find(a, "body")->transform().localPosition(), Vec3(0, 1, 0.5f)) << "back to the template's pose";
  EXPECT_FALSE(w.find(a, "body/head")->activeSelf());
  EXPECT_TRUE(w.find(a, "aim")->activeSelf());
  EXPECT_EQ(w.find(a, "body/thighR")->transform().localScale(), Vec2(-1, 1));
  // `brain` was fetched on the first take and is still valid, since the object was never rebuilt.
  // One awake against two enables is the difference between reuse and a new build.
  EXPECT_EQ(brain->awakes, 1) << "woken once, when first taken";
  EXPECT_EQ(brain->enables, 2);
  // Both instances are out, so this take has to build a third, and created() goes from 2 to 3.
  EXPECT_NE(pool->take(nullptr, {0, 0}, 0), nullptr) << "an empty pool makes another";
  EXPECT_EQ(pool->created(), 3);
  w.h->frames(2);
}

TEST(TemplatePool, AnInstanceDestroyedByTheGameIsNotHandedOutAgain) {
  TemplateWorld w;
  auto* pool = w.scene().createObject("pool")->addComponent<TemplatePool>();
  pool->setTemplate(w.load("prefabs/test/shell"));
  // Nothing was prepared, so the first take builds the instance itself.
  GameObject* a = pool->take(nullptr, {0, 0}, 0);
  ASSERT_TRUE(a);
  ASSERT_TRUE(pool->giveBack(a));
  // Destroys the instance while it waits in the pool, without telling the pool.
  destroy(a);
  // destroy() is deferred, unlike destroyImmediate(), so a frame has to pass before the object is
  // gone. After it, `a` must not be used.
  w.h->frames(1);
  GameObject* b = pool->take(nullptr, {1, 0}, 0);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->activeInHierarchy());
  // The first take built one and this take built another. A count of 1 would mean the destroyed
  // instance had been handed out again.
  EXPECT_EQ(pool->created(), 2);
}

}  // namespace
}  // namespace gs::test
