#pragma once
// Panels as data: a JSON file describes a tree of UI objects (names, rectangles, widgets and their
// fields, sprites by resource path) and binds widget events to handlers of the panel's own
// components by name. The format is described in docs/formats.md ("Panels").
//
//   auto panel = engine.system<Resources>().load<Panel>("prefabs/ui/panel/Home");  // Home.json
//   GameObject* home = panel->instantiate(baseLayer);  // null (and logged) on a bad file
//
// Binding: a component declares the handlers it offers with Component::onMessage in its
// constructor (so they are known before the panel is built), e.g. a panel base class
//   UIBase() { onMessage("onButtonClick", [this](const Value& v) { onButtonClick(v.asString()); }); }
// and the file's {"onClick": {"call": "onButtonClick", "arg": "close"}} then calls it with "close".
// A binding whose handler no component of the panel offers makes instantiation fail with a message
// naming the file and the widget. Component types named in a file come from UIComponentTypes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"

namespace gs {

class Engine;
class Resources;
class Scene;

class Panel {
 public:
  ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // "<path>.json". A file that is not JSON, or whose top level is not an object, gives none
  // (with an error naming the file).
  static std::shared_ptr<Panel> loadResource(Resources& resources, const std::string& path);
  // From text, for tests and generated panels; `source` names it in messages.
  static std::shared_ptr<Panel> fromJson(const std::string& text, const std::string& source, std::string* error = nullptr);

  const std::string& source() const { return mSource; }
  // The name the instance's root gets: the file's "name", else the last segment of its path.
  const std::string& rootName() const { return mRootName; }

  // Builds a new copy of the tree under `parent` (or at the root of `scene`) and activates it
  // unless the file says otherwise. On failure nothing is left behind, the reason is logged and
  // written to `error`, and null is returned.
  GameObject* instantiate(Transform& parent, std::string* error = nullptr) const;
  GameObject* instantiate(Scene& scene, std::string* error = nullptr) const;

  // Builds one node of the file that is marked "template" (a list row the screen makes once per
  // entry) under `parent`. `path` names it by the names from the root's children down
  // ("Viewport/Content/row"). Its bindings look for handlers up through `parent` as well, so a
  // row reaches the panel it is put into.
  GameObject* instantiateTemplate(const std::string& path, Transform& parent, std::string* error = nullptr) const;

  // Load and instantiate in one step.
  static GameObject* instantiate(Engine& engine, const std::string& path, Transform& parent,
                                 std::string* error = nullptr);

 private:
  struct Data;
  Panel() = default;
  GameObject* build(Scene& scene, Transform* parent, const void* node, bool part, std::string* error) const;

  std::string mSource;
  std::string mRootName;
  std::unique_ptr<Data> mData;
};

// Component types that panel files may name in "components": [{"type": "UIHome", ...}].
// The factory adds the component to the object; it is given the entry's JSON text for fields.
class UIComponentTypes : public System {
 public:
  using Factory = std::function<Component*(GameObject& object, const std::string& fieldsJson)>;

  explicit UIComponentTypes(Engine& engine);
  int order() const override { return frameOrder(FramePlace::UIComponentTypes); }

  void add(const std::string& type, Factory factory);
  template <class T>
  void add(const std::string& type) {
    add(type, [](GameObject& object, const std::string&) -> Component* { return object.addComponent<T>(); });
  }
  bool has(const std::string& type) const;
  // Null when the type is not known.
  Component* create(const std::string& type, GameObject& object, const std::string& fieldsJson) const;

 private:
  std::vector<std::pair<std::string, Factory>> mTypes;
};

}  // namespace gs
