#pragma once
// A list of listeners that widgets call: a button's click, a slider's new value.
// A listener may add or remove listeners (itself too) while the event runs; ones added then wait
// for the next invocation, and one may destroy the widget that owns the event.
//
// A listener that reaches another object is added with that object as its owner:
//   button.onClick().addListener([this] { openShop(); }, this);
// Once the owner is destroyed the listener is dropped, never called; when that happens before
// the listener was removed, one warning says so (the owner forgot to remove it). A listener
// without an owner lives as long as the widget: for the widget's own parts and for calls that
// check their targets themselves (panel bindings hold their handlers as Refs).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace gs {

// Logs that a listener of `eventName` outlived its owner (once per listener; it is then dropped).
void warnListenerOwnerGone(const char* eventName);

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // `name` ("Button.onClick") is what the warning about a forgotten listener names.
  UIEvent(const char* name = "UIEvent") : mName(name) {}  // NOLINT: lets widgets name arrays of events
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;
  ~UIEvent() { *mAlive = false; }

  int addListener(Listener fn, const Trackable* owner = nullptr) {
    int id = mNextId++;
    mListeners.push_back({id, std::move(fn), true, OwnerWatch(owner)});
    return id;
  }
  void removeListener(int id) {
    for (auto& l : mListeners)
      if (l.id == id) l.live = false;
    if (mDepth == 0) compact();
  }
  void removeAllListeners() {
    for (auto& l : mListeners) l.live = false;
    if (mDepth == 0) compact();
  }
  // Listeners that would be called (those of destroyed owners are not counted).
  int listenerCount() const {
    int n = 0;
    for (const auto& l : mListeners) n += l.live && !l.owner.ownerGone() ? 1 : 0;
    return n;
  }

  void invoke(Args... args) {
    std::shared_ptr<bool> alive = mAlive;
    size_t count = mListeners.size();
    ++mDepth;
    for (size_t i = 0; i < count && i < mListeners.size(); ++i) {
      if (!mListeners[i].live) continue;
      if (mListeners[i].owner.ownerGone()) {
        mListeners[i].live = false;
        warnListenerOwnerGone(mName);
        continue;
      }
      Listener fn = mListeners[i].fn;  // the vector may grow while it runs
      fn(args...);
      if (!*alive) return;  // the owner was destroyed by this listener
    }
    if (--mDepth == 0) compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
    OwnerWatch owner;
  };
  void compact() {
    std::vector<Entry> kept;
    for (auto& l : mListeners)
      if (l.live) kept.push_back(std::move(l));
    mListeners = std::move(kept);
  }

  const char* mName;
  std::vector<Entry> mListeners;
  int mNextId = 1;
  int mDepth = 0;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace gs
