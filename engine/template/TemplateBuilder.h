#pragma once
// Inside the template reader: one instantiation of a template file into objects and components.
// Only the template folder's sources include this (it brings in the JSON library).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/template/TemplateFields.h"

namespace gs {

class ComponentTypes;
class Engine;
class Font;
class Resources;
class Sprite;

namespace tpl {

using Json = nlohmann::json;

// Thrown inside the builder and caught by Template::build, which reports it.
struct TemplateError {
  std::string message;
};

// A widget event bound to a named handler of a component of the instance.
struct BoundCall {
  Ref<Component> target;
  std::string handler;
  Value arg;
  bool fixedArg = false;
  // Calls the handler with the fixed argument, or with the widget's value when there is none.
  void call(const Value& widgetValue) const;
};
using Calls = std::vector<std::shared_ptr<BoundCall>>;
void callAll(const Calls& calls, const Value& widgetValue);

class Builder {
 public:
  // `searchAbove`: bindings may find handlers above the instance's root (a panel's row).
  Builder(Engine& engine, std::string source, bool searchAbove = false);

  // Creates the node's object (under `parent`, or at the root of `scene`) with its components
  // and children; `name` (if given) replaces the node's own. References are settled by finish().
  GameObject* buildRoot(const Json& node, const std::string* name, GameObject* parent, Scene& scene);
  void finish();
  GameObject* root() const { return mRoot; }

  // The object's path from the root of the file it came from, for messages.
  std::string where(const GameObject& at) const;
  [[noreturn]] void fail(const GameObject& at, const std::string& what) const;
  void checkKeys(const Json& obj, std::initializer_list<const char*> allowed, const GameObject& at, const char* what) const;

  float floatOf(const Json& value, const char* key, const GameObject& at) const;
  float number(const Json& obj, const char* key, float fallback, const GameObject& at) const;
  int integer(const Json& obj, const char* key, int fallback, const GameObject& at, int min = -2147483647 - 1,
              int max = 2147483647) const;
  bool flag(const Json& obj, const char* key, bool fallback, const GameObject& at) const;
  std::string text(const Json& obj, const char* key, const std::string& fallback, const GameObject& at) const;
  Vec2 vec2(const Json& obj, const char* key, Vec2 fallback, const GameObject& at) const;
  Vec3 vec3(const Json& obj, const char* key, Vec3 fallback, const GameObject& at) const;
  Color color(const Json& obj, const char* key, Color fallback, const GameObject& at) const;
  // One of `names` (case-sensitive); its index.
  int choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback,
             const GameObject& at) const;
  std::shared_ptr<Sprite> sprite(const Json& obj, const char* key, const GameObject& at) const;
  std::shared_ptr<Font> font(const Json& obj, const char* key, const GameObject& at) const;
  int layer(const Json& obj, const char* key, int fallback, const GameObject& at) const;

  // Runs after every object exists; `fn` may fail().
  void later(std::function<void()> fn) { mFixups.push_back(std::move(fn)); }
  // An object by path from `from`: "child/grandchild", ".." for the parent, "/" from the root of
  // the file `from` came from.
  GameObject* resolve(const GameObject& from, const std::string& path, const char* what) const;
  template <class T>
  T* resolveComponent(const GameObject& from, const std::string& path, const char* what) const {
    GameObject* go = resolve(from, path, what);
    T* c = go->getComponent<T>();
    if (!c) fail(from, std::string(what) + " \"" + path + "\" has no such component");
    return c;
  }
  // The bindings at obj[key] (one binding or a list); resolved by finish().
  Calls bindings(const Json& obj, const char* key, const GameObject& at, const char* what);

  // While one lives, messages name what is being read ("component SpriteRenderer").
  struct Context {
    Context(Builder& b, const TemplateFields& fields) : builder(b), previous(b.mContext) { b.mContext = &fields; }
    ~Context() { builder.mContext = previous; }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    Builder& builder;
    const TemplateFields* previous;
  };

  Engine& engine() const { return mEngine; }
  Resources& resources() const { return *mResources; }
  const std::string& source() const { return mSource; }

 private:
  // A file's part of the instance: the nested templates each have their own.
  struct Scope {
    std::string source;
    GameObject* root;
  };
  const Scope& scopeOf(const GameObject& at) const;
  GameObject* buildNode(const Json& node, const std::string* name, GameObject* parent, Scene& scene);
  void readNode(GameObject& go, const Json& node, Scene& scene);
  void nest(GameObject& go, const Json& value, Scene& scene);
  void dressRig(GameObject& go, const Json& node);
  void readPose(GameObject& go, const Json& node);
  void readRect(GameObject& go, const Json& rect);
  void readComponent(GameObject& go, const Json& entry);

  Engine& mEngine;
  Resources* mResources;
  ComponentTypes* mTypes;
  std::string mSource;
  GameObject* mRoot = nullptr;
  bool mSearchAbove;
  std::vector<Scope> mScopes;
  std::unordered_map<const GameObject*, uint32_t> mScopeOf;  // objects the builder made, by file
  uint32_t mCurrentScope = 0;
  std::vector<std::string> mNesting;  // sources being read, outermost first
  std::vector<const GameObject*> mMade;  // objects made by a rig or a nested template, extendable by name
  std::vector<std::function<void()>> mFixups;
  const TemplateFields* mContext = nullptr;
  bool mAnyRect = false;  // a node of this instance has a rect (so its children get one too)
};

// What the engine's own readers reach behind a TemplateFields: the builder and the raw entry.
struct Access {
  static Builder& builder(TemplateFields& f) { return *f.mBuilder; }
  static const Json& json(const TemplateFields& f) { return *static_cast<const Json*>(f.mJson); }
  static void markAllRead(TemplateFields& f) { f.mAllRead = true; }
  static bool isEntry(const TemplateFields& f) { return f.mEntry; }
};

}  // namespace tpl
}  // namespace gs
