// Message names are interned: the id and the text reach the same handlers, and more than a few
// receivers on one object still all hear a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Names.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::NameId;

struct Ear : gs::Component {
  std::vector<std::string> got;
  void listen(NameId name) {
    onMessage(name, [this, name](const gs::Value& v) { got.push_back(name.str() + ":" + v.describe()); });
  }
};

TEST(NamedMessages, ANameHasOneIdAndFindNeverAddsOne) {
  NameId a("zombieBite"), b(std::string("zombieBite"));
  EXPECT_TRUE(a.valid());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.str(), "zombieBite");
  EXPECT_NE(a, NameId("zombieBites"));
  EXPECT_EQ(NameId::find("zombieBite"), a);
  EXPECT_FALSE(NameId::find("a name that no code ever registered").valid());
  EXPECT_FALSE(NameId::find("a name that no code ever registered").valid()) << "find did not add it";
  EXPECT_FALSE(NameId().valid());
  EXPECT_EQ(NameId().str(), "");
}

TEST(NamedMessages, IdsAndTextsReachTheSameHandlers) {
  gs::test::HeadlessEngine h;
  auto* o = h.scene().createObject("zombie");
  auto* byText = o->addComponent<Ear>();
  byText->onMessage("hitHead", [byText](const gs::Value& v) { byText->got.push_back("text:" + v.describe()); });
  auto* byId = o->addComponent<Ear>();
  byId->listen(NameId("hitHead"));
  EXPECT_EQ(o->sendMessage(NameId("hitHead"), 1), 2);
  EXPECT_EQ(o->sendMessage("hitHead", 2), 2);
  EXPECT_EQ(o->broadcastMessage(NameId("hitHead"), 3), 2);
  EXPECT_EQ(o->sendMessageUpwards("hitHead", 4), 2);
  EXPECT_EQ(byText->got, (std::vector<std::string>{"text:1", "text:2", "text:3", "text:4"}));
  EXPECT_EQ(byId->got, (std::vector<std::string>{"hitHead:1", "hitHead:2", "hitHead:3", "hitHead:4"}));
  EXPECT_TRUE(byId->handlesMessage("hitHead"));
  EXPECT_FALSE(byId->handlesMessage(NameId()));
  EXPECT_EQ(o->sendMessage(NameId(), 5), 0) << "no name reaches nobody";
}

TEST(NamedMessages, EveryOneOfManyReceiversHearsAndLateComersWaitForTheNextMessage) {
  gs::test::HeadlessEngine h;
  auto* o = h.scene().createObject("crowd");
  NameId cheer("cheer");
  std::vector<Ear*> ears;
  for (int i = 0; i < 12; ++i) {  // more than fit in the sender's fixed list
    ears.push_back(o->addComponent<Ear>());
    ears.back()->listen(cheer);
  }
  // The first ear adds another one while hearing: it was not there when the message left.
  ears[0]->onMessage(cheer, [o, cheer, &ears](const gs::Value&) {
    if (ears.size() == 12) {
      ears.push_back(o->addComponent<Ear>());
      ears.back()->listen(cheer);
    }
  });
  // The third destroys the fifth, which then hears nothing.
  bool destroyed = false;
  ears[2]->onMessage(cheer, [&h, &ears, &destroyed](const gs::Value&) {
    if (!destroyed) h.engine.scenes().destroyImmediate(ears[4]);
    destroyed = true;
  });
  // The count is of handlers run: twelve ears and the two extra handlers, less the fifth ear.
  EXPECT_EQ(o->sendMessage(cheer), 12 + 2 - 1);
  for (int i = 0; i < 12; ++i) {
    if (i == 4) continue;
    EXPECT_EQ(ears[static_cast<size_t>(i)]->got.size(), 1u) << i;
  }
  EXPECT_TRUE(ears[12]->got.empty());
  EXPECT_EQ(o->sendMessage(cheer), 11 + 1 + 2);
}

}  // namespace
