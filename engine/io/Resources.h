#pragma once
// Loading of assets by resource path, as the game names them: without an extension
// ("texture/ui/coin", "Audio/concrete1", "db/Gun"). Each resource type T provides
//   static std::shared_ptr<T> loadResource(Resources& resources, const std::string& path);
// which adds its own extension (resources.fullPath(path, ".png")). Loads are cached per type;
// a missing resource is cached as missing and warned about once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/System.h"

namespace gs {

class Engine;

class Resources : public System {
 public:
  explicit Resources(Engine& engine);
  explicit Resources(std::string root);
  int order() const override { return frameOrder(FramePlace::Resources); }

  const std::string& root() const { return mRoot; }
  void setRoot(std::string root);
  // The file behind a resource path with the given extension (".png", ".json", "" for none).
  std::string fullPath(const std::string& path, const std::string& extension) const;
  bool fileExists(const std::string& path, const std::string& extension) const;
  std::optional<std::string> readText(const std::string& path, const std::string& extension) const;

  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    auto& cache = mCaches[std::type_index(typeid(T))];
    auto it = cache.find(path);
    if (it != cache.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded = T::loadResource(*this, path);
    if (!loaded) warnMissing(typeid(T).name(), path);
    cache[path] = loaded;
    return loaded;
  }
  // Puts an object in the cache, as if loaded (generated resources, tests).
  template <class T>
  void put(const std::string& path, std::shared_ptr<T> resource) {
    mCaches[std::type_index(typeid(T))][path] = std::move(resource);
  }
  template <class T>
  void forget(const std::string& path) {
    mCaches[std::type_index(typeid(T))].erase(path);
  }
  void clear() { mCaches.clear(); }

 private:
  void warnMissing(const char* type, const std::string& path);

  std::string mRoot;
  std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> mCaches;
};

// Plain text by path; the path is used as it stands (sheets have no extension).
struct TextAsset {
  std::string text;
  static std::shared_ptr<TextAsset> loadResource(Resources& resources, const std::string& path);
};

}  // namespace gs
