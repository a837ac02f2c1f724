/*
 * Raycasts the frame's touches against the UI in the input phase and carries each finger's Pointer
 * through hover, press, drag and release. mPointers keeps that state between frames, while mOver
 * is filled anew each time. Press, click, drag and drop go to the nearest receiver from the hit
 * object upwards; hover goes to the whole chain of parents. Handlers run in the middle of these
 * steps and may destroy objects, so targets are held as Ref and fetched again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace gs {
namespace {

template <class H>
bool hasReceiver(const GameObject& go) {
  for (const auto& c : go.components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The first object from `start` upwards with a receiver of H.
template <class H>
GameObject* receiverOf(GameObject* start) {
  for (GameObject* go = start; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    if (hasReceiver<H>(*go)) return go;
  return nullptr;
}

// Delivers to every receiver of H on the object; receivers may destroy things as they go.
template <class H, class Fn>
bool deliver(GameObject* go, Fn fn) {
  if (!go) return false;
  // Gathered before any call, since a handler that adds or removes components would upset a walk
  // over the live list. Each one is checked again at its turn, as an earlier handler may have
  // destroyed or disabled it.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<H*>(c));
  }
  return !receivers.empty();
}

std::vector<Ref<GameObject>> chainOf(GameObject* go) {
  std::vector<Ref<GameObject>> out;
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) out.emplace_back(go);
  return out;
}

bool inChain(const std::vector<Ref<GameObject>>& chain, GameObject* go) {
  for (const auto& r : chain)
    if (r.get() == go) return true;
  return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : mEngine(engine) {
  engine.system<Input>();
  engine.system<UISystem>();
}

void EventSystem::setEnabled(bool on) {
  if (mEnabled == on) return;
  mEnabled = on;
  // Whatever is pressed still gets its up and exit, but no click.
  if (!on) releaseAll();
}

bool EventSystem::isPointOverUI(Vec2 screen) const {
  auto* ui = mEngine.findSystem<UISystem>();
  return ui && ui->hitsAnything(screen);
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
  auto it = mPointers.find(fingerId);
  return it == mPointers.end() ? nullptr : &it->second.data;
}

void EventSystem::onPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Cleared before the enabled check, so a switched-off system reports no finger over the UI.
  mOver.clear();
  if (!mEnabled) return;
  UISystem& ui = mEngine.system<UISystem>();
  ui.prepare();
  // A copy: handlers may open panels, which is fine, but they must not disturb this walk.
  std::vector<Touch> touches = mEngine.system<Input>().touches();
  for (const Touch& t : touches) processTouch(t);
  // Fingers that vanished without an end (input reset) are let go of.
  for (auto it = mPointers.begin(); it != mPointers.end();) {
    bool seen = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (seen) {
      ++it;
      continue;
    }
    // Taken out of the map before the release, so a handler that asks pointer() for this finger
    // already gets null.
    Pointer p = std::move(it->second);
    it = mPointers.erase(it);
    release(p, nullptr, true);
  }
}

void EventSystem::processTouch(const Touch& touch) {
  UISystem& ui = mEngine.system<UISystem>();
  auto hits = ui.raycastAll(touch.position);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  if (hit) mOver.insert(touch.fingerId);

  // Must be asked before operator[] below, which creates the entry and would make a new finger
  // look known.
  bool fresh = !mPointers.count(touch.fingerId);
  Pointer& p = mPointers[touch.fingerId];
  p.data.pointerId = touch.fingerId;
  p.data.delta = fresh ? Vec2{} : touch.position - p.data.position;
  p.data.position = touch.position;
  p.data.hitGraphic = hits.empty() ? nullptr : hits.front().graphic;

  if (touch.phase == TouchPhase::Began) {
    updateHover(p, hit);
    press(p, hit);
  } else if (fresh) {
    // A finger already down before the UI was listening presses nothing.
    updateHover(p, hit);
  }
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    // Comes before the release so that a final jump past the threshold still starts the drag, and
    // a click is dropped if another object takes that drag.
    if (!fresh) moveDrag(p);  // the last movement before the lift
    Pointer done = std::move(p);
    mPointers.erase(touch.fingerId);
    release(done, hit, touch.phase == TouchPhase::Canceled);
    return;
  }
  if (!fresh) {
    updateHover(p, hit);
    moveDrag(p);
  }
  p.data.hitGraphic = nullptr;
}

void EventSystem::updateHover(Pointer& p, GameObject* hit) {
  if (!p.hovered.empty() && p.hovered.front().get() == hit) return;
  std::vector<Ref<GameObject>> now = chainOf(hit);
  std::vector<Ref<GameObject>> before = std::move(p.hovered);
  p.hovered = now;
  p.data.pointerEnter = hit;
  // Only the difference between the chains is told: moving from one row to another in the same
  // list, the old row exits and the new one enters, while the list hears nothing. Exits run from
  // the inside out, enters from the outside in.
  for (auto& r : before) {
    GameObject* go = r.get();
    if (go && !inChain(now, go)) deliver<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.onPointerExit(p.data); });
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* go = it->get();
    if (go && !inChain(before, go)) deliver<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.onPointerEnter(p.data); });
  }
}

void EventSystem::press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.pressPosition = d.position;
  d.dragging = false;
  d.eligibleForClick = true;
  d.used = false;
  d.useDragThreshold = true;
  d.rawPointerPress = hit;
  // The whole chain is searched for a down receiver before click receivers are tried, so a parent
  // that takes downs wins over a child that takes only clicks.
  GameObject* target = receiverOf<IPointerDownHandler>(hit);
  if (target) deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
  else target = receiverOf<IPointerClickHandler>(hit);
  d.pointerPress = target;
  GameObject* drag = receiverOf<IDragHandler>(hit);
  d.pointerDrag = drag;
  if (drag)
    deliver<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::moveDrag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // With the default threshold of 10, a finger 6 across and 7 down from its press (about 9.2)
    // waits, and one 6 across and 8 down (exactly 10) starts the drag.
    if (d.useDragThreshold && (d.position - d.pressPosition).length() < mDragThreshold) return;
    // Still needed when the threshold is switched off: a resting finger begins no drag.
    if (d.position == d.pressPosition) return;
    deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
    d.dragging = true;
    GameObject* pressed = d.pointerPress.get();
    if (pressed && pressed != drag) {
      deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
      d.pointerPress.reset();
    }
    // An object that is both pressed and dragged keeps its chance of a click.
    d.eligibleForClick = pressed == drag && d.eligibleForClick;
  }
  if (d.delta.x != 0 || d.delta.y != 0) {
    if (GameObject* still = d.pointerDrag.get())
      deliver<IDragHandler>(still, [&](IDragHandler& h) { h.onDrag(d); });
  }
}

void EventSystem::release(Pointer& p, GameObject* hit, bool canceled) {
  PointerEventData& d = p.data;
  GameObject* pressed = d.pointerPress.get();
  if (pressed) deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
  pressed = d.pointerPress.get();  // the up may have destroyed it
  // The finger must lift over the receiver it pressed: sliding off a button before lifting gives
  // it an up but no click.
  if (!canceled && pressed && d.eligibleForClick && receiverOf<IPointerClickHandler>(hit) == pressed)
    deliver<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
  if (d.dragging) {
    if (!canceled && hit)
      if (GameObject* drop = receiverOf<IDropHandler>(hit))
        deliver<IDropHandler>(drop, [&](IDropHandler& h) { h.onDrop(d); });
    if (GameObject* drag = d.pointerDrag.get()) deliver<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.onEndDrag(d); });
  }
  d.dragging = false;
  d.pointerPress.reset();
  d.pointerDrag.reset();
  // A lifted finger hovers nothing.
  updateHover(p, nullptr);
}

void EventSystem::releaseAll() {
  // Moved out first, so handlers called during the releases cannot alter the map being walked.
  std::map<int, Pointer> all = std::move(mPointers);
  mPointers.clear();
  for (auto& [id, p] : all) release(p, nullptr, true);
}

}  // namespace gs
