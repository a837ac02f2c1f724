#pragma once
// The process-wide event bus: numbered events, listeners called synchronously in registration
// order, payloads as lists of loose values (see Constant::EventEnum for each event's elements).
//
//   EventManager::Instance().Register(Constant::EventEnum::CoinChange, this, &Shop::onCoinChange);
//   void Shop::onCoinChange(const EventArgs& e) { float after = e.get<float>(1); ... }
//   EventManager::Instance().UnRegister(Constant::EventEnum::CoinChange, this, &Shop::onCoinChange);
//
// Emit walks a snapshot of the listeners: one registered during the emission waits for the
// next, one removed during it is skipped.
//
// Every listener that can die has an owner: a method's object (a component, or anything derived
// from gs::Trackable) is held as a checked reference, and a lambda names its owner:
//   EventManager::Instance().Register(Constant::EventEnum::UIOpen, this, [this](const EventArgs& e) { ... });
// A listener whose owner is destroyed without unregistering is never called again: it is
// dropped with one warning. A lambda without an owner is only for listeners that outlive every
// emission (process-wide services, tests).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"  // gs::Value needs it complete
#include "engine/core/Value.h"
#include "game/core/Constant.h"

// What a listener receives: the event id and its payload, with typed element access.
// Asking for an element of the wrong type (or one that is missing) is a programming error: it
// is logged with the event id and the index, and the type's zero value is returned.
class EventArgs {
 public:
  EventArgs(Constant::EventEnum id, const gs::Value::List* payload) : mId(id), mPayload(payload) {}

  Constant::EventEnum id() const { return mId; }
  bool isNull() const { return mPayload == nullptr; }
  size_t size() const { return mPayload ? mPayload->size() : 0; }
  // The raw element (a none value when missing).
  const gs::Value& at(size_t index) const;

  template <class T>
  T get(size_t index) const;

 private:
  void typeError(size_t index, const char* expected) const;

  Constant::EventEnum mId;
  const gs::Value::List* mPayload;
};

class EventManager {
 public:
  using EventEnum = Constant::EventEnum;
  using Action = std::function<void(const EventArgs&)>;
  using ListenerId = uint64_t;

  static EventManager& Instance();
  // Drops every listener (tests start clean).
  static void reset();

  // A listener method of an object; removed again by the same object and method.
  template <class T>
  void Register(EventEnum id, T* target, void (T::*method)(const EventArgs&)) {
    static_assert(std::is_base_of_v<gs::Trackable, T>,
                  "a listener object derives from gs::Trackable, so the bus notices when it dies");
    if (!target) return;
    gs::Ref<T> ref(target);
    add(id, makeEntry(target, methodKey(method), [ref, method](const EventArgs& e) {
          if (T* t = ref.get()) (t->*method)(e);
        }));
  }
  template <class T>
  void UnRegister(EventEnum id, T* target, void (T::*method)(const EventArgs&)) {
    removeWhere(id, target, methodKey(method));
  }

  // A lambda owned by `owner`: dropped when the owner dies, removed by the id it was given or
  // with every registration of its owner (UnRegisterAll).
  ListenerId Register(EventEnum id, const gs::Trackable* owner, Action action);
  // A lambda without an owner (see above); removed by the id it was given.
  ListenerId Register(EventEnum id, Action action);
  void UnRegister(EventEnum id, ListenerId listener);
  // Every registration of `owner` (methods and owned lambdas), on every event.
  void UnRegisterAll(const gs::Trackable* owner);

  void Emit(EventEnum id);  // a null payload
  void Emit(EventEnum id, gs::Value::List payload);

  // Listeners that would be called (those whose owner died are not counted).
  size_t listenerCount(EventEnum id) const;

  // A 3D vector as a payload element (three floats), read back with get<gs::Vec3>.
  static gs::Value boxVec3(const gs::Vec3& v) { return gs::Value::list(v.x, v.y, v.z); }

 private:
  struct Entry {
    ListenerId id = 0;
    gs::OwnerWatch owner;
    std::string ownerName;  // for the warning about a listener that was never unregistered
    std::string method;     // the member pointer's bytes; empty for lambdas
    Action action;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  template <class M>
  static std::string methodKey(M method) {
    std::string key(typeid(M).name());
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&method), sizeof(M));
    return key;
  }
  static std::shared_ptr<Entry> makeEntry(const gs::Trackable* owner, std::string method, Action action);
  void add(EventEnum id, std::shared_ptr<Entry> entry);
  // Drops the listeners of `id` whose owner died, with a warning for each.
  void dropDead(EventEnum id);
  void removeWhere(EventEnum id, const gs::Trackable* owner, const std::string& method);
  void dispatch(EventEnum id, const gs::Value::List* payload);

  std::map<EventEnum, List> mEventMap;
  ListenerId mNextId = 1;
};

template <class T>
T EventArgs::get(size_t index) const {
  const gs::Value& v = at(index);
  if constexpr (std::is_same_v<T, bool>) {
    if (v.isBool()) return v.asBool();
    typeError(index, "bool");
    return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (v.isInt()) return v.asInt();
    typeError(index, "int");
    return 0;
  } else if constexpr (std::is_same_v<T, float>) {
    if (v.isFloat()) return v.asFloat();
    typeError(index, "float");
    return 0.0f;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.isString()) return v.asString();
    typeError(index, "string");
    return {};
  } else if constexpr (std::is_enum_v<T>) {
    if (v.isInt()) return static_cast<T>(v.asInt());
    typeError(index, "enumeration (int)");
    return T{};
  } else if constexpr (std::is_same_v<T, gs::Vec3>) {
    if (v.isList() && v.size() == 3 && v[0].isFloat() && v[1].isFloat() && v[2].isFloat())
      return gs::Vec3(v[0].asFloat(), v[1].asFloat(), v[2].asFloat());
    typeError(index, "vector (3 floats)");
    return {};
  } else if constexpr (std::is_same_v<T, gs::GameObject*>) {
    if (v.isObject()) return v.asObject();
    typeError(index, "object");
    return nullptr;
  } else {
    static_assert(!sizeof(T), "payload elements are bool, int, float, string, enumerations, Vec3 or objects");
  }
}
