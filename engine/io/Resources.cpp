/*
 * Resolves resource paths against a root folder and reads the files behind them. Path and
 * extension are joined as plain text, so the extension must bring its own dot. The text asset
 * passes an empty one and gives null when the file cannot be read, which the cache then remembers
 * as missing.
 */
#include "engine/io/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace gs {

Resources::Resources(Engine& engine) : mRoot(engine.config().assetsDir) {}
Resources::Resources(std::string root) : mRoot(std::move(root)) {}

void Resources::setRoot(std::string root) {
  mRoot = std::move(root);
  // Cached entries, misses included, belong to the old root; objects placed with put() go too.
  clear();
}

std::string Resources::fullPath(const std::string& path, const std::string& extension) const {
  return files::join(mRoot, path + extension);
}

bool Resources::fileExists(const std::string& path, const std::string& extension) const {
  return files::exists(fullPath(path, extension));
}

std::optional<std::string> Resources::readText(const std::string& path, const std::string& extension) const {
  return files::readAll(fullPath(path, extension));
}

void Resources::warnMissing(const char* type, const std::string& path) {
  Log::warning(str("Resources.load: ", path, " does not exist (", type, ")"));
}

std::shared_ptr<TextAsset> TextAsset::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, "");
  if (!text) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(*text);
  return asset;
}

}  // namespace gs
