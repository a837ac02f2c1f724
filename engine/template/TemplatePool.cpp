/*
 * Hands out built copies of one template and takes them back, so repeated effects reuse objects
 * instead of building them again. Each copy has an Instance record that stays in mInstances for
 * the pool's life, while mFree holds plain pointers to the switched-off ones. take() pops a free
 * record or has make() build one, restores the recorded poses, then places the root and switches
 * it on. giveBack() undoes that, and the out flag makes it refuse a second return.
 */
#include "engine/template/TemplatePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/template/Template.h"

namespace gs {
void TemplatePool::setTemplate(std::shared_ptr<const Template> t) { mTemplate = std::move(t); }

TemplatePool::Instance* TemplatePool::make(std::string* error) {
  if (!mTemplate) {
    if (error) *error = "the pool has no template";
    Log::error(str("TemplatePool \"", gameObject()->name(), "\": it has no template"));
    return nullptr;
  }
  InstancePlacement inactive;
  inactive.activate = false;
  GameObject* root = mTemplate->instantiate(scene(), &transform(), inactive, error);
  if (!root) return nullptr;
  auto instance = std::make_unique<Instance>();
  instance->root = root;
  // The pose the template gave each object, to go back to on every take.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    const Transform& t = go->transform();
    instance->poses.push_back({go, t.localPosition(), t.localRotation(), t.localScale(), go->activeSelf()});
    // Children are pushed last to first so they come off in order: a root with children A and B is
    // recorded as root, A, everything below A, then B.
    for (auto it = t.children().rbegin(); it != t.children().rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // The root's own flag is the file's; it is kept switched off while pooled.
  instance->poses.front().active = mTemplate->rootActive();
  // The record sits behind a unique_ptr, so the raw pointers in mFree stay valid when this vector
  // grows.
  mInstances.push_back(std::move(instance));
  return mInstances.back().get();
}

bool TemplatePool::prepare(int count, std::string* error) {
  for (int i = 0; i < count; ++i) {
    Instance* instance = make(error);
    if (!instance) return false;
    mFree.push_back(instance);
  }
  return true;
}

void TemplatePool::reset(Instance& instance) {
  // Starts at 1 because entry 0 is the root, which take() places itself.
  for (size_t i = 1; i < instance.poses.size(); ++i) {
    const NodePose& p = instance.poses[i];
    GameObject* go = p.object.get();
    if (!go) continue;
    Transform& t = go->transform();
    t.setLocalPosition(p.position);
    t.setLocalRotation(p.rotation);
    t.setLocalScale(p.scale);
    if (go->activeSelf() != p.active) go->setActive(p.active);
  }
}

GameObject* TemplatePool::take(Transform* parent, Vec2 position, float rotation, std::string* error) {
  Instance* instance = nullptr;
  while (!mFree.empty() && !instance) {
    instance = mFree.back();
    mFree.pop_back();
    if (!instance->root) instance = nullptr;  // destroyed by someone while pooled
  }
  if (!instance) instance = make(error);
  if (!instance) return nullptr;
  GameObject* root = instance->root.get();
  instance->out = true;
  reset(*instance);
  const NodePose& top = instance->poses.front();
  // The parent comes first because the world position and rotation set below depend on it.
  // Activation comes last, so onEnable sees the final pose.
  root->transform().setParent(parent, false);
  root->transform().setLocalScale(top.scale);
  root->transform().setPosition(Vec3(position, top.position.z));
  root->transform().setRotation(rotation);
  if (top.active) root->setActive(true);
  return root;
}

bool TemplatePool::giveBack(GameObject* instanceRoot) {
  Instance* instance = find(instanceRoot);
  if (!instance || !instance->out) {
    Log::warning(str("TemplatePool \"", gameObject()->name(), "\": \"", instanceRoot ? instanceRoot->name() : "null",
                     "\" is not one of its instances out of the pool"));
    return false;
  }
  instance->out = false;
  instanceRoot->setActive(false);
  instanceRoot->transform().setParent(&transform(), false);
  mFree.push_back(instance);
  return true;
}

TemplatePool::Instance* TemplatePool::find(const GameObject* root) {
  // A destroyed instance's root reads as null, so without this check a null argument would match
  // it.
  if (!root) return nullptr;
  for (auto& i : mInstances)
    if (i->root.get() == root) return i.get();
  return nullptr;
}

}  // namespace gs
