#pragma once
// The one registry of component types that templates may name: the engine's components
// (SpriteRenderer, Rigidbody2D, ...), the UI widgets and the game's components. A template entry
// {"type": "ZombieController", "speed": 3} finds its reader here by type name; a widget may also
// be written as a key of its node ({"image": {...}}), read by the same reader.
//
// The game registers its types at boot, before any template is instantiated:
//   engine.system<ComponentTypes>().add<ZombieController>("ZombieController", readZombieController);
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/template/TemplateFields.h"

namespace gs {

class Engine;

class ComponentTypes : public System {
 public:
  // Adds the component(s) to the object from the entry's fields; returns the main one (null:
  // it could not be made, which fails the instantiation).
  using Reader = std::function<Component*(GameObject& object, TemplateFields& fields)>;

  explicit ComponentTypes(Engine& engine);
  int order() const override { return frameOrder(FramePlace::UIComponentTypes); }

  // A type by name; adding a name again replaces its reader. `nodeKey` (optional) lets a node
  // carry the component under that key; node keys are read in the order they were added.
  void add(const std::string& type, Reader reader, const std::string& nodeKey = {});
  // A component made with its default constructor, then given its fields by `read`.
  template <class T>
  void add(const std::string& type, std::function<void(T&, TemplateFields&)> read) {
    add(type, [read = std::move(read)](GameObject& object, TemplateFields& fields) -> Component* {
      T* c = object.addComponent<T>();
      read(*c, fields);
      return c;
    });
  }
  // A component without fields.
  template <class T>
  void add(const std::string& type) {
    add(type, [](GameObject& object, TemplateFields&) -> Component* { return object.addComponent<T>(); });
  }

  bool has(const std::string& type) const { return find(type) != nullptr; }
  const Reader* find(const std::string& type) const;
  // The position of a node key in reading order, or -1.
  int nodeKeyIndex(const std::string& key) const;
  const Reader& nodeKeyReader(int index) const { return mTypes[mNodeKeys[static_cast<size_t>(index)]].reader; }
  const std::string& nodeKeyType(int index) const { return mTypes[mNodeKeys[static_cast<size_t>(index)]].name; }

 private:
  struct Type {
    std::string name;
    Reader reader;
  };
  std::vector<Type> mTypes;
  std::unordered_map<std::string, size_t> mByName;
  std::vector<size_t> mNodeKeys;  // type indexes in reading order
  std::unordered_map<std::string, int> mByNodeKey;
};

// Registration of the engine's own readers (called by the registry's constructor).
void addEngineComponentReaders(ComponentTypes& types);
void addWidgetReaders(ComponentTypes& types);

}  // namespace gs
