#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/core/Log.h"

const gs::Value& EventArgs::at(size_t index) const {
  static const gs::Value none;
  if (!mPayload || index >= mPayload->size()) return none;
  return (*mPayload)[index];
}

void EventArgs::typeError(size_t index, const char* expected) const {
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
  for (auto& [id, list] : bus.mEventMap)
    for (auto& e : list) e->removed = true;
  bus.mEventMap.clear();
}

void EventManager::add(EventEnum id, std::shared_ptr<Entry> entry) {
  entry->id = mNextId++;
  mEventMap[id].push_back(std::move(entry));
}

EventManager::ListenerId EventManager::Register(EventEnum id, Action action) {
  auto entry = std::make_shared<Entry>();
  entry->action = std::move(action);
  add(id, entry);
  return entry->id;
}

void EventManager::removeWhere(EventEnum id, const void* target, const std::string& method) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  eraseMarked(it->second,
              [&](const Entry& e) { return !e.method.empty() && e.target == target && e.method == method; });
}

void EventManager::UnRegister(EventEnum id, ListenerId listener) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  eraseMarked(it->second, [&](const Entry& e) { return e.id == listener; });
}

void EventManager::UnRegisterAll(const void* target) {
  if (!target) return;
  for (auto& [id, list] : mEventMap) eraseMarked(list, [&](const Entry& e) { return e.target == target; });
}

void EventManager::Emit(EventEnum id) { dispatch(id, nullptr); }

void EventManager::Emit(EventEnum id, gs::Value::List payload) { dispatch(id, &payload); }

void EventManager::dispatch(EventEnum id, const gs::Value::List* payload) {
  auto it = mEventMap.find(id);
  if (it == mEventMap.end()) return;
  List snapshot = it->second;  // listeners may register or unregister while we walk
  EventArgs args(id, payload);
  bool sawDead = false;
  for (const auto& e : snapshot) {
    if (e->removed) continue;
    if (e->anchor && !*e->anchor) {
      sawDead = true;
      continue;
    }
    e->action(args);
  }
  if (!sawDead) return;
  // Drop listeners whose object died without unregistering.
  auto again = mEventMap.find(id);
  if (again == mEventMap.end()) return;
  eraseMarked(again->second, [&](const Entry& e) {
    bool dead = e.anchor && !*e.anchor;
    if (dead)
      gs::Log::warning(gs::str("EventManager: a listener of event ", static_cast<int>(id), " (",
                               Constant::eventName(id), ") was destroyed without unregistering"));
    return dead;
  });
}

size_t EventManager::listenerCount(EventEnum id) const {
  auto it = mEventMap.find(id);
  return it == mEventMap.end() ? 0 : it->second.size();
}
