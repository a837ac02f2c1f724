#pragma once
// Prepared instances of one template for the effects a fight spawns by the dozen (shells, blood,
// sparks). An instance is taken, used, and given back instead of destroyed; given-back instances
// are switched off and kept under the pool's object, never freed while the scene lives.
//
// What a take resets: every object the template made is put back to the local position,
// rotation, scale and active flag it had when it was built (the file's pose, rigs included), and
// the root is placed where asked. Components keep their state (a component that must start over
// does it in onEnable, which runs on every take); objects the game added below an instance stay.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {

class GameObject;
class Template;
class Transform;

class TemplatePool : public Component {
 public:
  void setTemplate(std::shared_ptr<const Template> t);
  const std::shared_ptr<const Template>& templ() const { return mTemplate; }

  // Builds instances up front, switched off, so a fight does not build them. False (with the
  // reason) when the template cannot be built.
  bool prepare(int count, std::string* error = nullptr);
  // An instance at the world `position` and `rotation` under `parent` (the scene's root when
  // null), switched on; a new one when none is free. Null when the template cannot be built.
  GameObject* take(Transform* parent, Vec2 position, float rotation = 0, std::string* error = nullptr);
  // Switches the instance off and keeps it under the pool. False (and nothing done) for an
  // object this pool did not hand out, or one already given back.
  bool giveBack(GameObject* instance);

  int created() const { return static_cast<int>(mInstances.size()); }
  int available() const { return static_cast<int>(mFree.size()); }

 private:
  struct NodePose {
    Ref<GameObject> object;
    Vec3 position;
    float rotation;
    Vec2 scale;
    bool active;
  };
  struct Instance {
    Ref<GameObject> root;
    std::vector<NodePose> poses;  // the root first, then depth first as built
    bool out = false;
  };
  Instance* make(std::string* error);
  Instance* find(const GameObject* root);
  static void reset(Instance& instance);

  std::shared_ptr<const Template> mTemplate;
  std::vector<std::unique_ptr<Instance>> mInstances;
  std::vector<Instance*> mFree;
};

}  // namespace gs
