#pragma once
// Inside the panel builder: reading a node of a panel file into objects and widgets.
// Only Panel.cpp and PanelWidgets.cpp include this (it brings in the JSON library).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace gs {

class Engine;
class Font;
class Sprite;

namespace panel {

using Json = nlohmann::json;

struct PanelError {
  std::string message;
};

// A widget event bound to a named handler of a component of the panel.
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
  // `searchAbove`: bindings may find handlers above the instance's root (a template's row).
  Builder(Engine& engine, std::string source, bool searchAbove = false);

  // Creates the node's object (under `parent`, or the root in `scene`) with its widgets and
  // children; references and bindings are settled by finish().
  GameObject* buildNode(const Json& node, GameObject* parent, Scene& scene);
  void finish();
  GameObject* root() const { return mRoot; }

  // The object's path from the instance's root, for messages.
  std::string where(const GameObject& at) const;
  [[noreturn]] void fail(const GameObject& at, const std::string& what) const;
  void checkKeys(const Json& obj, std::initializer_list<const char*> allowed, const GameObject& at, const char* what) const;
  const Json& object(const Json& parent, const char* key, const GameObject& at) const;

  float number(const Json& obj, const char* key, float fallback, const GameObject& at) const;
  int integer(const Json& obj, const char* key, int fallback, const GameObject& at) const;
  bool flag(const Json& obj, const char* key, bool fallback, const GameObject& at) const;
  std::string text(const Json& obj, const char* key, const std::string& fallback, const GameObject& at) const;
  Vec2 vec2(const Json& obj, const char* key, Vec2 fallback, const GameObject& at) const;
  Color color(const Json& obj, const char* key, Color fallback, const GameObject& at) const;
  // One of `names` (case-sensitive); its index.
  int choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback,
             const GameObject& at) const;
  std::shared_ptr<Sprite> sprite(const Json& obj, const char* key, const GameObject& at) const;
  std::shared_ptr<Font> font(const Json& obj, const char* key, const GameObject& at) const;

  // Runs after every object exists; `fn` may fail().
  void later(std::function<void()> fn) { mFixups.push_back(std::move(fn)); }
  // An object by path from `from`: "child/grandchild", ".." for the parent, "/" from the root.
  GameObject* resolve(const GameObject& from, const std::string& path, const char* what) const;
  template <class T>
  T* resolveComponent(const GameObject& from, const std::string& path, const char* what) const {
    GameObject* go = resolve(from, path, what);
    T* c = go->getComponent<T>();
    if (!c) fail(from, std::string(what) + " \"" + path + "\" has no such widget");
    return c;
  }
  // The bindings at obj[key] (one binding or a list); resolved by finish().
  Calls bindings(const Json& obj, const char* key, const GameObject& at, const char* what);

  Engine& engine() const { return mEngine; }
  const std::string& source() const { return mSource; }

 private:
  void readRect(GameObject& go, const Json& rect);
  void readWidgets(GameObject& go, const Json& node);

  Engine& mEngine;
  std::string mSource;
  GameObject* mRoot = nullptr;
  bool mSearchAbove;
  std::vector<std::function<void()>> mFixups;
};

// Widget readers (PanelWidgets.cpp), one per key of a node.
void readImage(Builder& b, GameObject& go, const Json& spec);
void readText(Builder& b, GameObject& go, const Json& spec);
void readButton(Builder& b, GameObject& go, const Json& spec);
void readToggle(Builder& b, GameObject& go, const Json& spec);
void readToggleGroup(Builder& b, GameObject& go, const Json& spec);
void readSlider(Builder& b, GameObject& go, const Json& spec);
void readScrollbar(Builder& b, GameObject& go, const Json& spec);
void readScrollRect(Builder& b, GameObject& go, const Json& spec);
void readDropdown(Builder& b, GameObject& go, const Json& spec);
void readLayout(Builder& b, GameObject& go, const Json& spec);
void readFitter(Builder& b, GameObject& go, const Json& spec);
void readLayoutElement(Builder& b, GameObject& go, const Json& spec);
void readCanvasGroup(Builder& b, GameObject& go, const Json& spec);
void readCanvas(Builder& b, GameObject& go, const Json& spec);
void readEvents(Builder& b, GameObject& go, const Json& spec);

}  // namespace panel
}  // namespace gs
