#pragma once
// Checked, non-owning references to engine objects that may die first.
// An object derived from Trackable hands out Ref<T>; when the object is destroyed every Ref to it
// reads as null instead of dangling.
#include <memory>

namespace gs {

class Trackable {
 public:
  Trackable() : mAnchor(std::make_shared<Trackable*>(this)) {}
  Trackable(const Trackable&) : mAnchor(std::make_shared<Trackable*>(this)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { *mAnchor = nullptr; }

  const std::shared_ptr<Trackable*>& anchor() const { return mAnchor; }

 private:
  std::shared_ptr<Trackable*> mAnchor;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) {  // NOLINT: implicit on purpose, a Ref is taken from a live pointer
    if (obj) mAnchor = static_cast<const Trackable*>(obj)->anchor();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : mAnchor(other.rawAnchor()) {}

  T* get() const {
    if (!mAnchor || !*mAnchor) return nullptr;
    return static_cast<T*>(*mAnchor);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { mAnchor.reset(); }

  const std::shared_ptr<Trackable*>& rawAnchor() const { return mAnchor; }

 private:
  std::shared_ptr<Trackable*> mAnchor;
};

// What a callback stored past the call keeps of its owner: nothing (an owner-less callback), or a
// watch that tells once the owner has been destroyed, so the callback is dropped, never called.
class OwnerWatch {
 public:
  OwnerWatch() = default;
  explicit OwnerWatch(const Trackable* owner) {
    if (owner) mAnchor = owner->anchor();
  }
  bool hasOwner() const { return mAnchor != nullptr; }
  // An owner was given and has been destroyed since.
  bool ownerGone() const { return mAnchor && !*mAnchor; }
  // `t` is the owner and still alive.
  bool ownedBy(const Trackable* t) const { return t && mAnchor && *mAnchor == t; }

 private:
  std::shared_ptr<Trackable*> mAnchor;
};

}  // namespace gs
