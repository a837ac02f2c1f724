#pragma once
// World objects as data: a template is a JSON file (resource path without ".json", such as
// "prefabs/fight/bulletCase1") describing a tree of objects with their names, tags, layers,
// active flags, local poses and components, whose fields may name other nodes by path. Panels are
// templates whose nodes carry widgets. The format is described in docs/formats.md ("Templates
// and panels").
//
//   auto t = engine.system<Resources>().load<Template>("prefabs/fight/bulletCase1");  // parsed once
//   GameObject* shell = t->instantiate(scene, muzzle, 30.0f);  // null (and logged) on a bad file
//
// Component types named in a file come from ComponentTypes. A node may nest another template
// ({"instance": "prefabs/fight/blood"}) or a figure rig ({"rig": "rigs/man", "dressing": {...}}).
// Widget bindings: a component declares the handlers it offers with Component::onMessage in its
// constructor, and {"onClick": {"call": "onButtonClick", "arg": "close"}} then calls it; a binding
// whose handler no component of the instance offers fails the instantiation.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace gs {

class Engine;
class Resources;
class Scene;

// Where an instance's root goes: its world position and rotation (degrees), or the file's own
// local pose under the parent when `placed` is false; built inactive when `activate` is false
// (pools), else activated unless the file says otherwise.
struct InstancePlacement {
  bool placed = false;
  Vec2 position;
  float rotation = 0;
  bool activate = true;
};

class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // "<path>.json". A file that is not JSON, or whose top level is not an object, gives none
  // (with an error naming the file).
  static std::shared_ptr<Template> loadResource(Resources& resources, const std::string& path);
  // From text, for tests and generated templates; `source` names it in messages.
  static std::shared_ptr<Template> fromJson(const std::string& text, const std::string& source,
                                            std::string* error = nullptr);

  const std::string& source() const { return mSource; }
  // The name the instance's root gets: the file's "name", else the last segment of its path.
  const std::string& rootName() const { return mRootName; }
  // The root's "active" in the file (true when not given).
  bool rootActive() const { return mRootActive; }

  // Builds a new copy of the tree under `parent` (or at the root of `scene`). On failure nothing
  // is left behind, the reason (file, node, field) is logged and written to `error`, and null is
  // returned.
  GameObject* instantiate(Transform& parent, std::string* error = nullptr) const;
  GameObject* instantiate(Scene& scene, std::string* error = nullptr) const;
  GameObject* instantiate(Scene& scene, Vec2 position, float rotation, std::string* error = nullptr) const;
  GameObject* instantiate(Transform& parent, Vec2 position, float rotation, std::string* error = nullptr) const;
  GameObject* instantiate(Scene& scene, Transform* parent, const InstancePlacement& placement,
                          std::string* error = nullptr) const;

  // Builds one node of the file that is marked "template": true (a list row the screen makes once
  // per entry) under `parent`. `path` names it by the names from the root's children down
  // ("Viewport/Content/row"). Its bindings look for handlers up through `parent` as well, so a row
  // reaches the panel it is put into.
  GameObject* instantiateTemplate(const std::string& path, Transform& parent, std::string* error = nullptr) const;

  // Load and instantiate in one step.
  static GameObject* instantiate(Engine& engine, const std::string& path, Transform& parent,
                                 std::string* error = nullptr);
  static GameObject* instantiate(Engine& engine, const std::string& path, Scene& scene, Vec2 position,
                                 float rotation, std::string* error = nullptr);

  // The parsed file, for the builder.
  const void* document() const;

 private:
  struct Data;
  Template() = default;
  GameObject* build(Scene& scene, Transform* parent, const void* node, bool part, const InstancePlacement& placement,
                    std::string* error) const;

  std::string mSource;
  std::string mRootName;
  bool mRootActive = true;
  std::unique_ptr<Data> mData;
};

}  // namespace gs
