#include "game/zombies/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ObjectPool::ObjectPool(gs::Engine& engine, std::shared_ptr<const gs::Template> prefab, int initialSize, int maxSize,
                       gs::Transform& holder)
    : mEngine(engine), _prefab(std::move(prefab)), _initialSize(initialSize), _maxSize(maxSize), mHolder(&holder.gameObject()) {}

ObjectPool::~ObjectPool() = default;

gs::GameObject* ObjectPool::GetObject() { return nullptr; }

void ObjectPool::RecycleObject(gs::GameObject*) {}

std::vector<gs::GameObject*> ObjectPool::GetAllObjects() const { return {}; }

void ObjectPool::changeBulletObject(float) {}
