#pragma once
// The fields of one component entry of a template, as its reader sees them: typed getters that
// fail with a message naming the file, the node, the component and the field, and references to
// other nodes by path that are resolved once the whole tree exists.
//
//   types.add<ZombieController>("ZombieController", [](ZombieController& z, TemplateFields& f) {
//     z.mSpeed = f.number("speed", 1.0f);
//     f.refs("RBbody", [&z](const std::vector<GameObject*>& parts) { ... return true; });
//   });
//
// A field the reader never asks for is an error ("unknown field"), so a misspelt name is caught.
// A getter returns the fallback when the field is absent. Fields are read while the tree is being
// built; reference callbacks run after every object of the instance exists, before any wakes.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace gs {

class GameObject;
class Resources;
class Sprite;

namespace tpl {
class Builder;
struct Access;
}  // namespace tpl

class TemplateFields {
 public:
  TemplateFields(const TemplateFields&) = delete;
  TemplateFields& operator=(const TemplateFields&) = delete;

  GameObject& object() const { return *mObject; }
  Resources& resources() const;
  bool has(const char* key) const;

  float number(const char* key, float fallback);
  // Whole numbers; a fraction or a value outside [min, max] is an error.
  int integer(const char* key, int fallback, int min = -2147483647 - 1, int max = 2147483647);
  bool flag(const char* key, bool fallback);
  std::string text(const char* key, const std::string& fallback = {});
  // [x, y], or one number for both.
  Vec2 vec2(const char* key, Vec2 fallback);
  // [x, y] or [x, y, z] (z from the fallback when left out).
  Vec3 vec3(const char* key, Vec3 fallback);
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
  Color color(const char* key, Color fallback);
  // One of `names`; its index.
  int choice(const char* key, std::initializer_list<const char*> names, int fallback);
  std::vector<float> numbers(const char* key);
  std::vector<std::string> texts(const char* key);
  // A list of [x, y] or [x, y, z] points.
  std::vector<Vec3> points(const char* key);
  // A physics layer by name (of the engine's PhysicsLayers) or number 0..31.
  int layer(const char* key, int fallback);
  // A mask of physics layers from a list of names or numbers.
  uint32_t layerMask(const char* key, uint32_t fallback);
  // A sprite by resource path; null when absent. A missing picture is warned about and drawn
  // as a plain rectangle.
  std::shared_ptr<Sprite> sprite(const char* key);

  // A nested object of fields ({"main": {"loop": false}}); empty when absent.
  TemplateFields& group(const char* key);
  // A list of objects of fields ({"bursts": [{...}, {...}]}).
  std::vector<TemplateFields*> groups(const char* key);

  // References by path from this node: "child/grandchild", ".." for the parent, "/" for the
  // template's root. `set` runs after the tree exists; returning false reports that the object
  // found is not what the field needs. Nothing runs when the field is absent.
  void ref(const char* key, std::function<bool(GameObject*)> set);
  void refs(const char* key, std::function<bool(const std::vector<GameObject*>&)> set);
  // A reference to a component of type T on the object at the path.
  template <class T>
  void component(const char* key, std::function<void(T*)> set) {
    ref(key, [set = std::move(set)](GameObject* go) {
      T* c = findComponent<T>(go);
      if (c) set(c);
      return c != nullptr;
    });
  }

  // Fails the whole instantiation with a message naming where this entry is.
  [[noreturn]] void fail(const std::string& what) const;

 private:
  friend class tpl::Builder;
  friend struct tpl::Access;
  // Named in messages as "<kind><name>" ("component SpriteRenderer", "\"image\""), or as a group
  // of `parent` under `key` (at `index` of a list).
  TemplateFields(tpl::Builder& builder, const void* json, GameObject& object, const char* kind, const std::string* name,
                 const TemplateFields* parent = nullptr, const char* key = nullptr, int index = -1);
  std::string label() const;
  const void* find(const char* key);
  // Every field was asked for (and the same of every group).
  void checkAllRead() const;
  template <class T>
  static T* findComponent(GameObject* go) {
    return go ? go->getComponent<T>() : nullptr;
  }

  tpl::Builder* mBuilder;
  const void* mJson;  // the entry's JSON object
  GameObject* mObject;
  const char* mKind;
  const std::string* mName;
  const TemplateFields* mParent;
  const char* mKey;
  int mIndex;
  // The fields asked for; most entries have a handful, so they rarely leave the inline array.
  void markRead(const char* key);
  bool wasRead(const std::string& key) const;
  const char* mRead[20];
  size_t mReadCount = 0;
  std::vector<const char*> mReadMore;
  bool mAllRead = false;
  bool mEntry = false;  // an entry of "components" (else a widget under its node key)
  std::vector<std::unique_ptr<TemplateFields>> mGroups;
};

}  // namespace gs

