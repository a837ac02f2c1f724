/*
 * Decorates maps and panels with random pictures and simple motion. The readers at the end fill
 * each component's public members from template fields, and the components act on them when they
 * start, are enabled or update. Room decoration and tips depend on the game mode, which is read
 * once in start. The tip strip then runs as an endless routine, while the flickering background
 * advances on two timers in update.
 */
#include "game/screens/SceneDressing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentTypes.h"
#include "engine/template/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DBLanguage.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"

// ---- room decoration ----

void SetSingleRoomObj::show(gs::GameObject& point, const std::shared_ptr<gs::Sprite>& sprite) {
  // A point without a SpriteRenderer is still switched on.
  if (auto* r = point.getComponent<gs::SpriteRenderer>()) r->setSprite(sprite);
  point.setActive(true);
}

// Draws for each point separately, so a sprite may appear more than once. An empty pool leaves the
// points untouched, and a point whose object is gone is skipped.
void SetSingleRoomObj::fillRandomly(Group& group) {
  if (group.sprites.empty()) return;
  auto& random = gs::Random::shared();
  for (auto& p : group.points)
    if (gs::GameObject* point = p.get()) show(*point, group.sprites[static_cast<size_t>(random.range(0, static_cast<int>(group.sprites.size())))]);
}

void SetSingleRoomObj::start() {
  auto& random = gs::Random::shared();
  const int mode = DataManager::getGameMode();
  if (mode == DataMode::Xunlian) {
    // Points 2 and 3 come in pairs: the same picture index for both.
    Group &two = groups[1], &three = groups[2];
    if (two.sprites.empty()) return;
    for (size_t i = 0; i < two.points.size(); ++i) {
      // Drawn before the point is checked, so the partner in the third group gets its picture even
      // if this point is gone. An index of 2 puts picture 2 of each pool on the pair.
      const size_t a = static_cast<size_t>(random.range(0, static_cast<int>(two.sprites.size())));
      if (gs::GameObject* p = two.points[i].get()) {
        if (auto* r = p->getComponent<gs::SpriteRenderer>()) r->setSprite(two.sprites[a]);
        p->setActive(true);
      }
      // The third group may have fewer points or pictures; a pair without a counterpart is left as
      // it is. Only the second group's point is switched on here.
      if (i < three.points.size() && a < three.sprites.size())
        if (gs::GameObject* p = three.points[i].get())
          if (auto* r = p->getComponent<gs::SpriteRenderer>()) r->setSprite(three.sprites[a]);
    }
    return;
  }
  // Modes other than training and the corridor keep their points as the scene has them.
  if (mode != DataMode::Zoulang) return;
  if (DataManager::isToilet()) {
    // Holds the sticker numbers not used yet, counted from 1 because they become the end of the
    // resource path: 7 loads the path ending in "Sticker7".
    std::vector<int> bag;
    for (int n = 1; n <= mToiletNum; ++n) bag.push_back(n);
    auto& resources = engine().system<gs::Resources>();
    // Both groups draw from the same bag, so a sticker is unique across the two. With 10 stickers
    // and 12 live points, the last two points stay unchanged.
    for (Group* g : {&groups[0], &groups[1]})
      for (auto& ref : g->points) {
        gs::GameObject* point = ref.get();
        if (!point || bag.empty()) continue;
        const size_t pick = static_cast<size_t>(random.range(0, static_cast<int>(bag.size())));
        show(*point, resources.load<gs::Sprite>(mToiletPath + std::to_string(bag[pick])));
        // Only the height is replaced, so the stickers line up while each keeps its own x and z.
        gs::Vec3 at = point->transform().localPosition();
        point->transform().setLocalPosition(gs::Vec3(at.x, mToiletPosY, at.z));
        point->transform().setLocalScale(mToiletScale);
        bag.erase(bag.begin() + static_cast<long>(pick));  // no sticker twice
      }
  } else {
    fillRandomly(groups[0]);
    fillRandomly(groups[1]);
  }
  // Reached by both corridor variants; repeats are possible in this group.
  fillRandomly(groups[2]);
}

