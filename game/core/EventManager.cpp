/*
 * Keeps a list of shared listener entries per event and calls them in registration order. Emission
 * walks a copy of the list, so a removal both erases the entry and sets its removed flag, which
 * the copy sees through the shared pointer. Entries whose owner has died are purged on the next
 * registration or emission of that event. Nothing here takes a lock around the lists.
 */
#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

const gs::Value& EventArgs::at(size_t index) const {
  // A static value, so the returned reference stays valid when there is no payload or the index is
  // past its end.
  static const gs::Value none;
  if (!mPayload || index >= mPayload->size()) return none;
  return (*mPayload)[index];
}

void EventArgs::typeError(size_t index, const char* expected) const {
  // The null test must come first, because the other two branches dereference the payload.
  const char* found = mPayload == nullptr          ? "a null payload"
                      : index >= mPayload->size() ? "nothing"
                                                  : gs::Value::kindName((*mPayload)[index].kind());
  gs::Log::error(gs::str("EventManager: event ", static_cast<int>(mId), " (", Constant::eventName(mId),
                         ") payload[", index, "] is ", found, ", expected ", expected));
}

namespace {
// Drops the entries that match, marking them so a running emission skips them too.
template <class List, class Pred>
void eraseMarked(List& list, Pred match) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const auto& e) {
                              if (!match(*e)) return false;
                              e->removed = true;
                              return true;
                            }),
             list.end());
}
}  // namespace

EventManager& EventManager::Instance() {
  static EventManager bus;
  return bus;
}

void EventManager::reset() {
  EventManager& bus = Instance();
  // Marks before clearing, so a reset made from inside a listener also stops the rest of that
  // emission. mNextId is not rewound, so an id from before the reset cannot remove a later
  // listener.
  for (auto& [id, list] : bus.mEventMap)
    for (auto& e : list) e->removed = true;
  bus.mEventMap.clear();
}

std::shared_ptr<EventManager::Entry> EventManager::makeEntry(const gs::Trackable* owner, std::string method,
                                                              Action action) {
  auto entry = std::make_shared<Entry>();
  entry->owner = gs::OwnerWatch(owner);
  // The name is copied now because a destroyed owner can no longer be asked for it when the
  // warning is written. A null owner fails both casts and leaves the name empty.
  if (const auto* c = dynamic_cast<const gs::Component*>(owner); c && c->gameObject())
    entry->ownerName = gs::str(" of ", c->gameObject()->name());
  else if (const auto* o = dynamic_cast<const gs::GameObject*>(owner))
    entry->ownerName = gs::str(" of ", o->name());
  entry->method = std::move(method);
  entry->action = std::move(action);
  return entry;
}

void EventManager::add(EventEnum id, std::shared_ptr<Entry> entry) {
  dropDead(id);
  // Ids start at 1 and are shared by all events, so 0 is never handed out.
  entry->id = mNextId++;
  mEventMap[id].push_back(std::move(entry));
}

EventManager::ListenerId EventManager::Register(EventEnum id, const gs::Trackable* owner, Action action) {
  auto entry = makeEntry(owner, {}, std::move(action));
  // Passes a copy of the pointer, not a move, because the id that add assigns is read from the
  // entry afterwards.
  add(id, entry);
  return entry->id;
}

EventManager::ListenerId EventManager::Register(EventEnum id, Action action) {
  return Register(id, nullptr, std::move(action));
}

void EventManager::removeWhere(EventEnum id, const gs::Trackable* owner, const std::string& method) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  // Lambdas have an empty method key and are left alone. Registering the same method twice makes
  // two entries, and one call here removes both.
  eraseMarked(it->second, [&](const Entry& e) { return !e.method.empty() && e.owner.ownedBy(owner) && e.method == method; });
}

void EventManager::UnRegister(EventEnum id, ListenerId listener) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  eraseMarked(it->second, [&](const Entry& e) { return e.id == listener; });
}

void EventManager::UnRegisterAll(const gs::Trackable* owner) {
  // Without this return, a null owner would be compared with listeners that were registered
  // without one.
  if (!owner) return;
  for (auto& [id, list] : mEventMap) eraseMarked(list, [&](const Entry& e) { return e.owner.ownedBy(owner); });
}

void EventManager::Emit(EventEnum id) { dispatch(id, nullptr); }

// The payload lives only until dispatch returns, so a listener must copy whatever it wants to keep
// from the EventArgs.
void EventManager::Emit(EventEnum id, gs::Value::List payload) { dispatch(id, &payload); }

void EventManager::dispatch(EventEnum id, const gs::Value::List* payload) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  List snapshot = it->second;  // listeners may register or unregister while we walk
  EventArgs args(id, payload);
  bool sawDead = false;
  for (const auto& e : snapshot) {
    if (e->removed) continue;
    // Checked before every call: an earlier listener of this emission may have destroyed it.
    if (e->owner.ownerGone()) {
      sawDead = true;
      continue;
    }
    e->action(args);
  }
  // Purges after the walk and by id, because a listener may have called reset and made the
  // iterator above invalid.
  if (sawDead) dropDead(id);
}

void EventManager::dropDead(EventEnum id) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  eraseMarked(it->second, [&](const Entry& e) {
    if (!e.owner.ownerGone()) return false;
    gs::Log::warning(gs::str("EventManager: a listener", e.ownerName, " of event ", static_cast<int>(id), " (",
                             Constant::eventName(id), ") was destroyed without unregistering"));
    return true;
  });
}

size_t EventManager::listenerCount(EventEnum id) const {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return 0;
  // Dead entries can still sit in the list until the next purge, so the list's size would count
  // too many.
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const auto& e) { return !e->owner.ownerGone(); }));
}
