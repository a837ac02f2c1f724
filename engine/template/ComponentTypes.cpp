/*
 * Keeps the readers in one list and finds them through maps from type name and node key to
 * positions in it, so replacing a reader leaves its position alone. The constructor registers the
 * built-in types, and a later add under one of their names takes over.
 */
#include "engine/template/ComponentTypes.h"

namespace gs {

ComponentTypes::ComponentTypes(Engine& engine) {
  (void)engine;
  addWidgetReaders(*this);
  addEngineComponentReaders(*this);
}

void ComponentTypes::add(const std::string& type, Reader reader, const std::string& nodeKey) {
  auto it = mByName.find(type);
  size_t index = 0;
  if (it != mByName.end()) {
    index = it->second;
    mTypes[index].reader = std::move(reader);
  } else {
    index = mTypes.size();
    mTypes.push_back({type, std::move(reader)});
    mByName.emplace(type, index);
  }
  // A node key already taken keeps its first type and its place in the order.
  if (!nodeKey.empty() && mByNodeKey.find(nodeKey) == mByNodeKey.end()) {
    mByNodeKey.emplace(nodeKey, static_cast<int>(mNodeKeys.size()));
    mNodeKeys.push_back(index);
  }
}

// The pointer is into the list, so a later add may leave it dangling.
const ComponentTypes::Reader* ComponentTypes::find(const std::string& type) const {
  auto it = mByName.find(type);
  return it == mByName.end() ? nullptr : &mTypes[it->second].reader;
}

int ComponentTypes::nodeKeyIndex(const std::string& key) const {
  auto it = mByNodeKey.find(key);
  return it == mByNodeKey.end() ? -1 : it->second;
}

}  // namespace gs