// ---- tip strip ----

void AutoAdjustTextSize::setShown(bool on) {
  // Switches only the two children; the object that carries this component stays active while the
  // strip is hidden.
  for (const char* part : {"bg", "text"})
    if (gs::Transform* t = gameObject()->transform().find(part)) t->gameObject().setActive(on);
}

void AutoAdjustTextSize::start() {
  // The starting position is remembered because each tip's slide begins from it again.
  if (auto* rt = gameObject()->getComponent<gs::RectTransform>()) oriPos = rt->anchoredPosition();
  const int mode = DataManager::getGameMode();
  if (DBMode::Contain(mode)) mytips = DBMode::Get(mode).getPrompt();
  setShown(false);
  // A mode without tips starts no routine. The routine relies on this: it reads a tip at once and
  // takes the index modulo the number of tips.
  if (!mytips.empty()) startRoutine(scrollForever());
}

gs::Routine AutoAdjustTextSize::scrollForever() {
  co_await gs::WaitForSeconds{1};
  auto* rt = gameObject()->getComponent<gs::RectTransform>();
  gs::Transform* textNode = gameObject()->transform().find("text");
  auto* text = textNode ? textNode->gameObject().getComponent<gs::Text>() : nullptr;
  gs::Transform* parent = gameObject()->transform().parent();
  auto* parentRect = parent ? parent->gameObject().getComponent<gs::RectTransform>() : nullptr;
  // If a needed part is missing the routine ends for good, with the strip still hidden.
  if (!rt || !text || !parentRect) co_return;
  while (true) {
    text->setText(DBLanguage::GetValue(mytips[static_cast<size_t>(index)]));
    // Measured after the text is set, since the width belongs to the new tip; both the strip's
    // size and its end point follow from it.
    const float width = text->preferredWidth();
    rt->setSizeDelta({width, 50});
    rt->setAnchoredPosition(oriPos);
    // The end point lies a full text width beyond half the parent's width: a tip 600 wide in a
    // parent 1000 wide slides to x = -1100.
    const float targetX = -(width + 0.5f * parentRect->size().x);
    setShown(true);
    // Moves on to the next tip already, wrapping at the end: three tips run 0, 1, 2, 0.
    index = (index + 1) % static_cast<int>(mytips.size());
    // A steady slide to the left at fspeed units a second.
    float x = oriPos.x;
    while (x > targetX) {
      // At 200 units a second a frame of 0.02 s moves the strip 4 units. The max stops the last
      // step exactly at the end point, which ends the loop.
      x = std::max(targetX, x - fspeed * engine().time().deltaTime());
      rt->setAnchoredPosition({x, oriPos.y});
      co_await gs::NextFrame{};
    }
    setShown(false);
    co_await gs::WaitForSeconds{10};
  }
}

// ---- flickering background ----

void PlayBGani::onEnable() {
  // Any timer2 other than 0 keeps the second layer still, so it waits for the first layer's first
  // step.
  timer = 0;
  timer2 = 0.5f;
  // update fades the first layer through this group, so one is added where the image has none.
  if (gs::Transform* t = gameObject()->transform().find("image"))
    if (!t->gameObject().getComponent<gs::CanvasGroup>()) t->gameObject().addComponent<gs::CanvasGroup>();
}

