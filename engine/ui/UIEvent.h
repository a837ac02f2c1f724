#pragma once
// A list of listeners that widgets call: a button's click, a slider's new value.
// A listener may add or remove listeners (itself too) while the event runs; ones added then wait
// for the next invocation, and one may destroy the widget that owns the event.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gs {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;
  ~UIEvent() { *mAlive = false; }

  int addListener(Listener fn) {
    int id = mNextId++;
    mListeners.push_back({id, std::move(fn), true});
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
  int listenerCount() const {
    int n = 0;
    for (const auto& l : mListeners) n += l.live ? 1 : 0;
    return n;
  }

  void invoke(Args... args) {
    std::shared_ptr<bool> alive = mAlive;
    size_t count = mListeners.size();
    ++mDepth;
    for (size_t i = 0; i < count && i < mListeners.size(); ++i) {
      if (!mListeners[i].live) continue;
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
  };
  void compact() {
    std::vector<Entry> kept;
    for (auto& l : mListeners)
      if (l.live) kept.push_back(std::move(l));
    mListeners = std::move(kept);
  }

  std::vector<Entry> mListeners;
  int mNextId = 1;
  int mDepth = 0;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace gs