void PlayBGani::update() {
  gs::Transform* first = gameObject()->transform().find("image");
  gs::Transform* second = gameObject()->transform().find("image2");
  timer += engine().time().deltaTime();
  if (timer >= interval) {
    // Setting timer2 to exactly 0 marks the step for the next frame's update, which moves the
    // second layer and then adds the frame time to end the mark.
    timer = 0;
    timer2 = 0;
    if (!sprites.empty()) {
      // Both layers advance the same index. With four frames in each list the first layer shows 1,
      // the second 2, the first 3, the second 0.
      spriteIndex = (spriteIndex + 1) % static_cast<int>(sprites.size());
      if (auto* image = first ? first->gameObject().getComponent<gs::Image>() : nullptr) image->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
    }
  } else if (timer2 == 0) {
    // The frame after a step: the second layer moves on too.
    if (!sprites2.empty()) {
      spriteIndex = (spriteIndex + 1) % static_cast<int>(sprites2.size());
      if (auto* image = second ? second->gameObject().getComponent<gs::Image>() : nullptr) image->setSprite(sprites2[static_cast<size_t>(spriteIndex)]);
    }
    timer2 += engine().time().deltaTime();
  }
  // The alpha climbs from 0 after a step towards blurAmount: with the defaults, 0.25 s gives 0.25
  // / 0.5 * 0.1 = 0.05.
  if (auto* group = first ? first->gameObject().getComponent<gs::CanvasGroup>() : nullptr)
    group->setAlpha(std::clamp(timer / interval, 0.f, 1.f) * blurAmount);
}

// ---- background strip ----

void BackGround::onEnable() {
  if (Bgprefab.empty()) return;
  for (int i = 0; i < IBgCount; ++i)
    if (gs::GameObject* piece = gs::Template::instantiate(engine(), Bgprefab, gameObject()->transform())) {
      // Four pieces stand at x = 0, 25, 50 and 75.
      piece->transform().setPosition(gs::Vec3(25.f * i, 0, 0));
      piece->setActive(true);
    }
}

// ---- readers ----

namespace SceneDressing {

void registerTypes(gs::ComponentTypes& types) {
  types.add<SetSingleRoomObj>("SetSingleRoomObj", std::function<void(SetSingleRoomObj&, gs::TemplateFields&)>(
                                                      [](SetSingleRoomObj& c, gs::TemplateFields& f) {
    // The same index joins a point list, its sprite pool and its group, so the order of both
    // arrays must match the use of groups[0] to groups[2] in start.
    const char* points[3] = {"mRoomitemPositon", "mRoomitem2Positon", "mRoomitem3Positon"};
    const char* pools[3] = {"mRoomitemSprites", "mRoomitem2Sprites", "mRoomitem3Sprites"};
    for (int i = 0; i < 3; ++i) {
      SetSingleRoomObj::Group* g = &c.groups[i];
      // The callback holds a pointer to the group, so the points go straight into the component's
      // own list.
      f.refs(points[i], [g](const std::vector<gs::GameObject*>& objects) {
        for (gs::GameObject* o : objects) g->points.emplace_back(o);
        return true;
      });
      for (const std::string& path : f.texts(pools[i])) g->sprites.push_back(f.resources().load<gs::Sprite>(path));
    }
    // The member's present value is passed along as the fallback, which keeps the defaults in the
    // header.
    c.mToiletNum = f.integer("mToiletNum", c.mToiletNum, 0);
    c.mToiletPosY = f.number("mToiletPosY", c.mToiletPosY);
  }));
  types.add<AutoAdjustTextSize>("AutoAdjustTextSize", std::function<void(AutoAdjustTextSize&, gs::TemplateFields&)>(
                                                          [](AutoAdjustTextSize& c, gs::TemplateFields& f) { c.fspeed = f.number("fspeed", c.fspeed); }));
  types.add<PlayBGani>("PlayBGani", std::function<void(PlayBGani&, gs::TemplateFields&)>([](PlayBGani& c, gs::TemplateFields& f) {
    for (const std::string& path : f.texts("sprites")) c.sprites.push_back(f.resources().load<gs::Sprite>(path));
    for (const std::string& path : f.texts("sprites2")) c.sprites2.push_back(f.resources().load<gs::Sprite>(path));
    c.interval = f.number("interval", c.interval);
    c.blurAmount = f.number("blurAmount", c.blurAmount);
  }));
  types.add<BackGround>("BackGround", std::function<void(BackGround&, gs::TemplateFields&)>([](BackGround& c, gs::TemplateFields& f) {
    c.IBgCount = f.integer("IBgCount", c.IBgCount, 0);
    c.Bgprefab = f.text("Bgprefab");
  }));
}

}  // namespace SceneDressing
